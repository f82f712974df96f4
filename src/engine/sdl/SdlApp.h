#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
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
//
// Window events become the World's focus and pause notifications as a phone would give them:
// minimising or hiding the window (and the platform's suspend, SDL_APP_*ENTERBACKGROUND)
// takes focus and pauses; restoring it resumes and gives focus back. A desktop window merely
// losing the keyboard focus to another window is neither: the game keeps running on screen.
// Wheel and touchpad scrolls (precise amounts) become the World's wheel events.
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
    // Waits up to this long for the next event and takes it in (as PumpEvents would); true
    // when one came. The frame loop waits here while the screen is still.
    bool WaitForEvent(double seconds);
    // Minimised, hidden or suspended: the World has been told it is paused.
    bool inBackground() const { return inBackground_; }
    // Frames a second the window's display shows; 0 when unknown (and headless).
    float DisplayRefreshRate() const;
    // Puts a quality level's texture filtering into the renderer; returns the frame rate the
    // level allows on this display, for the frame loop's cap.
    float ApplyQuality(const QualityLevel& level);
    // Builds the frame's draw list and draws it if anything changed; true if it drew.
    bool Draw(bool force = false);
    bool Screenshot(const std::filesystem::path& file);

private:
    void Handle(const SDL_Event& e);
    void QueueWheel(const SDL_Event& e);
    // Tells the World once per change.
    void SetInBackground(bool background);
    void RefreshScreenSize();
    Vector2 FromWindow(float x, float y) const;

    bool ok_ = false;
    bool quit_ = false;
    bool inBackground_ = false;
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
