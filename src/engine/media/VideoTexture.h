#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvane {

class SdlRenderer;
struct VideoFrame;

// Puts a player's pictures on screen: a streaming texture registered with the renderer, for
// a RawImage to show by id. Only new pictures are uploaded.
class VideoTexture {
public:
    VideoTexture(SDL_Renderer* sdl, SdlRenderer& renderer) : sdl_(sdl), renderer_(renderer) {}
    // On the renderer's own SDL renderer (an SdlApp's: app.renderer()).
    explicit VideoTexture(SdlRenderer& renderer);
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Returns the texture id for RawImage::texture, 0 until the first picture.
    int Update(const VideoFrame& frame);
    int id() const { return id_; }
    SDL_Texture* texture() const { return texture_; }

private:
    void Release();

    SDL_Renderer* sdl_;
    SdlRenderer& renderer_;
    SDL_Texture* texture_ = nullptr;
    int id_ = 0;
    int width_ = 0;
    int height_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace orvane
