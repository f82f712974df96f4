/*
 * Checks GetPhaseFigures against the calculator it draws its factors from, so a change to one that
 * the other does not follow shows up here. Every test builds a CalculatorWorld, edits its balance
 * and save directly and then reads the figures of phase 1 in project 1. Earnings are measured with
 * the timer flags of GetCurrencyEarned off, which puts the cycle state back afterwards, so several
 * spans can be tried from the same starting point.
 */
#include "game/calculator/PhaseFigures.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/calculator/CalculatorFixture.h"

namespace orvane {
namespace {

using testing::CalculatorWorld;

// The figures must agree with what the calculator pays: nothing until the time left has run,
// one cycle's pay just after it, and the income per second over a long span of cycles.
TEST(PhaseFiguresTest, AgreeWithTheEarningsOfTheCalculator) {
    struct Case {
        std::string name;
        std::function<void(CalculatorWorld&)> setUp;
        bool running;
        float timeLeft;
        double perCycle;  // what one completed cycle pays with every factor in force
    };
    const Case cases[] = {
        {"running helper phase, half a cycle to go",
         [](CalculatorWorld& w) {
             w.OnlyPhaseWithHelper(1);
             w.Phase(1).inProgress = true;
             // Half of the 3 second cycle is left, hence 1.5 seconds to go.
             w.Phase(1).fractionOfCycleRemaining = 0.5f;
         },
         true, 1.5f, 10},
        {"helper phase before its first cycle",
         [](CalculatorWorld& w) { w.OnlyPhaseWithHelper(1); }, true, 3, 10},
        {"manual phase tapped, a quarter to go",
         [](CalculatorWorld& w) {
             // Helper level 0 makes this a manual phase, which pays for the tapped cycle and then
             // stops.
             w.OnlyPhaseWithHelper(1, 0);
             w.Phase(1).inProgress = true;
             w.Phase(1).fractionOfCycleRemaining = 0.25f;
         },
         true, 0.75f, 10},
        {"boosted: output boost 2 and 3, output ability 2, speed ability 5, DoubleUp",
         [](CalculatorWorld& w) {
             w.OnlyPhaseWithHelper(1);
             w.Phase(1).inProgress = true;
             w.Phase(1).fractionOfCycleRemaining = 0.5f;
             // Started a little while ago, as the heartbeat steps from the last frame.
             w.save->GetProject(1).StillActive();
             // These boosts last 3600 and 7200 seconds, so both outlive the longest span measured
             // below, about 240 seconds.
             w.save->data.activeBoosts.emplace_back(0, w.now.AddSeconds(-10), false);
             w.save->data.activeBoosts.emplace_back(1, w.now.AddSeconds(-10), false);
             w.SetAbility(1, MultiplierType::Output, 2, 5000);
             // A global ability on phase 2 speeds up phase 1 as well: 3 / 5 gives a cycle of 0.6
             // seconds, and half of it is 0.3.
             w.SetAbility(2, MultiplierType::ProductionSpeed, 5, 5000, true);
             w.Phase(2).level = 0;
             w.doubleUp = true;
         },
         true, 0.3f, 10 * 2 * 5 * 2},
        {"levels and a bought speed bonus",
         [](CalculatorWorld& w) {
             w.OnlyPhaseWithHelper(1, 2);
             // Helper level 2 picks the second factor, 2. With the bonus factor 3 below, the cycle
             // is 3 / (3 * 2) = 0.5 seconds.
             w.Balance(1).helper.multipliers = {1, 2, 4};
             w.Phase(1).level = 7;
             w.Balance(1).bonuses[0] = {5, 0, false, MultiplierType::ProductionSpeed, 3};
             w.Phase(1).bonusesPurchased[0] = true;
             w.Phase(1).inProgress = true;
             w.Phase(1).fractionOfCycleRemaining = 1;
         },
         true, 0.5f, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case, because setUp changes the balance as well as the save.
        CalculatorWorld w;
        c.setUp(w);
        const PhaseFigures f = GetPhaseFigures(*w.calc, 1, 1);
        EXPECT_EQ(f.running, c.running);
        EXPECT_NEAR(f.timeLeft, c.timeLeft, 1e-4);
        // One percent of a cycle on either side of the payout keeps float rounding from deciding
        // whether the cycle has ended.
        const float margin = f.cycleTime * 0.01f;
        EXPECT_EQ(w.calc->GetCurrencyEarned(1, f.timeLeft - margin, false, false, false), 0);
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarned(1, f.timeLeft + margin, false, false, false),
                         c.perCycle);
        if (w.Phase(1).helperLevel >= 1) {
            // Over many cycles the pay is the income per second, give or take one cycle.
            const float span = f.cycleTime * 400 + f.timeLeft;
            // In the first case the span of 1201.5 seconds holds 401 payouts, 4010 in all, against
            // 10 / 3 * 1201.5 = 4005 from the income per second.
            const double earned = w.calc->GetCurrencyEarned(1, span, false, false, false);
            EXPECT_NEAR(earned, f.incomePerSecond * span, c.perCycle);
        } else {
            // A manual phase pays once however long the span is, so its rate is checked over a
            // single cycle.
            EXPECT_NEAR(f.incomePerSecond * f.cycleTime, c.perCycle, 1e-9);
        }
    }
}

TEST(PhaseFiguresTest, IdleManualPhaseShowsAWholeCycleAndEarnsNothing) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1, 0);
    // The ability halves the cycle from 3 to 1.5 seconds even while the phase is idle.
    w.SetAbility(1, MultiplierType::ProductionSpeed, 2, 100);
    const PhaseFigures f = GetPhaseFigures(*w.calc, 1, 1);
    EXPECT_FALSE(f.running);
    EXPECT_FLOAT_EQ(f.timeLeft, 1.5f);
    EXPECT_FLOAT_EQ(f.cycleTime, 1.5f);
    EXPECT_EQ(w.calc->GetCurrencyEarned(1, 100, false, false, false), 0);
    // What it pays per second once tapped.
    EXPECT_NEAR(f.incomePerSecond, 10 / 1.5, 1e-6);
}

TEST(PhaseFiguresTest, LevelsToTheNextBonus) {
    struct Case {
        int32_t level;
        int32_t toGo;
    };
    // A bonus level that equals the phase's level counts as reached: at level 10 the next one is
    // 25, so 15 are to go.
    for (const Case c :
         {Case{1, 9}, Case{10, 15}, Case{12, 13}, Case{99, 1}, Case{100, -1}, Case{250, -1}}) {
        CalculatorWorld w;
        for (int j = 0; j < 4; ++j) {
            w.Balance(1).bonuses[static_cast<size_t>(j)].level = std::array{10, 25, 50, 100}[j];
        }
        w.Phase(1).level = c.level;
        EXPECT_EQ(GetPhaseFigures(*w.calc, 1, 1).levelsToNextBonus, c.toGo) << c.level;
    }
}

}  // namespace
}  // namespace orvane
