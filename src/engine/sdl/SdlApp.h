#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace orvane {

struct SdlAppOptions {
    // No window: draws into a software surface (tests, scripts, servers without a display).
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Orvane";
    std::filesystem::path assetRoot = ".";
};

// The desktop host: a window (or a headless surface), the renderer, fonts and the event pump,
// around one World and its UI. Everything above it sees only the World.
class SdlApp {
public:
    explicit SdlApp(const SdlAppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool ok() const { return ok_; }
    World& world() { return world_; }
    UiSystem& ui() { return ui_; }
    SdlRenderer& renderer() { return *renderer_; }
    // For code that talks to SDL itself (media textures, snapshots); null without a renderer.
    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    FontLibrary& fonts() { return fonts_; }

    // Moves pending window events into the World; false once the window was closed.
    bool PumpEvents();
    // Builds the frame's draw list and draws it if anything changed; true if it drew.
    bool Draw(bool force = false);
    bool Screenshot(const std::filesystem::path& file);

private:
    void Handle(const SDL_Event& e);
    void RefreshScreenSize();
    Vector2 FromWindow(float x, float y) const;

    bool ok_ = false;
    bool quit_ = false;
    World world_;
    UiSystem ui_{world_};
    FontLibrary fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    DrawList list_;
    std::map<long long, int> fingers_;
    float windowToPixels_ = 1;
};

}  // namespace orvane
