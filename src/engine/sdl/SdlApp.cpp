#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace orvane {

SdlApp::SdlApp(const SdlAppOptions& options) {
    // Pictures scale smoothly (emoji and photos are drawn at many sizes).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Uint32 systems = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("SDL failed to start: ") + SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    if (options.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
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
    renderer_->assetRoot = options.assetRoot;
    world_.SetResources(renderer_.get());
    RefreshScreenSize();
    ok_ = true;
}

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
        windowToPixels_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1;
    }
    ScreenInfo& screen = world_.screen();
    screen.width = w;
    screen.height = h;
    // A desktop window has no cut-outs: the safe area is the whole window.
    screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlApp::FromWindow(float x, float y) const {
    return {x * windowToPixels_, static_cast<float>(world_.screen().height) - y * windowToPixels_};
}

bool SdlApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Handle(e);
    }
    return !quit_;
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
                input.QueuePointer(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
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
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& [f, used] : fingers_) {
                        taken |= used == id;
                    }
                    if (!taken) {
                        break;
                    }
                }
                fingers_[finger] = id;
            }
            const auto it = fingers_.find(finger);
            if (it == fingers_.end()) {
                break;
            }
            const Vector2 p{e.tfinger.x * static_cast<float>(world_.screen().width),
                            (1 - e.tfinger.y) * static_cast<float>(world_.screen().height)};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input.QueuePointer({phase, it->second, p});
            if (phase == PointerPhase::Up) {
                fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) {
                if (e.key.keysym.sym == SDLK_ESCAPE) {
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
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world_.NotifyFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                world_.NotifyFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshScreenSize();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Draw(true);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            world_.NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world_.NotifyPause(false);
            break;
        default:
            break;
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
    if (!world_.sceneStarting()) {
        ui_.BuildDrawList(list_);
    }
    renderer_->Present(list_);
    return renderer_->SaveScreenshot(file);
}

}  // namespace orvane
