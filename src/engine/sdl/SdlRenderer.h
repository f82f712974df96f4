#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Resources.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/TextureAtlas.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace orvane {

// Draws the UI's draw lists with an SDL renderer. Pictures, shape masks and text runs become
// textures once, packed into atlases so that neighbouring draws go out in one call; a list
// that looks the same as the last one drawn is not drawn again.
class SdlRenderer final : public Resources {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Folder that relative picture paths start from. Besides files, pictures may be
    // "emoji:<one emoji sequence>" (drawn by the emoji font, fitted into the rectangle with its
    // aspect kept) and "grey:<picture>" (the same picture in greyscale).
    std::filesystem::path assetRoot;

    // Draws and presents unless the list looks the same as the last one drawn (LooksTheSame);
    // returns whether it drew.
    bool Present(const DrawList& list, bool force = false);
    // Draws into the current render target only (off-screen renders): nothing is presented
    // and the list is not taken as the last one drawn, so the next Present still compares
    // against what is on screen.
    void DrawToTarget(const DrawList& list) { Draw(list); }
    // Draws the last list again and saves it as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);
    uint64_t drawnFrames() const { return drawnFrames_; }
    SDL_Renderer* sdl() const { return renderer_; }
    size_t cachedImages() const { return shapes_.size() + pictures_.size() + labels_.size(); }

    // How pictures are scaled: linear filtering (the default) or nearest pixel, the lowest
    // quality level's. Applies to every texture, those made already and those to come.
    void SetSmoothScaling(bool smooth);
    bool smoothScaling() const { return smooth_; }

    // Textures made elsewhere (snapshots, video frames) for RawImage; 0 is none.
    int RegisterTexture(SDL_Texture* texture);
    void UnregisterTexture(int id);
    // The texture behind an id, null when none is registered.
    SDL_Texture* RawTexture(int id) const;

    // Resources
    Vector2 PictureSize(const std::string& path) override;
    void SplitRuns(std::string_view utf8, int face, std::vector<TextRun>& out) override {
        fonts_.SplitRuns(utf8, face, out);
    }
    float RunWidth(const TextRun& run, int pixelSize) override {
        return fonts_.RunWidth(run, pixelSize);
    }
    float LineHeight(int face, int pixelSize) override {
        return fonts_.LineHeight(face, pixelSize);
    }

private:
    struct Label {
        TextureSlot slot;
        float scale = 1;
        bool ownColours = false;  // colour emoji ignore the text colour
        uint64_t lastUsed = 0;
    };
    void Draw(const DrawList& list);
    const TextureSlot& Shape(const DrawCommand& command);
    const TextureSlot& Picture(const std::string& path);
    // Pixels of a picture as ARGB8888, or null with the failure logged.
    SDL_Surface* LoadPicture(std::string_view id);
    Label* LabelFor(const DrawCommand& command);
    // Into the atlas if it fits, else a texture of its own; frees the surface.
    TextureSlot Store(SDL_Surface* surface, TextureAtlas& atlas);
    // SDL's software renderer: quads as blits, other triangles cut to sizes it rasterises
    // correctly.
    void DrawOnSoftware(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    void Release(TextureSlot& slot);
    void Evict();
    void ClearLabels();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    DrawList last_;
    bool hasLast_ = false;
    uint64_t drawnFrames_ = 0;
    TextureAtlas imageAtlas_;
    TextureAtlas labelAtlas_;
    bool labelAtlasFull_ = false;
    std::unordered_map<uint64_t, TextureSlot> shapes_;
    std::unordered_map<std::string, TextureSlot> pictures_;
    std::unordered_map<std::string, Label> labels_;
    std::unordered_map<int, SDL_Texture*> raw_;
    int nextRaw_ = 1;
    int outputHeight_ = 0;
    std::vector<Rect> clips_;
    std::vector<SDL_Vertex> batch_;
    bool software_ = false;
    bool smooth_ = true;
    std::vector<SDL_Vertex> softwareSplit_;
};

}  // namespace orvane
