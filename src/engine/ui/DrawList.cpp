#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Below this a change cannot be seen, in screen pixels.
constexpr float kPixels = 0.25f;

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

bool Near(Vector2 a, Vector2 b, float tolerance) {
    return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance);
}

bool Near(const Rect& a, const Rect& b) {
    return Near(a.x, b.x, kPixels) && Near(a.y, b.y, kPixels) && Near(a.width, b.width, kPixels) &&
           Near(a.height, b.height, kPixels);
}

// What the renderer makes of a colour channel.
long Byte(float v) {
    return std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

bool SameBytes(const Color& a, const Color& b) {
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b) &&
           Byte(a.a) == Byte(b.a);
}

// How far a texture coordinate may move before the picture moves by kPixels on screen: the
// image's size on screen is how far the positions span for the span of the coordinates.
float TextureTolerance(const std::vector<Vertex>& triangles) {
    Vector2 lo = triangles[0].position, hi = lo, uvLo = triangles[0].uv, uvHi = uvLo;
    for (const Vertex& v : triangles) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        uvLo = {std::min(uvLo.x, v.uv.x), std::min(uvLo.y, v.uv.y)};
        uvHi = {std::max(uvHi.x, v.uv.x), std::max(uvHi.y, v.uv.y)};
    }
    float size = 1;
    if (uvHi.x - uvLo.x > 1e-6f) {
        size = std::max(size, (hi.x - lo.x) / (uvHi.x - uvLo.x));
    }
    if (uvHi.y - uvLo.y > 1e-6f) {
        size = std::max(size, (hi.y - lo.y) / (uvHi.y - uvLo.y));
    }
    return kPixels / size;
}

bool LooksTheSame(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.shape != b.shape || a.source != b.source || a.texture != b.texture ||
        a.font != b.font || a.face != b.face || a.pixelFontSize != b.pixelFontSize ||
        a.pixelSize != b.pixelSize || a.radius != b.radius || !SameBytes(a.color, b.color) ||
        !Near(a.rect, b.rect) || a.triangles.size() != b.triangles.size()) {
        return false;
    }
    float uvTolerance = -1;  // worked out at the first coordinate that moved at all
    for (size_t i = 0; i < a.triangles.size(); ++i) {
        if (!Near(a.triangles[i].position, b.triangles[i].position, kPixels)) {
            return false;
        }
        if (a.triangles[i].uv == b.triangles[i].uv) {
            continue;
        }
        if (uvTolerance < 0) {
            uvTolerance = TextureTolerance(a.triangles);
        }
        if (!Near(a.triangles[i].uv, b.triangles[i].uv, uvTolerance)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool LooksTheSame(const DrawList& a, const DrawList& b) {
    if (a.commands.size() != b.commands.size() || !SameBytes(a.clearColor, b.clearColor) ||
        !Near(a.viewport, b.viewport)) {
        return false;
    }
    for (size_t i = 0; i < a.commands.size(); ++i) {
        if (!LooksTheSame(a.commands[i], b.commands[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvane
