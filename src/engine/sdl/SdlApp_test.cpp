#include "engine/sdl/SdlApp.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/World.h"

namespace orvane {
namespace {

// Notes the focus and pause notifications a component is given.
class Listener : public Component {
    ORVANE_COMPONENT(Listener, Component)
public:
    std::vector<std::string> notes;

protected:
    void OnFocusChanged(bool hasFocus) override {
        notes.push_back(hasFocus ? "focus" : "focus lost");
    }
    void OnPauseChanged(bool paused) override { notes.push_back(paused ? "pause" : "resume"); }
};

// A headless app fed with synthetic SDL events, as the window system would send them.
struct SdlEventsFixture : ::testing::Test {
    SdlApp app{{.headless = true, .width = 540, .height = 960}};
    World& world = app.world();
    Listener* listener = world.CreateObject("listener")->AddComponent<Listener>();

    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    void App(SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }
    void Push(SDL_Event& e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(app.PumpEvents());
    }
    std::vector<std::string> Take() {
        std::vector<std::string> notes;
        notes.swap(listener->notes);
        return notes;
    }
};

using Notes = std::vector<std::string>;

TEST_F(SdlEventsFixture, FocusAloneNeverPausesOnlyLeavingTheScreenDoes) {
    ASSERT_TRUE(app.ok());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Take(), Notes{}) << "another window in front is no pause";
    EXPECT_FALSE(app.inBackground());

    // Minimised: focus goes, then the pause; restored: the resume, then focus.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(app.inBackground());
    EXPECT_EQ(Take(), (Notes{"focus lost", "pause"})) << "one notice for the one change";
    Window(SDL_WINDOWEVENT_SHOWN);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(app.inBackground());
    EXPECT_EQ(Take(), (Notes{"resume", "focus"}));

    // The platform's own suspend, announced twice (will and did), is one pause too.
    App(SDL_APP_WILLENTERBACKGROUND);
    App(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(Take(), (Notes{"focus lost", "pause"}));
    App(SDL_APP_WILLENTERFOREGROUND);
    App(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(Take(), (Notes{"resume", "focus"}));

    // A window shown or restored while on screen changes nothing.
    Window(SDL_WINDOWEVENT_SHOWN);
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Take(), Notes{});
}

TEST_F(SdlEventsFixture, WheelEventsArriveWithThePointerAndPreciseAmounts) {
    ASSERT_TRUE(app.ok());
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 0.25f;  // a touchpad's fraction of a notch
    e.wheel.preciseX = -0.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 200;  // from the top of the window
    Push(e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way
    Push(e);
    e.wheel.which = SDL_TOUCH_MOUSEID;  // a touch's copy: the finger events carry it
    Push(e);
    world.Tick(1.0f / 60);
    const auto& wheel = world.input().wheelEvents();
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[0].position, (Vector2{100, 960 - 200})) << "screen pixels, y up";
    EXPECT_EQ(wheel[0].amount, (Vector2{-0.5f, 0.25f}));
    EXPECT_EQ(wheel[1].amount, (Vector2{0.5f, -0.25f}));
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().wheelEvents().empty()) << "one frame's events only";
}

// Each quality level's picture scaling reaches the renderer, and its frame rate the loop.
TEST_F(SdlEventsFixture, AQualityLevelSetsTheScalingAndTheFrameRate) {
    ASSERT_TRUE(app.ok());
    QualitySettings quality;
    for (const int level : {0, 1, 2, 3}) {
        quality.SetLevel(level);
        const float rate = app.ApplyQuality(quality.current());
        EXPECT_EQ(app.renderer().smoothScaling(), level > 0) << level;
        EXPECT_EQ(rate, level == 0 ? 30 : 60) << "headless: no display rate, so 60";
    }
}

}  // namespace
}  // namespace orvane
