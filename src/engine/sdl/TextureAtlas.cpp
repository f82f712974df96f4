/*
 * Packs surfaces into shared textures and tells the caller where each one landed. Add pads the
 * image, offers it to the existing pages in order through Place, and opens another page only when
 * none has room and maxPages_ allows it. Pixels are then uploaded and the slot filled with
 * normalised coordinates. Slots borrow the page texture, so they must not be used after Clear or
 * destruction.
 */
#include "engine/sdl/TextureAtlas.h"

#include <vector>

#include <SDL.h>

namespace orvane {

namespace {
constexpr int kPad = 1;  // transparent border, so filtering never picks up a neighbour
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(pageSize), maxPages_(maxPages) {}

TextureAtlas::~TextureAtlas() {
    Clear();
}

void TextureAtlas::Clear() {
    for (auto& page : pages_) {
        SDL_DestroyTexture(page.texture);
    }
    pages_.clear();
}

void TextureAtlas::SetSmooth(bool smooth) {
    smooth_ = smooth;
    for (auto& page : pages_) {
        SDL_SetTextureScaleMode(page.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // A row that cannot take the width is closed and the next starts above its tallest entry. With
    // a page of 256, cursorX 200, shelfHeight 40 and w 70, 270 exceeds 256, so shelfY grows by 40
    // and cursorX returns to 0.
    if (page.cursorX + w > pageSize_) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > pageSize_) {
        return false;
    }
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

bool TextureAtlas::Add(SDL_Surface* surface, TextureSlot& out) {
    const int w = surface->w + 2 * kPad;
    const int h = surface->h + 2 * kPad;
    if (w > pageSize_ / 2 || h > pageSize_ / 2) {
        return false;
    }
    int x = 0, y = 0;
    Page* target = nullptr;
    for (auto& page : pages_) {
        if (Place(page, w, h, x, y)) {
            target = &page;
            break;
        }
    }
    if (target == nullptr) {
        if (static_cast<int>(pages_.size()) >= maxPages_) {
            return false;
        }
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
        if (t == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        pages_.push_back({t});
        target = &pages_.back();
        // Cannot fail: the size check above limits both sides to half a page, and this page is
        // empty.
        Place(*target, w, h, x, y);
    }
    // Upload with the border cleared.
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (padded == nullptr) {
        return false;
    }
    SDL_FillRect(padded, nullptr, 0);
    // Copies colour and alpha unchanged; blending onto the transparent surface would multiply the
    // colours by their alpha. The mode stays set on the caller's surface.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect inner{kPad, kPad, surface->w, surface->h};
    SDL_BlitSurface(surface, nullptr, padded, &inner);
    const SDL_Rect area{x, y, w, h};
    SDL_UpdateTexture(target->texture, &area, padded->pixels, padded->pitch);
    SDL_FreeSurface(padded);
    const float size = static_cast<float>(pageSize_);
    out.texture = target->texture;
    // The coordinates leave out the border: a 30 pixel wide image placed at x 0 on a 256 page gets
    // u0 = 1/256 and u1 = 31/256.
    out.u0 = static_cast<float>(x + kPad) / size;
    out.v0 = static_cast<float>(y + kPad) / size;
    out.u1 = static_cast<float>(x + kPad + surface->w) / size;
    out.v1 = static_cast<float>(y + kPad + surface->h) / size;
    out.width = surface->w;
    out.height = surface->h;
    out.owned = false;
    return true;
}

}  // namespace orvane
