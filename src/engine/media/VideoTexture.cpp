/*
 * Keeps one streaming texture in step with a player's frames: Update skips a serial it has already
 * uploaded, remakes the texture when the size changes, and otherwise writes into the existing one.
 */
#include "engine/media/VideoTexture.h"

#include <SDL.h>

#include "core/Log.h"
#include "engine/media/VideoPlayer.h"
#include "engine/sdl/SdlRenderer.h"

namespace orvane {

VideoTexture::VideoTexture(SdlRenderer& renderer) : VideoTexture(renderer.sdl(), renderer) {}

VideoTexture::~VideoTexture() {
    Release();
}

// Unregisters first, so the id is withdrawn while its texture still exists; the cleared fields
// make a second call do nothing.
void VideoTexture::Release() {
    if (id_ != 0) {
        renderer_.UnregisterTexture(id_);
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    id_ = 0;
}

int VideoTexture::Update(const VideoFrame& frame) {
    // Too few bytes also means no upload: 64 x 36 needs 9216, and SDL would read past a shorter
    // buffer.
    if (frame.serial == serial_ || frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() < static_cast<size_t>(frame.width) * frame.height * 4) {
        return id_;
    }
    if (frame.width != width_ || frame.height != height_) {
        Release();
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (texture_ == nullptr) {
            Log::Error(std::string("Video: cannot make a texture: ") + SDL_GetError());
            return 0;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        width_ = frame.width;
        height_ = frame.height;
        id_ = renderer_.RegisterTexture(texture_);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.rgba.data(), frame.width * 4);
    serial_ = frame.serial;
    return id_;
}

}  // namespace orvane
