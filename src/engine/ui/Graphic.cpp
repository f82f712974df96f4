/*
 * Turns images into draw commands: each Populate skips what would be invisible, describes the
 * picture or shape, builds an outline in local coordinates and appends the result to the context's
 * list. AddPolygon cuts that outline into triangles, moving positions to screen space and deriving
 * texture coordinates from the full rect. A partial fill therefore crops the picture instead of
 * squeezing it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

namespace {
constexpr float kPi = 3.14159265358979f;

// Each side is measured as a transformed vector of its own, so a rotation does not change the size
// found.
Vector2 PixelSize(const DrawContext& context, const Rect& r) {
    return {context.toScreen.ApplyVector({r.width, 0}).Length(),
            context.toScreen.ApplyVector({0, r.height}).Length()};
}

// The point where a ray from the centre at this angle (0 = up, clockwise) leaves the rect.
Vector2 EdgePoint(const Rect& r, float degrees) {
    const float rad = degrees * kPi / 180.0f;
    const float dx = std::sin(rad);
    const float dy = std::cos(rad);
    const float hw = r.width / 2;
    const float hh = r.height / 2;
    // The distance along the ray to the vertical sides; a ray parallel to them never arrives, so a
    // huge value lets the other axis win and avoids a division by zero.
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    // The nearer side is where the ray leaves. For a 200 by 100 rect at 90 degrees, tx is 100 and
    // ty is huge, giving the middle of the right edge.
    const float t = std::min(tx, ty);
    return r.center() + Vector2{dx * t, dy * t};
}

std::vector<Vector2> RadialFan(const Rect& r, float amount, bool clockwise) {
    const float end = std::clamp(amount, 0.0f, 1.0f) * 360.0f;
    // Angle from straight up to the top right corner, 45 degrees for a square. Corners inside the
    // sweep must become points of the fan, or the outline would cut straight across them. A square
    // at amount 0.5 gets the angles 0, 45, 135 and 180, which are already in ascending order.
    const float corner = std::atan2(r.width, r.height) * 180.0f / kPi;
    std::vector<float> angles{0};
    for (float c : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        if (c > 0 && c < end) {
            angles.push_back(c);
        }
    }
    angles.push_back(end);
    std::vector<Vector2> fan{r.center()};
    for (float a : angles) {
        Vector2 p = EdgePoint(r, a);
        if (!clockwise) {
            p.x = 2 * r.center().x - p.x;  // mirror for anti-clockwise
        }
        fan.push_back(p);
    }
    return fan;
}
}  // namespace

void Graphic::AddPolygon(const DrawContext& context, DrawCommand& command,
                         const std::vector<Vector2>& fan, const Rect& uvRect) {
    // uv: texture space, v downwards; uvRect maps the local rect into it.
    auto vertex = [&](Vector2 p) {
        // Divides by the command's rect, so command.rect must be set, with a width and height
        // above zero, before this runs; both Populate methods return early otherwise.
        const float u = uvRect.x + (p.x - command.rect.x) / command.rect.width * uvRect.width;
        const float v =
            uvRect.y + (1 - (p.y - command.rect.y) / command.rect.height) * uvRect.height;
        return Vertex{context.toScreen.Apply(p), {u, v}};
    };
    // Every triangle shares the first point, so n points give n - 2 triangles: two for a
    // rectangle, five for a full radial fill with its centre, four corners and doubled start
    // point. The outline must be convex or, as in the radial case, wholly visible from that first
    // point.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        command.triangles.push_back(vertex(fan[0]));
        command.triangles.push_back(vertex(fan[i]));
        command.triangles.push_back(vertex(fan[i + 1]));
    }
}

bool Image::SetNativeSize() {
    Resources* resources = world().resources();
    const Vector2 size =
        resources != nullptr && !sprite.empty() ? resources->PictureSize(sprite) : Vector2{};
    // The layout is touched only once both sides are known to be positive, so a failure keeps its
    // current size.
    if (size.x <= 0 || size.y <= 0) {
        Log::Error("No native size for picture '" + sprite + "' on " + object().name());
        return false;
    }
    layout().SetSize(size);
    return true;
}

void Image::Populate(const DrawContext& context) {
    const Rect r = layout().rect();
    const Color c = EffectiveColor();
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) {
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // An empty fill draws nothing, but without a fill method fillAmount is ignored and the whole
    // rect is drawn.
    if (fillMethod != FillMethod::None && amount <= 0) {
        return;
    }
    DrawCommand command;
    command.kind = sprite.empty() ? DrawKind::Shape : DrawKind::Picture;
    command.shape = shape;
    command.source = sprite;
    command.color = c;
    command.rect = r;
    command.pixelSize = PixelSize(context, r);
    command.radius = shape == ShapeKind::RoundedRect ? cornerRadius * context.scale : 0;
    std::vector<Vector2> fan;
    switch (fillMethod) {
        case FillMethod::None:
            fan = {{r.x, r.y},
                   {r.x, r.y + r.height},
                   {r.x + r.width, r.y + r.height},
                   {r.x + r.width, r.y}};
            break;
        case FillMethod::Horizontal: {
            // At amount 0.25 a rect 200 wide ends 50 from its left edge, where u comes out as
            // 0.25.
            const float x1 = r.x + r.width * amount;
            fan = {{r.x, r.y}, {r.x, r.y + r.height}, {x1, r.y + r.height}, {x1, r.y}};
            break;
        }
        case FillMethod::Vertical: {
            const float y1 = r.y + r.height * amount;
            fan = {{r.x, r.y}, {r.x, y1}, {r.x + r.width, y1}, {r.x + r.width, r.y}};
            break;
        }
        case FillMethod::Radial:
            fan = RadialFan(r, amount, fillClockwise);
            break;
    }
    AddPolygon(context, command, fan, {0, 0, 1, 1});
    context.out->push_back(std::move(command));
}

void RawImage::Populate(const DrawContext& context) {
    const Rect r = layout().rect();
    const Color c = EffectiveColor();
    // Texture 0 counts as none set, so nothing is drawn.
    if (texture == 0 || c.a <= 0 || r.width <= 0 || r.height <= 0) {
        return;
    }
    DrawCommand command;
    command.kind = DrawKind::Texture;
    command.texture = texture;
    command.color = c;
    command.rect = r;
    command.pixelSize = PixelSize(context, r);
    AddPolygon(
        context, command,
        {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}},
        uvRect);
    context.out->push_back(std::move(command));
}

}  // namespace orvane
