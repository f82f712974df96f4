#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/media/ScreenCapture.h"

struct SDL_Renderer;

namespace orvane {

class SceneObject;
class SdlRenderer;
class UiSystem;
struct DrawList;

// Renders a frame (the whole screen or one sub-tree of objects) into an off-screen target,
// reads back a rectangle and encodes it as PNG. The screen itself is left as it was; it works
// the same on the software renderer of a headless run.
class Snapshot {
public:
    Snapshot(SDL_Renderer* sdl, SdlRenderer& renderer) : sdl_(sdl), renderer_(renderer) {}
    // On the renderer's own SDL renderer (an SdlApp's: app.renderer()).
    explicit Snapshot(SdlRenderer& renderer);

    // area: screen pixels, y up (as draw lists are); an empty area takes the whole output.
    bool Capture(const DrawList& list, Rect area, SnapshotImage& out);
    const std::string& error() const { return error_; }

    // The draw list of one object and everything below it, over a transparent background.
    static void BuildSubtreeDrawList(UiSystem& ui, const SceneObject& root, DrawList& out);
    // The object's on-screen bounds in screen pixels, y up.
    static Rect ScreenBounds(const SceneObject& object);
    // Writes beside the target and renames, so a failed write keeps the previous file.
    static bool SavePng(const SnapshotImage& image, const std::filesystem::path& file,
                        std::string& error);

private:
    SDL_Renderer* sdl_;
    SdlRenderer& renderer_;
    std::string error_;
};

// The desktop form of the capture seam: Snapshot on the app's renderer and UI.
class SdlScreenCapture final : public ScreenCapture {
public:
    SdlScreenCapture(SDL_Renderer* sdl, SdlRenderer& renderer, UiSystem& ui);
    ~SdlScreenCapture() override;
    SdlScreenCapture(const SdlScreenCapture&) = delete;
    SdlScreenCapture& operator=(const SdlScreenCapture&) = delete;

    bool CaptureObject(const SceneObject& root, Rect area, SnapshotImage& out,
                       std::string& error) override;
    Rect ScreenBounds(const SceneObject& object) const override;
    int MakeTexture(const SnapshotImage& image) override;
    void ReleaseTexture(int texture) override;
    bool SavePng(const SnapshotImage& image, const std::filesystem::path& file,
                 std::string& error) override;

private:
    SDL_Renderer* sdl_;
    SdlRenderer& renderer_;
    UiSystem& ui_;
    std::vector<int> textures_;
};

}  // namespace orvane
