/*
 * Hosts a World on SDL: construction brings up SDL, a window or a memory surface, and the
 * renderer, and destruction takes them down. PumpEvents and WaitForEvent both pass events to
 * Handle, which queues pointer, key and wheel input in the World and reports focus and pause
 * changes to it. Mouse and wheel positions go through FromWindow, which depends on the ratio and
 * height last stored by RefreshScreenSize. Draw and Screenshot build the UI's draw list and hand
 * it to the renderer; both refuse until construction has set ok_.
 */
#include "engine/sdl/SdlApp.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace orvane {

// Both early returns leave ok_ false, and the destructor copes with whichever handles exist by
// then. fonts_ is a member, so it is constructed before this body runs; its result is only tested
// here.
SdlApp::SdlApp(const SdlAppOptions& options) {
    // Pictures scale smoothly (emoji and photos are drawn at many sizes).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Headless leaves the video subsystem out, so no display is needed, but keeps the event queue
    // that PumpEvents reads.
    const Uint32 systems = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("SDL failed to start: ") + SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    if (options.headless) {
        // The software renderer draws into surface_, so the surface has to outlive it.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        // These sizes are in window units; on a high-DPI display the output can have more pixels,
        // which RefreshScreenSize measures.
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        sdlRenderer_ = window_ != nullptr ? SDL_CreateRenderer(window_, -1, 0) : nullptr;
    }
    if (sdlRenderer_ == nullptr || !fonts_.ok()) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return;
    }
    fonts_.AddDefaultFaces();
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, fonts_);
    // Relative picture paths are resolved against assetRoot, so it is set before the World can ask
    // for a picture.
    renderer_->assetRoot = options.assetRoot;
    world_.SetResources(renderer_.get());
    RefreshScreenSize();
    ok_ = true;
}

// The order matters: the World lets go of the renderer first, then SdlRenderer frees its textures
// while the SDL renderer that made them still exists, and only then do the target and SDL itself
// go.
SdlApp::~SdlApp() {
    world_.SetResources(nullptr);
    renderer_.reset();
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    IMG_Quit();
    SDL_Quit();
}

void SdlApp::RefreshScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (window_ != nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A window 540 units wide with 1080 pixels of output gives 2. A width of 0 falls back to
        // 1, and without a window the ratio keeps its initial 1.
        windowToPixels_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1;
    }
    ScreenInfo& screen = world_.screen();
    screen.width = w;
    screen.height = h;
    // A desktop window has no cut-outs: the safe area is the whole window.
    screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

// Window units run down from the top, World positions run up from the bottom in pixels. With a
// ratio of 2 and a height of 1920, (100, 200) becomes (200, 1520).
Vector2 SdlApp::FromWindow(float x, float y) const {
    return {x * windowToPixels_, static_cast<float>(world_.screen().height) - y * windowToPixels_};
}

bool SdlApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Handle(e);
    }
    // quit_ is not reset, so once a quit has arrived each later call returns false too.
    return !quit_;
}

bool SdlApp::WaitForEvent(double seconds) {
    // The wait is cut to between 0 and 1000 ms: 0.016 s waits 16 ms, 5 s waits one second, and a
    // negative time just polls.
    const int ms = static_cast<int>(std::clamp(seconds * 1000, 0.0, 1000.0));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms) == 0) {
        return false;
    }
    // Takes one event only; the others stay queued for PumpEvents, which is also what reports a
    // quit taken in here.
    Handle(e);
    return true;
}

float SdlApp::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    if (window_ == nullptr || SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return static_cast<float>(mode.refresh_rate);
}

// Without a renderer, as after a failed start, the filtering is skipped but the frame rate is
// still worked out.
float SdlApp::ApplyQuality(const QualityLevel& level) {
    if (renderer_) {
        renderer_->SetSmoothScaling(level.smoothTextures);
    }
    return level.FrameRate(DisplayRefreshRate());
}

void SdlApp::Handle(const SDL_Event& e) {
    Input& input = world_.input();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as finger events; their mouse copies are dropped.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // The mouse is pointer 0, the same number the first finger gets.
                input.QueuePointer(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering queues nothing.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                input.QueuePointer(
                    {PointerPhase::Move, 0,
                     FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const long long finger = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && fingers_.count(finger) == 0) {
                int id = 0;
                // Finds the lowest number no finger holds: with 0 and 2 in use, a new finger gets
                // 1.
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& [f, used] : fingers_) {
                        taken |= used == id;
                    }
                    if (!taken) {
                        // Leaves before the loop's ++id, which would otherwise make the number one
                        // too high.
                        break;
                    }
                }
                fingers_[finger] = id;
            }
            const auto it = fingers_.find(finger);
            // A move or lift of a finger whose touch was never recorded is dropped.
            if (it == fingers_.end()) {
                break;
            }
            // Finger positions are fractions of the window, so they scale by the pixel size
            // directly and skip FromWindow: (0.25, 0.25) on 540 by 960 is (135, 720).
            const Vector2 p{e.tfinger.x * static_cast<float>(world_.screen().width),
                            (1 - e.tfinger.y) * static_cast<float>(world_.screen().height)};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input.QueuePointer({phase, it->second, p});
            if (phase == PointerPhase::Up) {
                // Erased only after the event has read its number, which is then free for the next
                // finger.
                fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) {
                if (e.key.keysym.sym == SDLK_ESCAPE) {
                    // Escape counts as two keys, so code listening for Back alone also reacts to
                    // it.
                    input.QueueKey(Key::Escape);
                    input.QueueKey(Key::Back);
                } else if (e.key.keysym.sym == SDLK_AC_BACK) {
                    input.QueueKey(Key::Back);
                } else if (e.key.keysym.sym == SDLK_SPACE) {
                    input.QueueKey(Key::Space);
                } else if (e.key.keysym.sym == SDLK_RETURN) {
                    input.QueueKey(Key::Enter);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                QueueWheel(e);
            }
            break;
        case SDL_WINDOWEVENT:
            // A desktop window losing focus is no pause: the game stays on screen and runs.
            // Only leaving the screen (minimised, hidden) is what pausing means on a phone.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                SetInBackground(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                SetInBackground(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshScreenSize();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // Forced, because the window's contents may be lost while the draw list is
                // unchanged, and Present would then skip the drawing.
                Draw(true);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetInBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            SetInBackground(false);
            break;
        default:
            break;
    }
}

void SdlApp::QueueWheel(const SDL_Event& e) {
    float x = e.wheel.preciseX;
    float y = e.wheel.preciseY;
    // Flipped scrolling reports both axes negated, so (-0.5, 0.25) is turned into (0.5, -0.25).
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const Vector2 at =
        FromWindow(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
#else
    int mx = 0, my = 0;
    // Older SDL events carry no position, so the mouse's present one stands in.
    SDL_GetMouseState(&mx, &my);
    const Vector2 at = FromWindow(static_cast<float>(mx), static_cast<float>(my));
#endif
    world_.input().QueueWheel({at, {x, y}});
}

void SdlApp::SetInBackground(bool background) {
    // Overlapping events, such as minimised and then hidden, end here after the first, so the
    // World gets one pair of notices.
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    // In the order a phone reports it: focus goes before the pause, and comes back after it.
    if (background) {
        world_.NotifyFocus(false);
        world_.NotifyPause(true);
    } else {
        world_.NotifyPause(false);
        world_.NotifyFocus(true);
    }
}

bool SdlApp::Draw(bool force) {
    if (!ok_) {
        return false;
    }
    // A scene that has not run yet would show half set up; the last picture stays instead.
    if (!world_.sceneStarting()) {
        ui_.BuildDrawList(list_);
    }
    return renderer_->Present(list_, force);
}

bool SdlApp::Screenshot(const std::filesystem::path& file) {
    if (!ok_) {
        return false;
    }
    // Drawn as it is now, to the last fraction of a pixel, whatever was last on screen; a
    // scene that has not run yet keeps the last picture.
    if (!world_.sceneStarting()) {
        ui_.BuildDrawList(list_);
    }
    // Forced, so this list becomes the renderer's last one, which SaveScreenshot draws again and
    // reads back.
    renderer_->Present(list_, true);
    return renderer_->SaveScreenshot(file);
}

}  // namespace orvane
