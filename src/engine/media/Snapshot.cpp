/*
 * Draws a draw list into a temporary texture the size of the output, reads back the wanted
 * rectangle and can write it as a PNG. The list may hold the whole screen or just one object's
 * sub-tree, built here from the UI's collected graphics. Draw lists and areas count y upwards
 * while pixel rows run from the top, so Capture flips the rectangle before reading.
 * SdlScreenCapture chains these steps behind the ScreenCapture interface and also keeps the ids of
 * the textures it makes, so that it can destroy them.
 */
#include "engine/media/Snapshot.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace orvane {

Snapshot::Snapshot(SdlRenderer& renderer) : Snapshot(renderer.sdl(), renderer) {}

bool Snapshot::Capture(const DrawList& list, Rect area, SnapshotImage& out) {
    error_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error_ = std::string("No output to render: ") + SDL_GetError();
        return false;
    }
    if (area.width <= 0 || area.height <= 0) {
        area = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    // Rounds outwards so partly covered pixels are included: x from 10.2 to 20.5 reads columns 10
    // to 20, with x1 = 21 as the exclusive end. The clamp then cuts the area to the output.
    const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, h);
    const int x1 = std::clamp(static_cast<int>(std::ceil(area.x + area.width)), 0, w);
    const int y1 = std::clamp(static_cast<int>(std::ceil(area.y + area.height)), 0, h);
    // An area wholly outside collapses in the clamp: on a 100 pixel wide output, 200 to 210
    // becomes 100 to 100.
    if (x1 <= x0 || y1 <= y0) {
        error_ = "The snapshot area is outside the screen";
        return false;
    }
    // The target has the full output size, so the list's screen positions hold unchanged; only the
    // rectangle is read from it.
    SDL_Texture* target =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        error_ = std::string("Cannot make an off-screen target: ") + SDL_GetError();
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    bool ok = SDL_SetRenderTarget(sdl_, target) == 0;
    if (ok) {
        renderer_.DrawToTarget(list);
        // With h = 80, an area from y 10 to 30 starts at row 50 and is 20 rows high.
        const SDL_Rect rect{x0, h - y1, x1 - x0, y1 - y0};  // SDL counts rows from the top
        out.width = rect.w;
        out.height = rect.h;
        out.rgba.assign(static_cast<size_t>(rect.w) * rect.h * 4, 0);
        ok = SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                  rect.w * 4) == 0;
    }
    if (!ok) {
        error_ = std::string("Cannot render the snapshot: ") + SDL_GetError();
    }
    // Runs after failures as well, so the caller's target is back in place before the texture is
    // destroyed.
    SDL_SetRenderTarget(sdl_, previous);
    SDL_DestroyTexture(target);
    return ok;
}

void Snapshot::BuildSubtreeDrawList(UiSystem& ui, const SceneObject& root, DrawList& out) {
    ui.BuildDrawList(out);  // for the viewport and the layout pass
    out.commands.clear();
    out.clearColor = {0, 0, 0, 0};
    World& world = root.world();
    const float scale = world.CanvasScale();
    const Vector2 offset = world.CanvasOffset();
    // Maps canvas units to screen pixels, the same way ScreenBounds does: with scale 2 and offset
    // 10, x = 30 lands on 70. That match lets an object's bounds serve as the capture area for its
    // sub-tree.
    const Affine2 toScreen{scale, 0, 0, scale, offset.x, offset.y};
    bool clipOpen = false;
    for (const UiSystem::Entry& e : ui.Collect()) {
        const SceneObject& o = e.graphic->object();
        // Graphics from elsewhere in the scene are dropped, even those lying over the object,
        // while the rest keep the order of Collect.
        if (&o != &root && !o.IsChildOf(&root)) {
            continue;
        }
        if (e.clipped != clipOpen) {
            if (clipOpen) {
                out.commands.push_back({.kind = DrawKind::PopClip});
            }
            if (e.clipped) {
                DrawCommand push{.kind = DrawKind::PushClip};
                push.rect = {e.clip.x * scale + offset.x, e.clip.y * scale + offset.y,
                             e.clip.width * scale, e.clip.height * scale};
                out.commands.push_back(push);
            }
            clipOpen = e.clipped;
        }
        // The right-hand matrix applies first: object to canvas, then canvas to screen.
        DrawContext context{toScreen * e.toWorld, scale, world.resources(), &out.commands};
        e.graphic->Draw(context);
    }
    // Closes a clip still open after the last graphic, so the list does not end inside one.
    if (clipOpen) {
        out.commands.push_back({.kind = DrawKind::PopClip});
    }
}

Rect Snapshot::ScreenBounds(const SceneObject& object) {
    const World& world = object.world();
    const Rect b = object.layout().WorldBounds();
    const float s = world.CanvasScale();
    const Vector2 o = world.CanvasOffset();
    return {b.x * s + o.x, b.y * s + o.y, b.width * s, b.height * s};
}

bool Snapshot::SavePng(const SnapshotImage& image, const std::filesystem::path& file,
                       std::string& error) {
    // The surface below reads width * height * 4 bytes straight from the vector, so a shorter
    // buffer would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "No picture to save";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        // The result is not checked here; if the folder could not be made, writing the file below
        // fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // The surface borrows the image's pixels without copying. The const_cast only satisfies the
    // signature, as encoding just reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("Cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    // For card.png this is card.png.part in the same folder, so the finished picture takes its
    // place by a rename. The copy is needed because concat changes the path it is called on.
    const std::filesystem::path part = std::filesystem::path(file).concat(".part");
    bool ok = IMG_SavePNG(surface, part.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = "Cannot write " + part.string() + ": " + IMG_GetError();
    } else {
        std::filesystem::rename(part, file, ec);
        ok = !ec;
        if (!ok) {
            error = "Cannot replace " + file.string() + ": " + ec.message();
        }
    }
    if (!ok) {
        // Clears away the partial file after a failed write or rename. The error text is already
        // built, so reusing ec loses nothing.
        std::filesystem::remove(part, ec);
    }
    return ok;
}

// Keeps references only: the renderer and the UI must outlive this object, whose destructor still
// calls the renderer.
SdlScreenCapture::SdlScreenCapture(SDL_Renderer* sdl, SdlRenderer& renderer, UiSystem& ui)
    : sdl_(sdl), renderer_(renderer), ui_(ui) {}

SdlScreenCapture::~SdlScreenCapture() {
    // Loops over a copy because ReleaseTexture erases from textures_.
    for (const int id : std::vector<int>(textures_)) {
        ReleaseTexture(id);
    }
}

// An empty area gives a picture of the whole screen size with only this object on it. The error is
// copied out since the Snapshot is local.
bool SdlScreenCapture::CaptureObject(const SceneObject& root, Rect area, SnapshotImage& out,
                                     std::string& error) {
    DrawList list;
    Snapshot::BuildSubtreeDrawList(ui_, root, list);
    Snapshot snapshot(sdl_, renderer_);
    if (!snapshot.Capture(list, area, out)) {
        error = snapshot.error();
        return false;
    }
    return true;
}

Rect SdlScreenCapture::ScreenBounds(const SceneObject& object) const {
    return Snapshot::ScreenBounds(object);
}

int SdlScreenCapture::MakeTexture(const SnapshotImage& image) {
    if (sdl_ == nullptr || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (texture == nullptr) {
        return 0;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    // Blending lets whatever lies behind show through the picture's transparent pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const int id = renderer_.RegisterTexture(texture);
    textures_.push_back(id);
    return id;
}

void SdlScreenCapture::ReleaseTexture(int texture) {
    // Only ids made here and not yet released are found, so a second release does nothing and
    // textures owned by others are left alone.
    const auto it = std::find(textures_.begin(), textures_.end(), texture);
    if (it == textures_.end()) {
        return;
    }
    textures_.erase(it);
    // The renderer forgets the id first, so no later frame draws a destroyed texture.
    SDL_Texture* raw = renderer_.RawTexture(texture);
    renderer_.UnregisterTexture(texture);
    if (raw != nullptr) {
        SDL_DestroyTexture(raw);
    }
}

bool SdlScreenCapture::SavePng(const SnapshotImage& image, const std::filesystem::path& file,
                               std::string& error) {
    return Snapshot::SavePng(image, file, error);
}

}  // namespace orvane
