#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace orvane {

// Where a picture, shape or text run sits: a texture and the part of it that is the image.
struct TextureSlot {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 0;
    int height = 0;
    bool owned = false;  // a texture of its own, not a page of an atlas
};

// Packs small images into a few large textures (shelf by shelf), so that neighbouring draws
// share a texture and the renderer sends them in one call.
class TextureAtlas {
public:
    TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // False when the image is too large for a page or every page is full.
    bool Add(SDL_Surface* surface, TextureSlot& out);
    void Clear();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Linear (true) or nearest-pixel scaling, for the pages there are and those to come.
    void SetSmooth(bool smooth);

private:
    struct Page {
        SDL_Texture* texture;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);

    SDL_Renderer* renderer_;
    int pageSize_;
    int maxPages_;
    bool smooth_ = true;
    std::vector<Page> pages_;
};

}  // namespace orvane
