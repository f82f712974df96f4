/*
 * Draws a DrawList through SDL: Present skips lists that look like the last one drawn, and Draw
 * turns the commands of the others into triangles, batched by texture. Shapes, pictures and text
 * are made once as surfaces, which Store moves into an atlas or a texture of their own, and are
 * found again by key. Labels are dropped when long unused or when their atlas has filled up; Evict
 * leaves shapes and pictures alone. Positions come with y up and are flipped to SDL's y down while
 * drawing. On SDL's software renderer each shape, picture, texture or text command goes through
 * DrawOnSoftware by itself.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace orvane {

namespace {
// Clamped before scaling, so a channel outside 0 to 1 saturates and cannot wrap: 0.5 gives 128 and
// 1.2 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Coverage of a pixel centre by a rounded rectangle (radius = half the smaller side makes a
// circle or a pill), from its signed distance, for a one-pixel anti-aliased edge.
float RoundedCoverage(float px, float py, float w, float h, float r) {
    // qx and qy measure how far the point lies beyond the inner rectangle that the corner circles
    // are centred on. For 10 by 10 with radius 2, the corner pixel at (0.5, 0.5) has 1.5 for both,
    // so it is 2.12 from the circle's centre, d is 0.12 and its coverage 0.38.
    const float qx = std::fabs(px - w / 2) - (w / 2 - r);
    const float qy = std::fabs(py - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// These prefixes can be stacked, as in grey before emoji. KeepsAspect and LoadPicture both strip
// them and have to agree on the order.
constexpr std::string_view kGrey = "grey:";
constexpr std::string_view kEmoji = "emoji:";

// Emoji keep their proportions; files are stretched to the rectangle as authored.
bool KeepsAspect(std::string_view id) {
    while (id.starts_with(kGrey)) {
        id.remove_prefix(kGrey.size());
    }
    return id.starts_with(kEmoji);
}

// In place, keeping alpha: Rec. 709 luminance of the stored (sRGB) values.
void Greyscale(SDL_Surface* s) {
    // The surface has to be 32-bit ARGB8888, which LoadPicture's conversion sees to. Rows are
    // stepped by pitch, since they may be padded beyond the width.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const float l = 0.2126f * static_cast<float>((p >> 16) & 0xff) +
                            0.7152f * static_cast<float>((p >> 8) & 0xff) +
                            0.0722f * static_cast<float>(p & 0xff);
            // Pure red gives 0.2126 * 255, rounded to 54, so ffff0000 becomes ff363636.
            const Uint32 v = static_cast<Uint32>(std::lround(std::min(l, 255.0f)));
            row[x] = (p & 0xff000000u) | (v << 16) | (v << 8) | v;
        }
    }
}

// Moves a picture's triangles into the centred part of its rectangle that has the picture's
// aspect ratio. The uvs span the rectangle, so they give its edges on screen (also when
// rotated or partly filled).
void FitAspect(std::vector<SDL_Vertex>& batch, size_t first, const std::vector<Vertex>& tris,
               float aspect) {
    // From index first on, batch must already hold one vertex for each entry of tris in the same
    // order; only the positions are replaced.
    if (tris.size() < 3 || aspect <= 0) {
        return;
    }
    const Vertex& a = tris[0];
    const Vector2 p1 = tris[1].position - a.position, t1 = tris[1].uv - a.uv;
    const Vector2 p2 = tris[2].position - a.position, t2 = tris[2].uv - a.uv;
    const float det = t1.x * t2.y - t2.x * t1.y;
    // The three uvs lie on one line, so they cannot give the rectangle's edges; the picture is
    // left stretched.
    if (std::fabs(det) < 1e-6f) {
        return;
    }
    // Solves for the screen vectors of a full step in u (ex) and in v (ey), using p1 = ex * t1.x +
    // ey * t1.y and the same for p2. The origin is then where uv (0, 0) falls, even if no vertex
    // is there.
    const Vector2 ex = (p1 * t2.y - p2 * t1.y) * (1 / det);
    const Vector2 ey = (p2 * t1.x - p1 * t2.x) * (1 / det);
    const Vector2 origin = a.position - ex * a.uv.x - ey * a.uv.y;
    const float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
    if (w <= 0 || h <= 0) {
        return;
    }
    // At most one axis shrinks. A square picture in a 200 by 100 rectangle gets sx = 0.5 and sy =
    // 1, so u = 0 lands a quarter of the way in and the picture covers x from 50 to 150.
    const float sx = std::min(1.0f, aspect * h / w), sy = std::min(1.0f, w / (aspect * h));
    for (size_t i = 0; i < tris.size(); ++i) {
        const Vector2 uv = tris[i].uv;
        const Vector2 p =
            origin + ex * ((1 - sx) / 2 + uv.x * sx) + ey * ((1 - sy) / 2 + uv.y * sy);
        batch[first + i].position.x = p.x;
        batch[first + i].position.y = p.y;
    }
}

// The software rasteriser of SDL 2.26 steps texture coordinates in 32-bit integers: a texel
// coordinate times the triangle's doubled area in half pixels wraps once it passes 2^31, and
// the triangle then samples far outside its image (torn halves, or a crash on a texture of its
// own). Triangles are kept to half that, with their positions and texels taken as SDL takes
// them.
bool FitsSoftwareRasteriser(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                            float texW, float texH) {
    // Doubles keep this test itself from overflowing. A right triangle with legs of 1000 pixels
    // has a value of 4,000,000 here: reaching texel 256 it gives about 1.03e9 and fits, reaching
    // texel 512 it gives about 2.05e9 and does not.
    auto fixed = [](float v) { return 2.0 * std::trunc(static_cast<double>(v)); };
    const double area = std::fabs(
        (fixed(b.position.x) - fixed(a.position.x)) * (fixed(c.position.y) - fixed(a.position.y)) -
        (fixed(b.position.y) - fixed(a.position.y)) * (fixed(c.position.x) - fixed(a.position.x)));
    double texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        texel = std::max({texel, std::fabs(static_cast<double>(v->tex_coord.x * texW)),
                          std::fabs(static_cast<double>(v->tex_coord.y * texH))});
    }
    return area * (texel + 1) < static_cast<double>(1 << 30);
}

// A command draws in one colour, so only position and texture are interpolated.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            a.color,
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Halves a triangle at its longest edge until the software rasteriser can take each part.
void SplitForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float texW,
                      float texH, int depth, std::vector<SDL_Vertex>& out) {
    // Each level halves the area, and depth bounds the recursion: 16 levels give at most 65,536
    // parts. At depth 0 the triangle goes out as it is.
    if (depth == 0 || FitsSoftwareRasteriser(a, b, c, texW, texH)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
    };
    const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
    // Cutting the longest edge keeps the parts from turning into slivers. Both halves share the
    // midpoint and keep the winding of the whole.
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Midpoint(a, b);
        SplitForSoftware(a, m, c, texW, texH, depth - 1, out);
        SplitForSoftware(m, b, c, texW, texH, depth - 1, out);
    } else if (bc >= ca) {
        const SDL_Vertex m = Midpoint(b, c);
        SplitForSoftware(a, b, m, texW, texH, depth - 1, out);
        SplitForSoftware(a, m, c, texW, texH, depth - 1, out);
    } else {
        const SDL_Vertex m = Midpoint(c, a);
        SplitForSoftware(a, b, m, texW, texH, depth - 1, out);
        SplitForSoftware(m, b, c, texW, texH, depth - 1, out);
    }
}

// Two triangles that fill an upright rectangle whose texture runs straight across it (not
// rotated, not mirrored): the rectangle on screen and its part of the texture.
struct StraightQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Takes the bounding box of the six vertices, then asks that each vertex sits on a corner of it,
// that each edge has a single texture coordinate, and that each triangle covers half the box. The
// contents of q count only when this returns true.
bool AsStraightQuad(const std::vector<SDL_Vertex>& v, StraightQuad& q) {
    if (v.size() != 6) {
        return false;
    }
    // The box starts at the first vertex; starting from zeros would stretch it to the screen's
    // origin.
    q = {v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y, 0, 0, 0, 0};
    for (const SDL_Vertex& p : v) {
        q.x0 = std::min(q.x0, p.position.x);
        q.y0 = std::min(q.y0, p.position.y);
        q.x1 = std::max(q.x1, p.position.x);
        q.y1 = std::max(q.y1, p.position.y);
    }
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    if (w < 0.5f || h < 0.5f) {
        return false;
    }
    constexpr float kEps = 1e-3f, kUvEps = 1e-5f;
    bool seen[4] = {};  // uv known at the left, right, top and bottom edge
    float edgeUv[4] = {};
    // The first vertex on an edge sets that edge's coordinate and later ones must match it. A
    // texture turned by 90 degrees has u changing along the left edge, so it is refused here.
    auto agree = [&](int edge, float uv) {
        if (!seen[edge]) {
            seen[edge] = true;
            edgeUv[edge] = uv;
            return true;
        }
        return std::fabs(edgeUv[edge] - uv) < kUvEps;
    };
    for (const SDL_Vertex& p : v) {
        const bool left = std::fabs(p.position.x - q.x0) < kEps;
        const bool right = std::fabs(p.position.x - q.x1) < kEps;
        const bool top = std::fabs(p.position.y - q.y0) < kEps;
        const bool bottom = std::fabs(p.position.y - q.y1) < kEps;
        if ((!left && !right) || (!top && !bottom) || !agree(left ? 0 : 1, p.tex_coord.x) ||
            !agree(top ? 2 : 3, p.tex_coord.y)) {
            return false;
        }
    }
    // Each triangle covers half the rectangle, and together they cover all of it.
    auto area = [&](size_t i) {
        const SDL_FPoint a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    };
    const float half = w * h / 2;
    if (std::fabs(area(0) - half) > half * 1e-3f || std::fabs(area(3) - half) > half * 1e-3f) {
        return false;
    }
    // Numbers the corners: bit 0 is set on the right and bit 1 at the bottom, so top left is 0 and
    // bottom right is 3.
    auto corner = [&](size_t i) {
        return (std::fabs(v[i].position.x - q.x0) < kEps ? 0 : 1) +
               (std::fabs(v[i].position.y - q.y0) < kEps ? 0 : 2);
    };
    int cornersOf[2] = {};
    for (size_t i = 0; i < 6; ++i) {
        cornersOf[i / 3] |= 1 << corner(i);
    }
    // The quad Draw builds for a label has corners 0, 1, 3 and then 0, 3, 2, which give 0xb and
    // 0xd and together 0xf. The same triangle twice stays at 0xb.
    if ((cornersOf[0] | cornersOf[1]) != 0xf) {
        return false;  // two triangles on the same half
    }
    q.u0 = edgeUv[0];
    q.u1 = edgeUv[1];
    q.v0 = edgeUv[2];
    q.v1 = edgeUv[3];
    // A mirrored texture would need a source rectangle of negative size, so it stays with the
    // triangles.
    return q.u1 > q.u0 && q.v1 > q.v0;
}

// Scales the distance from the unit circle by half the smaller side. That is exact for a circle
// and an approximation of the edge distance for a stretched ellipse.
float EllipseCoverage(float px, float py, float w, float h) {
    const float nx = (px - w / 2) / (w / 2);
    const float ny = (py - h / 2) / (h / 2);
    const float d = (std::sqrt(nx * nx + ny * ny) - 1) * std::min(w, h) / 2;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      imageAtlas_(renderer, 2048, 4),
      labelAtlas_(renderer, 2048, 2) {
    // Plain fills use the renderer's own blend mode, not a texture's; without this a translucent
    // rectangle would overwrite what lies beneath it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Needs the SDL renderer to be alive still, since textures belong to it. Textures in raw_ are left
// to whoever registered them.
SdlRenderer::~SdlRenderer() {
    for (auto& [k, slot] : shapes_) {
        Release(slot);
    }
    for (auto& [k, slot] : pictures_) {
        Release(slot);
    }
    ClearLabels();
}

void SdlRenderer::Release(TextureSlot& slot) {
    // A slot inside an atlas shares its texture with others, so only a texture of its own is
    // destroyed. The reset makes a second call harmless.
    if (slot.owned && slot.texture != nullptr) {
        SDL_DestroyTexture(slot.texture);
    }
    slot = {};
}

// Pointers from LabelFor and slots in the label atlas are invalid after this, so Draw calls it
// before it has batched anything.
void SdlRenderer::ClearLabels() {
    for (auto& [k, label] : labels_) {
        Release(label.slot);
    }
    labels_.clear();
    labelAtlas_.Clear();
    labelAtlasFull_ = false;
}

// Takes over the surface and frees it whether or not the atlas had room; the caller must not use
// it again. A null surface gives an empty slot, so a failed load can be passed straight in.
TextureSlot SdlRenderer::Store(SDL_Surface* surface, TextureAtlas& atlas) {
    TextureSlot slot;
    if (surface == nullptr) {
        return slot;
    }
    if (!atlas.Add(surface, slot)) {
        slot.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        slot.width = surface->w;
        slot.height = surface->h;
        slot.owned = true;
        if (slot.texture != nullptr) {
            SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(slot.texture,
                                    smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
        if (&atlas == &labelAtlas_) {
            // Only flagged here: vertices already batched in this frame may still point into the
            // atlas.
            labelAtlasFull_ = true;  // start the label atlas afresh next frame
        }
    }
    SDL_FreeSurface(surface);
    return slot;
}

// Ids count up and are not handed out again, so an old id cannot come to mean a newer texture.
// Null is accepted, and Draw skips it. The caller keeps ownership.
int SdlRenderer::RegisterTexture(SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    raw_[nextRaw_] = texture;
    return nextRaw_++;
}

void SdlRenderer::SetSmoothScaling(bool smooth) {
    if (smooth == smooth_) {
        return;
    }
    smooth_ = smooth;
    const SDL_ScaleMode mode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    // Textures others make from now on (video frames, snapshots) follow too.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth ? "linear" : "nearest");
    imageAtlas_.SetSmooth(smooth);
    labelAtlas_.SetSmooth(smooth);
    auto apply = [mode](const TextureSlot& slot) {
        // Slots without their own texture are covered by the two SetSmooth calls on the atlases.
        if (slot.owned && slot.texture != nullptr) {
            SDL_SetTextureScaleMode(slot.texture, mode);
        }
    };
    for (const auto& [key, slot] : shapes_) {
        apply(slot);
    }
    for (const auto& [path, slot] : pictures_) {
        apply(slot);
    }
    for (const auto& [key, label] : labels_) {
        apply(label.slot);
    }
    for (const auto& [id, texture] : raw_) {
        if (texture != nullptr) {
            SDL_SetTextureScaleMode(texture, mode);
        }
    }
    hasLast_ = false;  // the screen is drawn again the new way
}

// Only forgets the texture and does not destroy it; a draw list that still names the id draws
// nothing for it.
void SdlRenderer::UnregisterTexture(int id) {
    raw_.erase(id);
}

SDL_Texture* SdlRenderer::RawTexture(int id) const {
    const auto it = raw_.find(id);
    return it != raw_.end() ? it->second : nullptr;
}

const TextureSlot& SdlRenderer::Shape(const DrawCommand& c) {
    // Sizes are rounded to whole pixels and the key holds the radius in quarter pixels, so nearly
    // equal shapes share one texture: radii 3.0 and 3.1 both give 12. At most 4096 for a side and
    // 2048 * 4 = 8192 for the radius stay within the key's 20-bit fields.
    const int w = std::clamp(static_cast<int>(std::lround(c.pixelSize.x)), 1, 4096);
    const int h = std::clamp(static_cast<int>(std::lround(c.pixelSize.y)), 1, 4096);
    const float r = std::min({c.radius, static_cast<float>(w) / 2, static_cast<float>(h) / 2});
    const int ri = static_cast<int>(std::lround(r * 4));
    const uint64_t key = (static_cast<uint64_t>(c.shape) << 60) | (static_cast<uint64_t>(w) << 40) |
                         (static_cast<uint64_t>(h) << 20) | static_cast<uint64_t>(ri);
    if (auto it = shapes_.find(key); it != shapes_.end()) {
        return it->second;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float a =
                    c.shape == ShapeKind::Circle
                        ? EllipseCoverage(px, py, static_cast<float>(w), static_cast<float>(h))
                        : RoundedCoverage(px, py, static_cast<float>(w), static_cast<float>(h), r);
                // White, with the coverage as alpha: the vertex colour tints it when drawn, so one
                // texture serves every colour and the key needs none.
                row[x] = (static_cast<Uint32>(Byte(a)) << 24) | 0x00ffffffu;
            }
        }
    }
    return shapes_[key] = Store(s, imageAtlas_);
}

const TextureSlot& SdlRenderer::Picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) {
        return it->second;
    }
    // A failure is remembered (as an empty slot) so it is reported once.
    return pictures_[path] = Store(LoadPicture(path), imageAtlas_);
}

// Strips one grey prefix and calls itself for the rest, so the grey and the coloured picture are
// loaded and cached separately. The caller owns the result, or gets null on failure.
SDL_Surface* SdlRenderer::LoadPicture(std::string_view id) {
    if (id.starts_with(kGrey)) {
        SDL_Surface* s = LoadPicture(id.substr(kGrey.size()));
        if (s != nullptr) {
            Greyscale(s);
        }
        return s;
    }
    SDL_Surface* loaded = nullptr;
    if (id.starts_with(kEmoji)) {
        loaded = fonts_.RenderEmoji(id.substr(kEmoji.size()));
    } else {
        std::filesystem::path file = id;
        if (file.is_relative()) {
            file = assetRoot / file;
        }
        loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) {
            Log::Error("Cannot load picture " + file.string() + ": " + IMG_GetError());
        }
    }
    if (loaded == nullptr) {
        return nullptr;
    }
    // One pixel format for files and emoji alike; Greyscale reads the pixels as ARGB8888.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return s;
}

// Loads the picture if it is not cached yet. One that failed to load has size 0 by 0.
Vector2 SdlRenderer::PictureSize(const std::string& path) {
    const TextureSlot& slot = Picture(path);
    return {static_cast<float>(slot.width), static_cast<float>(slot.height)};
}

// The pointer is good only until labels are cleared or evicted, both of which happen outside
// Draw's command loop.
SdlRenderer::Label* SdlRenderer::LabelFor(const DrawCommand& c) {
    // The text comes last because it may contain colons itself; the numbers before it cannot.
    // Colour is left out, since glyphs are rendered white and tinted when drawn.
    std::string key =
        std::to_string(c.font) + ':' + std::to_string(c.pixelFontSize) + ':' + c.source;
    auto it = labels_.find(key);
    if (it == labels_.end()) {
        Label label;
        // Text that fails to render is cached too, as an empty slot, and is not tried again until
        // the label goes.
        label.slot = Store(fonts_.RenderRun({c.source, c.font}, c.pixelFontSize), labelAtlas_);
        label.scale = fonts_.DrawScale(c.font, c.pixelFontSize);
        label.ownColours = fonts_.IsBitmap(c.font);
        it = labels_.emplace(std::move(key), label).first;
    }
    it->second.lastUsed = drawnFrames_;
    return &it->second;
}

void SdlRenderer::Evict() {
    // Labels not drawn for a while (old numbers of a counter) are let go; their atlas space
    // comes back when the atlas is started afresh.
    for (auto it = labels_.begin(); it != labels_.end();) {
        // Counts drawn frames, not time, so a still screen ages nothing. Present runs this every
        // 120 drawn frames, so a label goes after 601 to 720 of them without use.
        if (drawnFrames_ - it->second.lastUsed > 600) {
            Release(it->second.slot);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::Present(const DrawList& list, bool force) {
    // Against the list last drawn, so changes too small to see add up until they can be.
    if (!force && hasLast_ && LooksTheSame(list, last_)) {
        return false;
    }
    // Kept as a copy, because the caller rebuilds its own list while this one is needed for the
    // next comparison and for SaveScreenshot.
    last_ = list;
    hasLast_ = true;
    Draw(last_);
    SDL_RenderPresent(renderer_);
    ++drawnFrames_;
    if (drawnFrames_ % 120 == 0) {
        Evict();
    }
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    // Done before any label of this frame is looked up, so no slot in use is pulled away.
    if (labelAtlasFull_) {
        ClearLabels();
    }
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &outputHeight_);
    const float H = static_cast<float>(outputHeight_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A list with more pushes than pops leaves clips behind, which must not reach the next frame.
    clips_.clear();
    const SDL_Color bg = ToSdl(list.clearColor);
    const Rect& vp = list.viewport;
    if (vp.x <= 0.5f && vp.y <= 0.5f && vp.width >= static_cast<float>(w) - 1 &&
        vp.height >= H - 1) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 12, 14, 18, 255);  // letterbox bars
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        // A rectangle's y is its lower edge here, so its top in SDL's terms is H - y - height:
        // with H = 960, y = 40 and height 800 it is 120.
        const SDL_FRect canvas{vp.x, H - vp.y - vp.height, vp.width, vp.height};
        SDL_RenderFillRectF(renderer_, &canvas);
    }

    // Consecutive draws from one texture go out as one call. The software renderer draws each
    // command at once instead (its rasteriser takes triangles one by one anyway).
    std::vector<SDL_Vertex>& batch = batch_;
    batch.clear();
    SDL_Texture* batchTexture = nullptr;
    auto flush = [&] {
        if (!batch.empty()) {
            SDL_RenderGeometry(renderer_, batchTexture, batch.data(),
                               static_cast<int>(batch.size()), nullptr, 0);
            batch.clear();
        }
    };
    auto use = [&](SDL_Texture* t) {
        if (t != batchTexture) {
            // What is batched so far belongs to the old texture and has to go out before the
            // switch.
            flush();
            batchTexture = t;
        }
    };
    auto setClip = [&] {
        // Batched triangles were meant for the previous clip, so they are drawn before it changes.
        flush();
        if (clips_.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const Rect& r = clips_.back();
        const SDL_Rect sdl{
            static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(H - r.y - r.height)),
            static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
        SDL_RenderSetClipRect(renderer_, &sdl);
    };
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
            case DrawKind::Shape:
            case DrawKind::Picture:
            case DrawKind::Texture: {
                TextureSlot slot;
                if (c.kind == DrawKind::Picture) {
                    slot = Picture(c.source);
                    // An empty slot has to stop here: with a null texture the triangles would be
                    // filled with plain colour, as is done on purpose for ShapeKind::Rect.
                    if (slot.texture == nullptr) {
                        break;
                    }
                } else if (c.kind == DrawKind::Texture) {
                    auto it = raw_.find(c.texture);
                    if (it == raw_.end() || it->second == nullptr) {
                        break;
                    }
                    slot.texture = it->second;
                } else if (c.shape != ShapeKind::Rect) {
                    slot = Shape(c);
                    if (slot.texture == nullptr) {
                        break;
                    }
                }
                use(slot.texture);
                const SDL_Color color = ToSdl(c.color);
                const size_t first = batch.size();
                for (const Vertex& v : c.triangles) {
                    // Maps the command's 0 to 1 uvs into the slot's part of its texture: u = 0.5
                    // in a slot from 0.25 to 0.5 becomes 0.375.
                    batch.push_back({{v.position.x, v.position.y},
                                     color,
                                     {slot.u0 + v.uv.x * (slot.u1 - slot.u0),
                                      slot.v0 + v.uv.y * (slot.v1 - slot.v0)}});
                }
                // Comes before the flip below, because FitAspect computes new positions from the
                // command's own y-up triangles.
                if (c.kind == DrawKind::Picture && KeepsAspect(c.source) && slot.height > 0) {
                    FitAspect(batch, first, c.triangles,
                              static_cast<float>(slot.width) / static_cast<float>(slot.height));
                }
                // Starts at first, since earlier vertices in the batch are flipped already and a
                // second flip would undo that.
                for (size_t i = first; i < batch.size(); ++i) {
                    batch[i].position.y = H - batch[i].position.y;
                }
                // Drawn by itself so that the batch holds only this command; AsStraightQuad
                // recognises a quad only when there are exactly six vertices.
                if (software_) {
                    DrawOnSoftware(batchTexture, batch);
                    batch.clear();
                }
                break;
            }
            case DrawKind::Text: {
                const Label* label = LabelFor(c);
                const TextureSlot& slot = label->slot;
                if (slot.texture == nullptr) {
                    break;
                }
                use(slot.texture);
                // Colour glyphs are multiplied by white, which leaves their colours alone and
                // applies only the opacity.
                const SDL_Color color =
                    label->ownColours ? SDL_Color{255, 255, 255, Byte(c.color.a)} : ToSdl(c.color);
                const float dw = static_cast<float>(slot.width) * label->scale;
                const float dh = static_cast<float>(slot.height) * label->scale;
                // Bitmap glyphs are centred on the line; outline fonts fill it.
                const float x0 = c.rect.x;
                // For text, rect.y is the top of the line, unlike the lower edge used for the
                // viewport and clips. With H = 960, y = 900, a line of 40 and a label of 30, the
                // label starts at 60 + 5 = 65. Rounding keeps the glyph rows on whole pixels.
                const float y0 = std::round(H - c.rect.y + (c.rect.height - dh) / 2);
                const SDL_Vertex a{{x0, y0}, color, {slot.u0, slot.v0}};
                const SDL_Vertex b{{x0 + dw, y0}, color, {slot.u1, slot.v0}};
                const SDL_Vertex d{{x0 + dw, y0 + dh}, color, {slot.u1, slot.v1}};
                const SDL_Vertex e{{x0, y0 + dh}, color, {slot.u0, slot.v1}};
                batch.insert(batch.end(), {a, b, d, a, d, e});
                if (software_) {
                    DrawOnSoftware(batchTexture, batch);
                    batch.clear();
                }
                break;
            }
            case DrawKind::PushClip: {
                // A nested clip can only narrow the one around it, so the top of the stack is the
                // whole answer for setClip.
                clips_.push_back(clips_.empty() ? c.rect : Rect::Intersect(clips_.back(), c.rect));
                setClip();
                break;
            }
            case DrawKind::PopClip: {
                // A pop without a push is ignored and leaves drawing unclipped.
                if (!clips_.empty()) {
                    clips_.pop_back();
                }
                setClip();
                break;
            }
        }
    }
    // The last batch goes out while its clip is still set.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawOnSoftware(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) {
        return;
    }
    // A straight quad is blitted: whole, exact to the pixel, and unscaled blits are far faster
    // than the triangle rasteriser.
    StraightQuad q;
    if (AsStraightQuad(vertices, q)) {
        const SDL_Color c = vertices[0].color;
        // The edges are rounded, not the size, so neighbours that share an edge still meet: 10.4
        // to 20.6 becomes 10 to 21, and a quad starting at 20.6 starts at 21. One from 10.6 to
        // 11.3 rounds to no width and is not drawn.
        const float x0 = std::round(q.x0), y0 = std::round(q.y0);
        const SDL_FRect dst{x0, y0, std::round(q.x1) - x0, std::round(q.y1) - y0};
        if (dst.w <= 0 || dst.h <= 0) {
            return;
        }
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const auto texel = [](float uv, int size) {
            return static_cast<int>(std::lround(uv * static_cast<float>(size)));
        };
        const int sx = texel(q.u0, tw), sy = texel(q.v0, th);
        // Turns uvs back into whole texels: 0.25 to 0.5 of a texture 2048 wide is 512 to 1024, a
        // source 512 wide.
        const SDL_Rect src{sx, sy, texel(q.u1, tw) - sx, texel(q.v1, th) - sy};
        if (src.w > 0 && src.h > 0) {
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            // The tint is state of the texture, which other slots of an atlas share, so it goes
            // back to neutral after the copy.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        return;
    }
    // Without a texture there are no texel coordinates to overflow, so the triangles need no
    // splitting.
    if (texture == nullptr) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    std::vector<SDL_Vertex>& split = softwareSplit_;
    split.clear();
    // Goes in whole triangles; one or two vertices left over at the end are ignored.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        SplitForSoftware(vertices[i], vertices[i + 1], vertices[i + 2], static_cast<float>(tw),
                         static_cast<float>(th), 16, split);
    }
    SDL_RenderGeometry(renderer_, texture, split.data(), static_cast<int>(split.size()), nullptr,
                       0);
}

// Draws the last list again before reading, because SDL does not promise the back buffer's
// contents after a present. It calls Draw and not Present, so the frame count that ages labels
// stays put.
bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (hasLast_) {
        Draw(last_);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) {
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0;
    if (ok) {
        std::error_code ec;
        if (file.has_parent_path()) {
            // An error here is not checked on its own: if the folder is missing, saving the PNG
            // fails and is logged below.
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) {
        Log::Error("Cannot save screenshot " + file.string() + ": " + SDL_GetError());
    }
    SDL_FreeSurface(s);
    if (hasLast_) {
        // The picture was redrawn for reading, so it is presented again, whether or not the file
        // was saved.
        SDL_RenderPresent(renderer_);
    }
    return ok;
}

}  // namespace orvane
