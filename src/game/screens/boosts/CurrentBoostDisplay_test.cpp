/*
 * Tests the badge's component on a hand-made holder and labels, without the authored look. The
 * calculator world supplies the save, the clock and the DoubleUp switch. A test starts boosts,
 * lets time pass through Pass, and then reads whether the display is active and what the labels
 * say.
 */
#include "game/screens/boosts/CurrentBoostDisplay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/calculator/CalculatorFixture.h"
#include "game/context/ContextFixture.h"
#include "game/data/MyUtils.h"

namespace orvane {
namespace {

// The badge over the calculator test world: kinds 0..2 are output boosts of 1, 2 and 3
// hours (x2, x3, x4), kind 3 a one-hour speed boost.
class CurrentBoostDisplayTest : public ::testing::Test {
protected:
    CurrentBoostDisplayTest() {
        calc.save->GetCurrentProject().StillActive();
        SceneObject* holder = world.CreateObject("CurrentBoostDisplay");
        // Inactive while the component is added and wired, so that it becomes active with its
        // references set.
        holder->SetActive(false);
        display = world.CreateObject("display", holder);
        context = std::make_unique<TestContext>(world, *calc.save, *calc.calc);
        badge = holder->AddComponent<CurrentBoostDisplay>(*context);
        badge->display = MakeRef(display);
        badge->text_Multiplier =
            MakeRef(world.CreateObject("m", display)->AddComponent<TextLabel>());
        badge->text_TimeRemaining =
            MakeRef(world.CreateObject("t", display)->AddComponent<TextLabel>());
        holder->SetActive(true);
    }
    // Time moves first and the tick comes last, so OnFrame works from the new time and the labels
    // can be read straight after.
    void Pass(double seconds) {
        calc.Advance(seconds);
        calc.save->GetCurrentProject().StillActive();
        world.Tick(1.0f / 60.0f);
    }

    testing::CalculatorWorld calc;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    SceneObject* display = nullptr;
    CurrentBoostDisplay* badge = nullptr;
};

TEST_F(CurrentBoostDisplayTest, ShowsTheTotalFactorAndTheShortestTimeLeft) {
    struct Case {
        std::vector<int32_t> kinds;
        bool doubleUp;
        bool shown;
        std::string multiplier;
        float timeLeft;  // after 60 s; 0 for "∞"
    };
    // Factors add up and DoubleUp then doubles the sum: kind 0 twice gives 2 + 2 = 4, and 8 with
    // DoubleUp; kinds 2 and 1 give 4 + 3 = 7. The time is the shortest length less the 60 seconds
    // passed, so 7200 - 60 = 7140 for kind 1.
    const std::vector<Case> cases = {
        {{}, false, false, "", 0},
        {{3}, false, false, "", 0},  // a speed boost runs, but no factor is in force
        {{0}, false, true, "x2", 3540},
        {{0, 0}, false, true, "x4", 3540},
        {{0, 0}, true, true, "x8", 3540},
        {{2, 1}, false, true, "x7", 7140},
        {{}, true, true, "x2", 0},
        {{3, 1}, false, true, "x3", 3540},  // the speed boost's time counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kinds) + (c.doubleUp ? " with DoubleUp" : ""));
        // The cases share one save, so boosts left from the case before would add to this one's
        // factor.
        calc.save->data.activeBoosts.clear();
        calc.doubleUp = c.doubleUp;
        for (int32_t kind : c.kinds) {
            calc.save->StartBoost(kind, 0, false);
        }
        Pass(60);
        EXPECT_EQ(display->active(), c.shown);
        if (c.shown) {
            EXPECT_EQ(badge->text_Multiplier->text(), c.multiplier);
            EXPECT_EQ(badge->text_TimeRemaining->text(),
                      c.timeLeft == 0 ? "∞" : MyUtils::SecondsToTime(c.timeLeft));
        }
    }
}

TEST_F(CurrentBoostDisplayTest, HidesWhenTheLastBoostEnds) {
    calc.save->StartBoost(0, 0, false);
    // Kind 0 lasts 3600 seconds: after 3599 one second is left, and after 3601 it is over.
    Pass(3599);
    EXPECT_TRUE(display->active());
    Pass(2);
    EXPECT_FALSE(display->active());
    EXPECT_EQ(badge->LowestTimeRemaining(), CurrentBoostDisplay::kNoEnd);
}

}  // namespace
}  // namespace orvane
