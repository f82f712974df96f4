/*
 * Checks the step arithmetic of the calculator: how many cycles fit into a span, which multipliers
 * are in force when a cycle completes, and what the step leaves in the save. A test sets levels,
 * abilities and boosts in a CalculatorWorld, calls the calculator, then compares the returned
 * currency and the changed records with worked numbers. Where fixed numbers would say too little,
 * the result is compared with a second computation: a twin world, the same time played in seconds,
 * or a plain loop run on a copy of the phase. Permanent steps change the world, so the order of
 * calls inside a test matters.
 */
#include "game/calculator/ProjectCalculator.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "game/calculator/CalculatorFixture.h"

namespace orvane {
namespace {

using testing::CalculatorWorld;

TEST(ProjectCalculatorTest, HelperPhaseCyclesOverAStep) {
    // fraction is the part of the running cycle still to go after the step. A step of exactly 3 s
    // pays one cycle and leaves 1, not 0: a helper starts the next cycle at once.
    struct Case {
        float step;
        double earned;
        float fraction;
    };
    // Cycle 3 s from a fresh start: 10 s completes 1 + floor(7 / 3) cycles; 1 s none.
    for (const Case& c : {Case{10, 30, 2.0f / 3}, Case{1, 0, 2.0f / 3}, Case{3, 10, 1}}) {
        CalculatorWorld w;
        w.OnlyPhaseWithHelper(1);
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarned(1, c.step, true, false, false), c.earned)
            << c.step;
        // The steps of 10 s and 1 s both end 1 s into a 3 s cycle, hence the same 2/3. The phase
        // was not started by hand, so the helper must also have set it in progress.
        EXPECT_NEAR(w.Phase(1).fractionOfCycleRemaining, c.fraction, 1e-6) << c.step;
        EXPECT_TRUE(w.Phase(1).inProgress);
    }
}

TEST(ProjectCalculatorTest, ManualPhaseRunsOneCycleEvenWhenTheSpanIsSplit) {
    for (bool split : {false, true}) {
        CalculatorWorld w;
        // Helper level 0 makes the phase manual: it stops after the cycle that is already running.
        w.OnlyPhaseWithHelper(1, 0);
        w.Balance(1).time = 4;
        w.Phase(1).inProgress = true;
        w.Phase(1).fractionOfCycleRemaining = 0.5f;
        if (split) {
            // A boost that ends after 1 s and an ability that ends after 3 s; the cycle
            // completes after 2 s, with only the ability in force.
            w.save->GetProject(1).StillActive();
            w.save->data.activeBoosts.emplace_back(0, w.now.AddSeconds(-3599), false);
            w.SetAbility(1, MultiplierType::Output, 2, 3);
        }
        // The payout takes the multipliers in force when the cycle completes. Half of a 4 s cycle
        // is left, so it ends at 2 s: the boost is gone after 1 s and the x2 ability still runs,
        // giving 20. Counting the boost as well would give 40.
        const double factor = split ? 2.0 : 1.0;
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarned(1, 10, true, false, false), 10 * factor);
        // The 8 s left after completion earn nothing, and 0 together with not in progress is the
        // resting state of a manual phase.
        EXPECT_EQ(w.Phase(1).fractionOfCycleRemaining, 0);
        EXPECT_FALSE(w.Phase(1).inProgress);
    }
}

// Only a helper may start a cycle during a step; without one, an idle phase stays idle however
// long the span is.
TEST(ProjectCalculatorTest, IdleManualPhaseEarnsNothingAndKeepsItsState) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1, 0);
    EXPECT_EQ(w.calc->GetCurrencyEarned(1, 100, true, false, false), 0);
    EXPECT_FALSE(w.Phase(1).inProgress);
    EXPECT_EQ(w.Phase(1).fractionOfCycleRemaining, 0);
}

TEST(ProjectCalculatorTest, BoostsAddUpAndLeaveWhenTheyEnd) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.Balance(1).time = 1;
    // Fixes the start of the credited span. The boosts have 3 s and 6 s left at this moment, but
    // by the clock both are over once it has moved on 9 s, so their time has to be counted from
    // here.
    w.save->GetProject(1).StillActive();
    // Boosts of x2 with 3 s left and x3 with 6 s left, over 9 s of 1-second cycles.
    w.save->data.activeBoosts.emplace_back(0, w.now.AddSeconds(-3597), false);
    w.save->data.activeBoosts.emplace_back(1, w.now.AddSeconds(-7194), false);
    w.Advance(9);
    const double earned = w.calc->GetCurrencyEarnedSinceLastActive(1, true);
    // Three cycles fall in each stretch: x5 while both boosts run (2 + 3), x3 with one left, then
    // x1, which makes 270. The cycles completing exactly at 3 s and 6 s still get the boost that
    // ends there.
    EXPECT_DOUBLE_EQ(earned, 10.0 * (3 * 5 + 3 * 3 + 3 * 1));
}

TEST(ProjectCalculatorTest, PreviewRestoresFractionsAndTimers) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.Phase(1).inProgress = true;
    // A quarter of a 3 s cycle is 0.75 s, so the 5 s preview passes completions and has changed
    // state to put back.
    w.Phase(1).fractionOfCycleRemaining = 0.25f;
    w.SetAbility(1, MultiplierType::Output, 2, 10);
    w.Phase(2).helperAbility_CooldownTimeRemaining = 50;
    EXPECT_GT(w.calc->GetCurrencyEarned(1, 5, false, false, false), 0);
    // Compared exactly, because a preview has to put back the stored values themselves; undoing
    // the step by arithmetic could leave rounding errors.
    EXPECT_EQ(w.Phase(1).fractionOfCycleRemaining, 0.25f);
    EXPECT_EQ(w.Phase(1).helperAbility_TimeRemaining, 10);
    EXPECT_EQ(w.Phase(2).helperAbility_CooldownTimeRemaining, 50);
    // A helper phase that was not running earns in the preview and is left not running.
    w.Phase(1).inProgress = false;
    w.Phase(1).fractionOfCycleRemaining = 0;
    EXPECT_GT(w.calc->GetCurrencyEarned(1, 5, false, false, false), 0);
    EXPECT_FALSE(w.Phase(1).inProgress);
    EXPECT_EQ(w.Phase(1).fractionOfCycleRemaining, 0);
}

TEST(ProjectCalculatorTest, PreviewOfAManualCycleLeavesItToPay) {
    // A manual phase just started, a 4 s cycle, previewed over 10 s as the map does.
    for (const float fraction : {1.0f, 0.5f}) {
        // Both starting fractions complete within the 10 s span, after 4 s and after 2 s, so each
        // run pays exactly one cycle.
        SCOPED_TRACE(fraction);
        CalculatorWorld w;
        w.OnlyPhaseWithHelper(1, 0);
        w.Balance(1).time = 4;
        w.Phase(1).inProgress = true;
        w.Phase(1).fractionOfCycleRemaining = fraction;
        w.save->GetProject(1).StillActive();
        w.Advance(10);
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarnedSinceLastActive(1, false), 10);
        EXPECT_TRUE(w.Phase(1).inProgress);
        EXPECT_EQ(w.Phase(1).fractionOfCycleRemaining, fraction);
        // A second preview must give the same amount; if the first had used up the cycle, this one
        // would return 0.
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarnedSinceLastActive(1, false), 10);
        // The cycle then pays once, when the earnings are banked.
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarnedSinceLastActive(1, true), 10);
        EXPECT_FALSE(w.Phase(1).inProgress);
        EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarnedSinceLastActive(1, false), 0);
    }
}

TEST(ProjectCalculatorTest, AbilityOvershootShortensTheCooldown) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.SetAbility(1, MultiplierType::Output, 2, 0.5f);
    w.Balance(1).helper.ability.cooldown = 3600;
    // The ability ends 0.5 s into the 2 s step, and the other 1.5 s already count against its
    // cooldown: 3600 - 1.5 = 3598.5. Without that carry-over, the cooldown would depend on how the
    // time is cut into steps.
    w.calc->GetCurrencyEarned(1, 2, true, false, false);
    EXPECT_EQ(w.Phase(1).helperAbility_TimeRemaining, 0);
    EXPECT_FLOAT_EQ(w.Phase(1).helperAbility_CooldownTimeRemaining, 3598.5f);
    // The cooldown then runs down and stops at 0.
    w.calc->GetCurrencyEarned(1, 4000, true, false, false);
    EXPECT_EQ(w.Phase(1).helperAbility_CooldownTimeRemaining, 0);
}

TEST(ProjectCalculatorTest, LastTappingAbilityEndingRaisesTheTutorialExit) {
    // Declared ahead of the world, so it is destroyed after it and the event never outlives its
    // registered listener.
    struct Counter : GameEventReceiver {
        int calls = 0;
        void OnEventRaised() override { ++calls; }
    } counter;
    CalculatorWorld w;
    w.calc->mainWindowTutorialExit.RegisterListener(&counter);
    w.SetAbility(2, MultiplierType::TappingMainWindow, 5, 1);
    w.SetAbility(3, MultiplierType::TappingMainWindow, 3, 2);
    // Tapping abilities of different phases add up, 5 + 3, rather than multiply.
    EXPECT_FLOAT_EQ(w.calc->GetTapMultiplier(), 8);
    w.calc->GetCurrencyEarned(1, 1.5f, true, false, false);
    EXPECT_EQ(counter.calls, 0);  // phase 3's ability still runs
    w.calc->GetCurrencyEarned(1, 1, true, false, false);
    // The first step left phase 3's ability 0.5 s, so this one ends it. The event is tied to the
    // last ability ending and is raised once.
    EXPECT_EQ(counter.calls, 1);
    // With no tapping ability the sum is 0, not a neutral 1, so callers can't use it as a plain
    // factor.
    EXPECT_EQ(w.calc->GetTapMultiplier(), 0);
}

TEST(ProjectCalculatorTest, TotalBoostMultiplier) {
    CalculatorWorld w;
    w.save->GetProject(1).StillActive();
    // 1 stands for no boost and is not an addend: one x2 boost gives 2, not 3.
    EXPECT_EQ(w.calc->GetTotalBoostMultiplier(), 1);
    w.doubleUp = true;
    EXPECT_EQ(w.calc->GetTotalBoostMultiplier(), 2);
    w.doubleUp = false;
    w.save->data.activeBoosts.emplace_back(0, w.now, false);                    // x2 running
    w.save->data.activeBoosts.emplace_back(1, w.now.AddSeconds(-8000), false);  // x3 expired
    w.save->data.activeBoosts.emplace_back(3, w.now, false);                    // speed: ignored
    w.save->data.activeBoosts.emplace_back(99, w.now, false);                   // no such kind
    EXPECT_EQ(w.calc->GetTotalBoostMultiplier(), 2);
    w.save->data.activeBoosts.emplace_back(1, w.now, false);
    // Each record counts on its own, so a running x3 adds to the x2 although an expired record of
    // the same kind is still in the list.
    EXPECT_EQ(w.calc->GetTotalBoostMultiplier(), 5);
    // The remaining time is not cut off at 0: 7200 s of duration less 8000 s gone gives -800, and
    // a caller has to treat negative values as expired.
    EXPECT_FLOAT_EQ(w.calc->TimeRemaining(w.save->data.activeBoosts[1]), -800);
}

TEST(ProjectCalculatorTest, CycleTimeAndOutputFactors) {
    CalculatorWorld w;
    auto& balance = w.Balance(2);
    // The third field makes a bonus global. Entries 0 and 1 act on phase 2 alone, while 2 and 3
    // also reach phase 4 below.
    balance.bonuses[0] = {10, 0, false, MultiplierType::Output, 2};
    balance.bonuses[1] = {25, 0, false, MultiplierType::ProductionSpeed, 2};
    balance.bonuses[2] = {50, 0, true, MultiplierType::Output, 3};
    balance.bonuses[3] = {100, 0, true, MultiplierType::ProductionSpeed, 1.5f};
    w.Balance(5).bonuses[0] = {10, 0, false, MultiplierType::Output, -4};  // ignored
    w.Phase(5).bonusesPurchased[0] = true;
    auto& phase = w.Phase(2);
    phase.level = 7;
    phase.helperLevel = 10;
    EXPECT_FLOAT_EQ(w.calc->GetTime(1, 2), 3.0f / 2.0f);  // top helper level is x2.0
    EXPECT_DOUBLE_EQ(w.calc->GetOutput(1, 2), 70);
    phase.bonusesPurchased = {true, true, true, true};
    // Speed factors multiply and divide the cycle time: 2 and 1.5 from the bonuses and 2 from the
    // helper make 6, so 3 s become 0.5 s.
    EXPECT_FLOAT_EQ(w.calc->GetTime(1, 2), 3.0f / ((2.0f * 1.5f) * 2.0f));
    EXPECT_DOUBLE_EQ(w.calc->GetOutput(1, 2), 70 * 6);
    // Global bonuses reach every phase of the project.
    w.Phase(4).level = 1;
    // Phase 4 gets just the global factors: output 10 x 3 and a time of 3 / 1.5.
    EXPECT_DOUBLE_EQ(w.calc->GetOutput(1, 4), 30);
    EXPECT_FLOAT_EQ(w.calc->GetTime(1, 4), 2);
    EXPECT_DOUBLE_EQ(w.calc->GetOutput(1, 3), 0);  // locked phase
    // Project 2 earns 2.2 times as much, rounded up.
    w.save->GetProject(2).GetPhaseSaveData(1).level = 3;
    // 2.2f is slightly above 2.2, so the product is a little over 66 and rounds up to 67. The
    // expected value uses the same float literal for that reason; 2.2 as a double could round
    // differently.
    EXPECT_DOUBLE_EQ(w.calc->GetOutput(2, 1), std::ceil(30.0 * 2.2f));
}

TEST(ProjectCalculatorTest, HelperMultipliersAndCurrencyPerSecond) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.Phase(2).level = 2;  // no helper: counts only as potential
    w.SetAbility(1, MultiplierType::Output, 3, 10);
    w.SetAbility(4, MultiplierType::Output, 2, 10, true);
    w.SetAbility(6, MultiplierType::Output, 1.5f, 0, true);  // not active
    // Phase 1's own x3 and phase 4's global x2 multiply. Phase 6's ability is global too, but has
    // no time left and adds no factor.
    EXPECT_FLOAT_EQ(w.calc->GetHelperMultiplier(1, 1, MultiplierType::Output), 6);
    EXPECT_FLOAT_EQ(w.calc->GetHelperMultiplier(1, 2, MultiplierType::Output), 2);
    EXPECT_FLOAT_EQ(w.calc->GetGlobalHelperMultiplier(1, MultiplierType::ProductionSpeed), 1);
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyPerSecond(1, false, false), std::ceil(10.0 / 3));
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyPerSecond(1, true, false), 20);
    // Potential income adds phase 2 as if it had a helper: level 2 gives 20 per cycle, x2 from the
    // global ability, over 3 s. The sum of 33.3 is rounded up to 34.
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyPerSecond(1, true, true), std::ceil(20 + 40.0 / 3));
    w.doubleUp = true;
    // The doubling applies even with helper multipliers left out: 10 x 2 / 3, rounded up to 7.
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyPerSecond(1, false, false), std::ceil(20.0 / 3));
    // One 3 s cycle with every factor makes 120. Phase 2 has no helper and is not running, so its
    // potential does not turn into earnings.
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarned(1, 3, true, false, false), 10 * 3 * 2 * 2);
}

TEST(ProjectCalculatorTest, GlobalTimersOnlyWhenAsked) {
    CalculatorWorld w;
    w.save->data.activeDisaster = DisasterSaveData(42, 100);
    w.save->data.timeRemainingBeforeDisastersRepopulate = 30;
    w.calc->GetCurrencyEarned(1, 50, true, false, false);
    EXPECT_EQ(w.save->data.activeDisaster->timeRemaining, 100);
    w.calc->GetCurrencyEarned(1, 50, true, true, false);
    EXPECT_EQ(w.save->data.activeDisaster->timeRemaining, 50);
    // The 50 s step is longer than the 30 s wait, which stops at 0 instead of going negative.
    EXPECT_EQ(w.save->data.timeRemainingBeforeDisastersRepopulate, 0);
    w.calc->GetCurrencyEarned(1, 80, true, true, false);
    EXPECT_EQ(w.save->data.activeDisaster->timeRemaining, 0);
}

TEST(ProjectCalculatorTest, TimeSkipPaysEveryPurchasedProjectAndRunsDisasterTimersOnce) {
    CalculatorWorld w;
    // The expected sum is taken in a second world set up the same way, because a permanent step
    // moves timers and cycles and would spoil the first one for the skip.
    CalculatorWorld twin;
    for (CalculatorWorld* world : {&w, &twin}) {
        world->OnlyPhaseWithHelper(1);
        ProjectSaveData& second = world->save->GetProject(2);
        second.isPurchased = true;
        second.GetPhaseSaveData(1).level = 1;
        second.GetPhaseSaveData(1).helperLevel = 1;
    }
    const double one = twin.calc->GetCurrencyEarnedAndReduceTimers(1, 86400, false);
    const double two = twin.calc->GetCurrencyEarnedAndReduceTimers(2, 86400, false);
    // Both projects must earn something, or the comparison below would pass even if the skip left
    // one out.
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);

    w.save->data.activeDisaster = DisasterSaveData(42, 2 * 86400.0f);
    w.save->data.timeRemainingBeforeDisastersRepopulate = 3600;
    EXPECT_DOUBLE_EQ(w.calc->GetCurrencyEarnedOverSkip(86400), one + two);
    // A day skipped is a day off a two-day mission, not two days.
    EXPECT_EQ(w.save->data.activeDisaster->timeRemaining, 86400.0f);
    EXPECT_EQ(w.save->data.timeRemainingBeforeDisastersRepopulate, 0);
}

TEST(ProjectCalculatorTest, BackwardsSpanEarnsNothingAndKeepsTimers) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.SetAbility(1, MultiplierType::Output, 2, 5);
    // Subtracting a negative span would lengthen the ability from 5 s to 105 s, so a clock set
    // back must change nothing.
    EXPECT_EQ(w.calc->GetCurrencyEarned(1, -100, true, true, false), 0);
    EXPECT_EQ(w.Phase(1).helperAbility_TimeRemaining, 5);
    // Comparisons with NaN are false, so a test such as timeDelta <= 0 alone would let it through
    // into the timers and the total.
    EXPECT_EQ(w.calc->GetCurrencyEarned(1, NAN, true, true, false), 0);
}

// An ability that ends inside a frame: the phase still advances by the whole frame, at
// the ability's speed for its part and at the normal speed for the rest.
TEST(ProjectCalculatorTest, FrameInWhichASpeedAbilityEnds) {
    CalculatorWorld w;
    w.OnlyPhaseWithHelper(1);
    w.Balance(1).time = 10;
    w.Phase(1).inProgress = true;
    w.Phase(1).fractionOfCycleRemaining = 1;
    w.SetAbility(1, MultiplierType::ProductionSpeed, 2, 0.5f);
    w.calc->GetCurrencyEarned(1, 1, true, false, false);
    // Half a second at the 5 s cycle uses 0.1 and half a second at the normal 10 s uses 0.05,
    // leaving 0.85.
    EXPECT_NEAR(w.Phase(1).fractionOfCycleRemaining, 1 - 0.5 / 5 - 0.5 / 10, 1e-6);
}

// Earnings of an absence credited in one step equal those of the same time played
// second by second: boosts of 1 h, 2 h and 3 h over ten hours count 1 h, 2 h and 3 h.
TEST(ProjectCalculatorTest, OfflineStepEqualsTheSameTimePlayed) {
    auto run = [](bool oneStep) {
        // Each run needs a fresh world, since crediting time changes phases and ability timers for
        // good.
        CalculatorWorld w;
        w.OnlyPhaseWithHelper(1);
        w.Phase(3).level = 4;
        w.Phase(3).helperLevel = 3;
        w.Balance(3).time = 7;
        w.SetAbility(3, MultiplierType::ProductionSpeed, 2, 600);
        w.save->GetProject(1).StillActive();
        for (int kind : {0, 1, 2}) {
            w.save->data.activeBoosts.emplace_back(kind, w.now, false);
        }
        const int seconds = 10 * 3600;
        double total = 0;
        if (oneStep) {
            w.Advance(seconds);
            total = w.calc->GetCurrencyEarnedSinceLastActive(1, true);
        } else {
            for (int i = 0; i < seconds; ++i) {
                w.Advance(1);
                // The totals can agree only if each call credits just the second since the one
                // before it.
                total += w.calc->GetCurrencyEarnedSinceLastActive(1, true);
            }
        }
        return total;
    };
    const double online = run(false);
    const double offline = run(true);
    // The tolerance is relative: rounding over 36000 small steps can move a cycle to the other
    // side of a boost's end.
    EXPECT_NEAR(offline / online, 1.0, 2e-4);
    // Phase 1 alone: 12000 cycles of 10; x(2+3+4) for 1 h, x(3+4) for 1 h, x4 for 1 h.
    const double phase1 = 10.0 * 1200 * (9 + 7 + 4 + 7);
    EXPECT_GT(offline, phase1);
}

// The original single-pass loop for frame-sized steps, in which every multiplier lasts
// the whole step: the segment algorithm must agree with it to the last bit.
double ReferenceFrameStep(PhaseSaveData& phase, float cycleTime, double out, float dt,
                          const std::vector<Mult>& list) {
    float speed = 1, outF = 1, boostF = 1;
    for (const Mult& e : list) {
        if (e.type == MultiplierType::ProductionSpeed) {
            speed *= e.amount;
        } else if (e.type == MultiplierType::Output && !e.isBoost) {
            outF *= e.amount;
        } else if (e.isBoost) {
            // The first boost replaces the neutral 1 and later ones are added, so 3 and 2 make 5,
            // not 6.
            boostF = boostF == 1 ? e.amount : boostF + e.amount;
        }
    }
    const float f = phase.fractionOfCycleRemaining;
    const float c = cycleTime / speed;
    // Time left over once the running cycle completes; negative if the step ends before that.
    const float t = dt - c * f;
    double k = 0;
    if (t >= 0) {
        if (phase.helperLevel < 1) {
            phase.fractionOfCycleRemaining = 0;
            phase.inProgress = false;
            k = 1;
        } else {
            // The + 1 is the cycle already running. With c = 2, f = 0.25 and dt = 5, t is 4.5: two
            // more full cycles make k = 3, and the 0.5 s left leaves a fraction of 0.75.
            k = std::floor(t / c) + 1;
            phase.fractionOfCycleRemaining = 1 - std::fmod(t, c) / c;
        }
    } else {
        phase.fractionOfCycleRemaining = f - dt / c;
    }
    // The grouping is deliberate: floating-point products depend on their order, and the caller
    // compares exactly.
    return ((out * k) * outF) * boostF;
}

TEST(ProjectCalculatorTest, FrameStepsMatchTheSinglePassLoop) {
    // A fixed seed repeats the same trials on each run, so a reported trial number can be run
    // again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int trial = 0; trial < 2000; ++trial) {
        CalculatorWorld w;
        w.OnlyPhaseWithHelper(1, trial % 3 == 0 ? 0 : 1 + trial % 10);
        w.Phase(1).inProgress = true;
        w.Phase(1).fractionOfCycleRemaining = unit(rng);
        w.Balance(1).time = 0.2f + 5 * unit(rng);
        // Odd trials use a 60 Hz frame, which seldom completes a cycle; even ones use 0.5 to 4.5
        // s, which may complete several. The abilities' 1000 s outlast both, so no multiplier ends
        // inside a step.
        const float dt = trial % 2 ? 1.0f / 60 : 0.5f + 4 * unit(rng);
        w.SetAbility(1, trial % 4 ? MultiplierType::ProductionSpeed : MultiplierType::Output,
                     1 + 3 * unit(rng), 1000);
        w.SetAbility(2, MultiplierType::ProductionSpeed, 1 + unit(rng), 1000, true);
        // Started before the step and never credited: both boosts last the whole step.
        w.save->data.activeBoosts.emplace_back(0, w.now.AddSeconds(-10), false);
        w.save->data.activeBoosts.emplace_back(1, w.now.AddSeconds(-10), false);

        // Copied before the calculator's step, so that both computations start from the same phase
        // state.
        PhaseSaveData expected = w.Phase(1);
        const auto& own = w.Balance(1).helper.ability;
        const std::vector<Mult> list{
            {dt, w.Balance(2).helper.ability.multiplier, MultiplierType::ProductionSpeed, false},
            {dt, 3, MultiplierType::Output, true},
            {dt, 2, MultiplierType::Output, true},
            {dt, own.multiplier, own.multiplierType, false},
        };
        const double want =
            ReferenceFrameStep(expected, w.calc->GetTime(1, 1), w.calc->GetOutput(1, 1), dt, list);
        const double got = w.calc->GetCurrencyEarned(1, dt, true, false, false);
        // Exact equality is intended here; a tolerance would hide a changed order of operations.
        ASSERT_EQ(got, want) << "trial " << trial;
        ASSERT_EQ(w.Phase(1).fractionOfCycleRemaining, expected.fractionOfCycleRemaining)
            << "trial " << trial;
        ASSERT_EQ(w.Phase(1).inProgress, expected.inProgress);
    }
}

TEST(ProjectCalculatorTest, DamagedSaveDoesNotReadPastItsLists) {
    CalculatorWorld w;
    w.save->GetProject(1).phases.resize(3);
    w.Phase(2).level = 1;
    w.Phase(2).helperLevel = 99;  // beyond the helper's levels
    // Level 99 is treated as the top level, x2.0, so the 3 s cycle takes 1.5 s.
    EXPECT_FLOAT_EQ(w.calc->GetTime(1, 2), 1.5f);
    // Earnings and income go through the project's phases and must stop at the three the save
    // still holds, even where the balance has more.
    EXPECT_GT(w.calc->GetCurrencyEarned(1, 10, true, true, false), 0);
    EXPECT_GT(w.calc->GetCurrencyPerSecond(1, true, true), 0);
}

}  // namespace
}  // namespace orvane
