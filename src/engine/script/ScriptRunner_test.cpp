/*
 * Runs scripts against a small world with a counter screen and checks the count, the frames spent,
 * the recorded failures and the input that arrived. Frame totals are exact, because these runners
 * have no frame hook and tick the world themselves, 1/60 second at a time. The FrameLoop tests use
 * a ManualClock instead of real time, so they can measure how long each frame waited without
 * waiting themselves.
 */
#include "engine/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace orvane {
namespace {

// A counter screen: tapping the button raises the number on the label.
class Counter : public Component {
    ORVANE_COMPONENT(Counter, Component)
public:
    Ref<Button> button_Add;
    Ref<TextLabel> text_Count;
    int count = 0;

protected:
    void OnShow() override {
        onAdd_ = button_Add->onClick.Connect([this] {
            ++count;
            text_Count->SetText(std::to_string(count));
        });
    }
    void OnHide() override { onAdd_.Reset(); }

private:
    ScopedConnection onAdd_;
};

struct ScriptFixture : ::testing::Test {
    World world;
    UiSystem ui{world};
    Counter* counter = nullptr;
    ScriptFixture() {
        SceneObject* root = world.CreateObject("Canvas");
        root->layout().Stretch();
        SceneObject* label = world.CreateObject("text_Count", root);
        label->layout().Place({0.5f, 0.5f}, {0, 300}, {400, 100});
        TextLabel* text = label->AddComponent<TextLabel>();
        text->SetText("0");
        SceneObject* add = world.CreateObject("button_Add", root);
        add->layout().Place({0.5f, 0.5f}, {0, 0}, {300, 150});
        add->AddComponent<Image>();
        Button* button = add->AddComponent<Button>();
        SceneObject* screen = world.CreateObject("Counter", root);
        // OnShow dereferences button_Add, so the object stays inactive until the component has
        // both its refs; activating it last is what connects the button.
        screen->SetActive(false);
        counter = screen->AddComponent<Counter>();
        counter->button_Add = MakeRef(button);
        counter->text_Count = MakeRef(text);
        screen->SetActive(true);
    }
};

TEST_F(ScriptFixture, TapsByPathAndPointAndChecksTexts) {
    // Two of the three taps hit, so the label must read 2. Canvas/nothing names no object, which
    // counts as hidden, and the line after quit would fail if it were reached.
    ScriptRunner runner(world, {});
    runner.Load(
        "# two taps, one on the object and one on its point\n"
        "tap Canvas/button_Add\n"
        "tap-at 540 960\n"
        "tap-at 100 100   # misses\n"
        "expect-text Canvas/text_Count 2\n"
        "expect-visible Canvas/button_Add\n"
        "expect-hidden Canvas/nothing\n"
        "seconds 0.5\n"
        "quit\n"
        "expect-text Canvas/text_Count never reached\n");
    LogCapture log;
    EXPECT_TRUE(runner.Run()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(counter->count, 2);
    // Each tap takes two frames, the miss included, and 0.5 seconds at 1/60 is 30 more: 36 in all.
    // The checks and quit spend none.
    EXPECT_EQ(world.time().frameCount, 3u * 2u + 30u);
    EXPECT_TRUE(log.Errors().empty());
}

// Shows its target after a number of frames, as a thing that comes at a random time would.
class ShowLater : public Component {
    ORVANE_COMPONENT(ShowLater, Component)
public:
    SceneObject* target = nullptr;
    int frames = 0;

protected:
    void OnFrame() override {
        // Fires once: starting from 45, the target shows on the 45th call, and later calls carry
        // the counter on below zero.
        if (--frames == 0) {
            target->SetActive(true);
        }
    }
};

TEST_F(ScriptFixture, WaitVisibleWaitsForWhatComesLaterAndGivesUpAtItsLimit) {
    SceneObject* late = world.CreateObject("Late", world.Find("Canvas"));
    late->SetActive(false);
    auto* shower = world.CreateObject("Shower")->AddComponent<ShowLater>();
    shower->target = late;
    shower->frames = 45;
    ScriptRunner early(world, {});
    // 0.5 seconds allows 30 frames, so this run gives up with 15 still left on the counter.
    early.Load("wait-visible 0.5 Canvas/Late\n");
    EXPECT_FALSE(early.Run());
    ASSERT_EQ(early.failures().size(), 1u);
    EXPECT_EQ(early.failures()[0], "script line 1: Canvas/Late did not show within 0.5 seconds");
    // A new runner is needed, since one with a recorded failure refuses to run; the world carries
    // on from where the first left it.
    ScriptRunner runner(world, {});
    runner.Load("wait-visible 2 Canvas/Late\nexpect-visible Canvas/Late\n");
    EXPECT_TRUE(runner.Run()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    // It stops on the frame the object shows.
    EXPECT_EQ(world.time().frameCount, 45u);
}

TEST_F(ScriptFixture, FirstFailingStepStopsWithItsLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"frames 1\nexpect-text Canvas/text_Count 5\ntap Canvas/button_Add\n",
         "script line 2: Canvas/text_Count shows \"0\", expected \"5\""},
        {"tap Canvas/missing\n", "script line 1: no object Canvas/missing"},
        {"jump 3\n", "script line 1: unknown step 'jump'"},
        {"frames many\n", "script line 1: frames needs a count"},
        {"screenshot out.png\n", "script line 1: screenshots need a renderer"},
        {"expect-hidden Canvas/button_Add\n", "script line 1: Canvas/button_Add is visible"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ScriptRunner runner(world, {});
        runner.Load(c.script);
        EXPECT_FALSE(runner.Run()) << c.script;
        ASSERT_EQ(runner.failures().size(), 1u) << c.script;
        EXPECT_EQ(runner.failures()[0], c.failure);
        EXPECT_EQ(counter->count, 0);
    }
    // No line was loaded, yet Run must fail, because LoadFile recorded its own failure; an empty
    // script alone would pass.
    ScriptRunner missing(world, {});
    LogCapture log;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/script.txt"));
    EXPECT_FALSE(missing.Run());
}

// The clock step hands its span to the program's handler, in seconds; the engine itself
// knows nothing of what the clock means.
TEST_F(ScriptFixture, ClockStepMovesTheProgramsClockThroughItsHandler) {
    std::vector<double> moved;
    ScriptRunner::Hooks hooks;
    // Exact comparison works below because the spans are whole numbers that a double holds: 3600 +
    // 30 * 60 and 1.5 * 3600 both give 5400.
    hooks.clock = [&](double seconds, std::string&) {
        moved.push_back(seconds);
        return true;
    };
    ScriptRunner runner(world, hooks);
    runner.Load(
        "clock +90s\nclock +15m\nclock +3h  # a long boost\nclock +2d\nclock +1h30m\n"
        "clock +1.5h\n");
    LogCapture log;
    EXPECT_TRUE(runner.Run()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_EQ(moved, (std::vector<double>{90, 900, 10800, 172800, 5400, 5400}));
    EXPECT_EQ(world.time().frameCount, 0u) << "moving the clock runs no frame";

    const std::string needs =
        "script line 1: clock needs a forward duration such as +90s, +3h or +1h30m";
    struct Case {
        const char* script;
        std::string failure;
    };
    // The first five fail in parsing: no plus sign, a minus sign, no unit, an unknown unit and a
    // zero total. The last is well formed and reaches the handler, whose reason ends the message.
    const Case cases[] = {
        {"clock 3h\n", needs},  {"clock -3h\n", needs},
        {"clock +3\n", needs},  {"clock +3w\n", needs},
        {"clock +0s\n", needs}, {"clock +3h\n", "script line 1: clock +3h: no project screen"},
    };
    // Runners take their hooks by value, so this affects only those constructed from here on.
    hooks.clock = [](double, std::string& why) {
        why = "no project screen";
        return false;
    };
    for (const auto& c : cases) {
        LogCapture quiet;
        ScriptRunner failing(world, hooks);
        failing.Load(c.script);
        EXPECT_FALSE(failing.Run()) << c.script;
        ASSERT_EQ(failing.failures().size(), 1u) << c.script;
        EXPECT_EQ(failing.failures()[0], c.failure);
    }
    LogCapture quiet;
    ScriptRunner without(world, {});
    without.Load("clock +1h\n");
    EXPECT_FALSE(without.Run());
    ASSERT_EQ(without.failures().size(), 1u);
    EXPECT_EQ(without.failures()[0],
              "script line 1: clock needs a program that can move its clock");
}

// Keys and the wheel arrive as the desktop sends them, one frame each.
TEST_F(ScriptFixture, KeyAndWheelStepsQueueInputForOneFrame) {
    int escapes = 0, backs = 0, wheels = 0;
    Vector2 wheelAt;
    // Samples the input inside each frame, since the whole script has run before the test gets
    // control back. Declared after the variables it captures by reference, so it is destroyed
    // before them.
    ScopedConnection seen = world.inputApplied.Connect([&] {
        escapes += world.input().KeyPressed(Key::Escape) ? 1 : 0;
        backs += world.input().KeyPressed(Key::Back) ? 1 : 0;
        for (const WheelEvent& e : world.input().wheelEvents()) {
            ++wheels;
            wheelAt = world.ScreenToWorld(e.position);
            EXPECT_EQ(e.amount, (Vector2{0, -2}));
        }
    });
    ScriptRunner runner(world, {});
    runner.Load("key escape\nkey back\nwheel 540 300 -2\n");
    LogCapture log;
    EXPECT_TRUE(runner.Run()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(backs, 2) << "Escape is also the back action";
    EXPECT_EQ(wheels, 1);
    EXPECT_NEAR(wheelAt.x, 540, 1e-3);
    EXPECT_NEAR(wheelAt.y, 300, 1e-3);
    EXPECT_EQ(world.time().frameCount, 3u);
    ScriptRunner wrong(world, {});
    wrong.Load("key tab\n");
    EXPECT_FALSE(wrong.Run());
    ASSERT_EQ(wrong.failures().size(), 1u);
    EXPECT_EQ(wrong.failures()[0], "script line 1: key needs escape, back, space or enter");
}

TEST(FrameLoop, CapsTheRateFromTheInjectedClockAndClampsLongGaps) {
    World world;
    ManualClock clock;
    FrameLoop loop(world, clock);
    loop.targetFrameRate = 50;
    // At 50 frames a second each frame is due 0.02 seconds after the last. The loop's waiting is
    // what moves the clock, so ten frames put it at 0.2.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(loop.RunFrame(), 0.02, 1e-6);
    }
    EXPECT_NEAR(clock.Now(), 0.2, 1e-9);
    EXPECT_NEAR(world.time().time, 0.2, 1e-5);
    // The app was away for a minute: one frame covers at most maxFrameTime.
    clock.Advance(60);
    EXPECT_FLOAT_EQ(loop.RunFrame(), world.maxFrameTime);
    EXPECT_NEAR(loop.RunFrame(), 0.02, 1e-6) << "no burst of catch-up frames";
    loop.fixedDeltaTime = 0.1f;
    EXPECT_FLOAT_EQ(loop.RunFrame(), 0.1f);
    // Ten paced frames, the clamped one, the one after it and the fixed one.
    EXPECT_EQ(world.time().frameCount, 13u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A still screen falls to the idle rate after the quiet frames; input wakes it at once (but
// never faster than the cap) and a frame that changes the screen brings the full rate back.
TEST(FrameLoop, FallsIdleOnAStillScreenAndWakesOnInputOrChange) {
    World world;
    ManualClock clock;
    FrameLoop loop(world, clock);
    loop.targetFrameRate = 60;
    loop.idleFrameRate = 20;
    loop.framesBeforeIdle = 3;
    double inputAt = -1;  // when the next input arrives, by the clock
    int waits = 0;
    // Moves the clock to the input if that comes before the deadline, otherwise to the deadline.
    // The input is used up either way, so it has to be set just before the frame it should wake.
    loop.waitForInput = [&](double until) {
        ++waits;
        clock.SleepUntil(inputAt >= 0 && inputAt < until ? inputAt : until);
        inputAt = -1;
    };
    // idle() is still false ahead of each report, so the rate drops only once the third unchanged
    // frame has been reported.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(loop.RunFrame(), 1.0 / 60, 1e-6) << i;
        EXPECT_FALSE(loop.idle());
        loop.ReportFrame(false);
    }
    EXPECT_TRUE(loop.idle());
    EXPECT_NEAR(loop.RunFrame(), 1.0 / 20, 1e-6) << "idle: the slow rate";
    EXPECT_EQ(waits, 1) << "waiting on input, not sleeping";
    loop.ReportFrame(false);
    // A press 30 ms into the wait runs the frame then.
    inputAt = clock.Now() + 0.03;
    // 0.03 lies between the cap's slot at about 0.0167 and the idle deadline at 0.05, so the input
    // itself decides when the frame runs.
    EXPECT_NEAR(loop.RunFrame(), 0.03, 1e-6);
    loop.ReportFrame(true);
    EXPECT_FALSE(loop.idle());
    EXPECT_NEAR(loop.RunFrame(), 1.0 / 60, 1e-6) << "awake: the cap again";
    EXPECT_EQ(waits, 2);
    // Input just after a frame still waits for the cap's slot.
    for (int i = 0; i < 3; ++i) {
        loop.RunFrame();
        loop.ReportFrame(false);
    }
    // The three still frames above made the loop idle again. Input after 1 ms comes before the
    // cap's slot at about 16.7 ms, so the frame is held until that slot.
    inputAt = clock.Now() + 0.001;
    EXPECT_NEAR(loop.RunFrame(), 1.0 / 60, 1e-6);
    loop.idleFrameRate = 0;
    EXPECT_FALSE(loop.idle()) << "without an idle rate the loop never idles";
}

}  // namespace
}  // namespace orvane
