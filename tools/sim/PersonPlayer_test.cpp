/*
 * Runs the simulated person on the balance from the source tree and checks what the run returns:
 * the pace and place of the taps, the split of time into play and absence, repeatability by seed,
 * and the pacing milestones. The simulation tests share one balance, loaded on first use, and
 * write their timelines to string streams, for comparison or for failure messages. The last test
 * runs no player. It calls CreditAbsence on a save built by hand, so the expected amount can be
 * worked out exactly.
 */
#include "tools/sim/PersonPlayer.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "game/calculator/ProjectCalculator.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PlayerSaveData.h"

namespace orvane::sim {
namespace {

const GameBalance& Balance() {
    // The lambda runs once, on the first call, and later calls get the same object. EXPECT is used
    // because ASSERT needs a function returning void, so after a failed load the tests still go on
    // with whatever was loaded.
    static const GameBalance balance = [] {
        GameBalance loaded;
        EXPECT_FALSE(LoadBalance(ORVANE_SOURCE_DIR "/assets/data", loaded));
        return loaded;
    }();
    return balance;
}

TEST(PersonPlayerTest, KeepsToAHandsPaceTheWindowAndTheClock) {
    struct Case {
        uint64_t seed;
        double tapsPerSecond;
        int32_t visibleCards;
    };
    for (const Case& c : {Case{1, 4, 2}, Case{7, 4, 2}, Case{42, 2, 3}, Case{3, 3, 1}}) {
        SCOPED_TRACE(c.seed);
        PersonOptions options;
        options.seed = c.seed;
        options.hours = 3;
        options.sessionMinutes = 12;
        options.breakMinutes = 25;
        options.awakeHours = 2;
        options.nightHours = 0.5;
        options.tapsPerSecond = c.tapsPerSecond;
        options.visibleCards = c.visibleCards;
        options.keepGoing = true;
        std::ostringstream timeline;
        const PersonResult result = RunPersonPlayer(Balance(), options, timeline);
        ASSERT_GT(result.taps.size(), 100u) << timeline.str();
        ASSERT_GE(result.absences.size(), 3u) << timeline.str();

        // With 4 taps per second, tap i and tap i + 4 must lie at least a second apart, which
        // keeps every one-second window to 4 taps. The small tolerance absorbs rounding in the
        // summed times.
        const auto cap = static_cast<size_t>(c.tapsPerSecond);
        for (size_t i = 0; i + cap < result.taps.size(); ++i) {
            ASSERT_GE(result.taps[i + cap].elapsed - result.taps[i].elapsed, 1 - 1e-9)
                << "more than " << cap << " taps within a second at " << result.taps[i].elapsed;
        }
        bool tappedBelowTheFirstWindow = false;
        for (const PersonTap& tap : result.taps) {
            // Only taps with a positive card number are held to the window. With firstVisible 3
            // and 2 visible cards, cards 3 and 4 pass and card 5 fails.
            if (tap.card > 0) {
                ASSERT_GE(tap.card, tap.firstVisible) << tap.elapsed;
                ASSERT_LT(tap.card, tap.firstVisible + c.visibleCards) << tap.elapsed;
                // A card numbered above the window's size cannot show while the window starts at
                // card 1, so one such tap proves the window moved.
                tappedBelowTheFirstWindow |= tap.card > c.visibleCards;
            }
            for (const PersonAbsence& away : result.absences) {
                // The span is half open: a tap at the very moment of return counts as play, a tap
                // at the moment of leaving does not.
                ASSERT_FALSE(tap.elapsed >= away.leftAt && tap.elapsed < away.leftAt + away.seconds)
                    << "a tap at " << tap.elapsed << " while away";
            }
        }
        EXPECT_TRUE(tappedBelowTheFirstWindow) << "the person never scrolled";

        // Every second is either played or away, and once helpers work an absence pays.
        double away = 0;
        for (const PersonAbsence& absence : result.absences) {
            away += absence.seconds;
        }
        EXPECT_NEAR(result.playSeconds + away, result.elapsedSeconds, 1e-6);
        EXPECT_NEAR(result.elapsedSeconds, options.hours * 3600, 1);
        ASSERT_TRUE(result.firstHelper.reached()) << timeline.str();
        // The last absence is the one checked, since an earlier one may fall before the first
        // hire.
        EXPECT_GT(result.absences.back().credited, 0) << timeline.str();
        EXPECT_LE(result.firstHelper.play, result.firstHelper.elapsed);
    }
}

TEST(PersonPlayerTest, TheSameSeedPlaysTheSameGame) {
    PersonOptions options;
    options.hours = 2;
    options.sessionMinutes = 10;
    options.breakMinutes = 10;
    std::ostringstream first, again, other;
    const PersonResult a = RunPersonPlayer(Balance(), options, first);
    const PersonResult b = RunPersonPlayer(Balance(), options, again);
    // Only the seed changes for the third run, so a different timeline can come from nothing else.
    options.seed = 2;
    RunPersonPlayer(Balance(), options, other);
    EXPECT_EQ(first.str(), again.str());
    EXPECT_EQ(a.taps.size(), b.taps.size());
    EXPECT_NE(first.str(), other.str());
}

// The pacing the balance promises a person: a helper within three minutes, project 1 done in
// 45 to 90 minutes of play, the first prestige within a few hours and project 2 within the
// first day, whatever the day's rhythm.
TEST(PersonPlayerTest, TheBalanceKeepsItsPromisesToAPerson) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        PersonOptions options;
        options.seed = seed;
        std::ostringstream timeline;
        const PersonResult result = RunPersonPlayer(Balance(), options, timeline);
        // Milestone times mean something only once reached, so this stops the test before the
        // limits below are compared.
        ASSERT_TRUE(result.firstHelper.reached() && result.completed.reached() &&
                    result.prestigeReady.reached() && result.projectTwoReachable.reached())
            << timeline.str();
        EXPECT_LE(result.firstHelper.play, 180) << timeline.str();
        EXPECT_GE(result.completed.play, 45 * 60) << timeline.str();
        EXPECT_LE(result.completed.play, 90 * 60) << timeline.str();
        EXPECT_LE(result.prestigeReady.elapsed, 5 * 3600) << timeline.str();
        EXPECT_LE(result.projectTwoReachable.elapsed, 24 * 3600) << timeline.str();
        // Strictly less, so at least one break must fall before the completion.
        EXPECT_LT(result.completed.play, result.completed.elapsed);
    }
}

// The time away is one earning step, as on return to the project screen: nothing for a
// blink or for a project never touched, whole cycles of the working helpers otherwise.
TEST(PersonPlayerTest, AnAbsenceIsCreditedAsTheGameCreditsIt) {
    const SinglePhaseData& data = Balance().phaseData.GetPhase(1);
    const double cycle = data.time;
    struct Case {
        double seconds;
        int32_t phaseOneLevel;
        int32_t phaseTwoLevel;
        double cycles;
    };
    // An absence of 4.9 seconds pays nothing, and 10.5 cycles pay the 10 whole ones. The third
    // case has a helper but phase 1 still at level 1 and phase 2 locked, which counts as
    // untouched; the fourth differs only in phase 2 being unlocked, and is paid.
    for (const Case& c :
         {Case{4.9, 2, 1, 0}, Case{cycle * 10.5, 2, 1, 10}, Case{cycle * 10.5, 1, 0, 0},
          Case{cycle * 10.5, 1, 1, 10}, Case{3600, 3, 1, std::floor(3600 / cycle)}}) {
        SCOPED_TRACE(c.seconds);
        DateTime now = DateTime::FromFileTimeUtc(134'000'000'000'000'000);
        // The clock captures `now` by reference, so changing the variable moves the save's time.
        // It has to outlive the save.
        auto save = PlayerSaveData::NewGame([&] { return now; });
        ProjectCalculator calc(Balance().projectData, Balance().phaseData, Balance().timedBoostData,
                               *save, [](const std::string&) { return false; });
        save->LoadProject(1);
        ProjectSaveData& project = save->GetProject(1);
        project.GetPhaseSaveData(1).level = c.phaseOneLevel;
        project.GetPhaseSaveData(1).helperLevel = 1;
        project.GetPhaseSaveData(2).level = c.phaseTwoLevel;
        // Accounts the project up to the present before the clock jumps, in the same order as
        // SimPlayer::StepAway.
        project.StillActive();
        const double before = save->AvailableCurrency();
        const float fraction = project.GetPhaseSaveData(1).fractionOfCycleRemaining;
        now = now.AddSeconds(c.seconds);
        const double credited = CreditAbsence(*save, calc, c.seconds);
        // The output of one cycle is rounded up after multiplying by the level, so the rounding
        // happens once per cycle and not once per absence.
        const double perCycle = std::ceil(data.baseOutput * c.phaseOneLevel);
        EXPECT_DOUBLE_EQ(credited, perCycle * c.cycles);
        EXPECT_DOUBLE_EQ(save->AvailableCurrency() - before, credited);
        // An absence that pays nothing must also leave the running cycle where it stood.
        if (c.cycles == 0) {
            EXPECT_EQ(project.GetPhaseSaveData(1).fractionOfCycleRemaining, fraction);
        }
    }
}

}  // namespace
}  // namespace orvane::sim
