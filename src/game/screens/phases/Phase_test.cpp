/*
 * Checks a phase card from set-up to play: when it becomes available, which face it shows, what it
 * announces, and how levels, texts and the bar follow the save. A test usually writes levels and
 * balance into the save first, then builds the card, whose Init already reacts to them, and runs
 * frames for whatever is decided per frame. Event counters are registered before the card is
 * built, so that raises during Init are counted too.
 */
#include "game/screens/phases/Phase.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/data/MyUtils.h"
#include "game/kit/look/Colours.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {
namespace {

using PhaseTest = PhaseFixture;

// Expected texts go through the game's own formatter, so these checks concern the amount and the
// plus sign, not the number format.
std::string Output(double amount) {
    return std::string("+").append(MyUtils::FormatCurrency(amount));
}

TEST_F(PhaseTest, AvailabilityFollowsPriceLevelsGlobalFundsAndCompletion) {
    // Phase 2 costs 100; funds turn global after phase 9 and completion follows phase 10.
    struct Case {
        const char* name;
        int phase;
        double balance;
        int previousLevel;
        int ownLevel;
        bool global, completed;
        bool available;
    };
    // Phase 2 opens at half its price, 50 of 100, or once bought. Later phases ignore the balance
    // and need the previous phase bought; past phase 9 the funds must be global as well, and past
    // phase 10 the project must also be completed. Phase 12 therefore stays shut when completed
    // but not global.
    const Case cases[] = {
        {"phase 1 always", 1, 0, 0, 0, false, false, true},
        {"phase 2 short of half its price", 2, 49.99, 1, 0, true, false, false},
        {"phase 2 at half its price", 2, 50, 1, 0, true, false, true},
        {"phase 2 already bought", 2, 0, 1, 1, true, false, true},
        {"previous phase not bought", 3, 1e9, 0, 0, true, true, false},
        {"previous phase bought", 3, 0, 1, 0, false, false, true},
        {"last phase before the funds turn global", 9, 0, 1, 0, false, false, true},
        {"after globalAfterPhase, not global", 10, 1e9, 1, 0, false, false, false},
        {"after globalAfterPhase, global", 10, 0, 1, 0, true, false, true},
        {"after completionAfterPhase, not completed", 11, 1e9, 1, 0, true, false, false},
        {"after completionAfterPhase, completed", 11, 0, 1, 0, true, true, true},
        {"completed but not global", 12, 0, 1, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        ProjectSaveData& project = save->GetCurrentProject();
        project.isGlobal = c.global;
        project.isCompleted = c.completed;
        // Clears the levels a new save starts with, so that only the two levels named in the case
        // can open the card.
        for (int n = 1; n <= 15; ++n) {
            Saved(n).level = 0;
        }
        // Phase 1 has no phase before it, and number 0 would index outside the save.
        if (c.phase > 1) {
            Saved(c.phase - 1).level = c.previousLevel;
        }
        Saved(c.phase).level = c.ownLevel;
        SetBalance(c.balance);
        TestCard card = Card(c.phase);
        // Init leaves the question open; availability is first decided in the frame that follows.
        EXPECT_FALSE(card.phase->isAvailable);
        Ticks(1);
        EXPECT_EQ(card.phase->isAvailable, c.available);
        EXPECT_EQ(card.available->active(), c.available);
        EXPECT_EQ(card.preAvailable->active(), !c.available);
        EXPECT_EQ(card.lockedAnim->animated, c.available);
        // Once available a card stays so, whatever happens to the balance.
        SetBalance(0);
        Ticks(1);
        EXPECT_EQ(card.phase->isAvailable, c.available);
    }
}

TEST_F(PhaseTest, InitShowsThePhaseTextsIconsAndColour) {
    TestCard card = Card(3);
    EXPECT_TRUE(card.phase->initialised);
    EXPECT_EQ(card.phase->phaseNumber, 3);
    // Compares addresses: the card points into the balance instead of holding a copy.
    EXPECT_EQ(card.phase->phaseData, &Data(3));
    EXPECT_EQ(card.number->text(), "Phase 3");
    EXPECT_EQ(card.description->text(), "Task 3");
    EXPECT_EQ(card.icon->sprite, "emoji:3");
    EXPECT_EQ(card.iconGrey->sprite, "grey:emoji:3");
    EXPECT_EQ(card.iconLocked->sprite, "grey:emoji:3");
    EXPECT_EQ(card.body->color, ColourSetter::GetColour(ColourName::Red, 2));
    EXPECT_EQ(globalsLog, std::vector<std::string>{"Init phase 3"});
}

TEST_F(PhaseTest, InitOfAPhaseTheBalanceLacksIsRefused) {
    TestCard card(*world->CreateFromTemplate(CardTemplate()));
    // The balance has 15 phases, so 16 is the first number past the end and 0 the last one before
    // the start.
    for (int n : {0, 16, -2}) {
        card.phase->Init(n);
    }
    EXPECT_FALSE(card.phase->initialised);
    // A refused Init leaves the number the card had before, and each refusal logs one error.
    EXPECT_EQ(card.phase->phaseNumber, 1);
    EXPECT_EQ(log.Errors().size(), 3u);
    log.Clear();
}

TEST_F(PhaseTest, LevelBarFillsTowardsTheNextMilestone) {
    SetMilestones(1, {10, 25, 50, 100});
    struct Case {
        int level;
        float progress;
    };
    // Progress runs from the last milestone reached to the next one. Level 12 is 2 of the 15
    // levels between 10 and 25, and level 99 is 49 of the 50 between 50 and 100. Reaching a
    // milestone empties the bar again, but from the last one on it stays full.
    const Case cases[] = {{1, 0.1f},           {9, 0.9f},           {10, 0},  {12, 2.0f / 15.0f},
                          {49, 24.0f / 25.0f}, {99, 49.0f / 50.0f}, {100, 1}, {250, 1}};
    TestCard card = Card(1);
    Ticks(1);  // the card becomes available
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Writes to the save behind the card's back: progress is read from there at once, while
        // the bar catches up in the next frame.
        Saved(1).level = c.level;
        EXPECT_EQ(card.phase->ProgressTowardsNextLevel(), c.progress);
        Ticks(1);
        EXPECT_EQ(card.bar->fillAmount, c.progress);
    }
}

TEST_F(PhaseTest, SetLevelChoosesTheFaceAndAnnouncesNewPhases) {
    EventCounter unlockedEvents(phaseUnlocked);
    struct Step {
        const char* name;
        int level;
        bool firstSetting;
        bool unlockedFace;
        int raises;  // of phaseUnlockedTrigger and face animations so far
        int whooshes;
    };
    // An announcement comes when a level of at least 1 is set for the first time, or when a locked
    // phase is bought. The whoosh belongs to the purchase alone, so both rebuilds raise the event
    // without adding a sound, even the one at level 1.
    const Step steps[] = {
        {"locked at start", 0, true, false, 0, 0},
        {"bought", 1, false, true, 1, 1},
        {"levelled up", 2, false, true, 1, 1},
        {"rebuilt from the save above level 1", 7, true, true, 2, 1},
        {"rebuilt at level 1", 1, true, true, 3, 1},
        {"levelled up again", 8, false, true, 3, 1},
    };
    // Locked before the card is built, or its Init would already announce the phase and shift the
    // counts.
    Saved(4).level = 0;
    TestCard card = Card(4);
    int animations = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The flag is cleared before each step, so that finding it set proves this step started
        // the animation.
        card.unlockedAnim->animated = false;
        card.phase->SetLevel(s.level, s.firstSetting);
        animations += card.unlockedAnim->animated ? 1 : 0;
        EXPECT_EQ(Saved(4).level, s.level);
        EXPECT_EQ(card.unlockedShown(), s.unlockedFace);
        EXPECT_EQ(card.lockedShown(), !s.unlockedFace);
        EXPECT_EQ(unlockedEvents.count, s.raises);
        EXPECT_EQ(animations, s.raises);
        EXPECT_EQ(Played("whoosh").size(), static_cast<size_t>(s.whooshes));
        Ticks(11);  // past the repeat window of the sound service
    }
}

TEST_F(PhaseTest, InitAnnouncesExistingPhasesAndHelpers) {
    EventCounter unlockedEvents(phaseUnlocked);
    EventCounter hiredEvents(helperHired);
    Saved(2) = PhaseSaveData(5, 3);
    Saved(3) = PhaseSaveData(1, 1);
    Saved(4) = PhaseSaveData(0, 0);
    Card(2);
    Card(3);
    Card(4);
    // Phases 2 and 3 raise each event once, however high their levels are; phase 4 has neither a
    // level nor a helper and stays silent.
    EXPECT_EQ(unlockedEvents.count, 2);
    EXPECT_EQ(hiredEvents.count, 2);
    EXPECT_TRUE(Played("whoosh").empty());
}

TEST_F(PhaseTest, HelperLevelAnnouncesTheFirstHire) {
    EventCounter hiredEvents(helperHired);
    Saved(2) = PhaseSaveData(5, 0);
    TestCard card = Card(2);
    EXPECT_EQ(hiredEvents.count, 0);
    card.phase->IncreaseHelperLevel(1);
    EXPECT_EQ(hiredEvents.count, 1);
    card.phase->IncreaseHelperLevel(1);
    // Only the step from 0 to 1 is a hire. The later ones go from 1 to 2 and from 2 to 5 without
    // raising the event again.
    card.phase->IncreaseHelperLevel(3);
    EXPECT_EQ(Saved(2).helperLevel, 5);
    EXPECT_EQ(card.phase->currentHelperLevel(), 5);
    EXPECT_EQ(hiredEvents.count, 1);
}

TEST_F(PhaseTest, LevelsStopAtTheLargestCountInsteadOfWrapping) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t from, add, expected;
    };
    // The second case lands exactly on the limit, the third would pass it by 8, and the last
    // starts there.
    const Case cases[] = {
        {3, 4, 7}, {kMost - 2, 2, kMost}, {kMost - 2, 10, kMost}, {kMost, 1, kMost}};
    Saved(2) = PhaseSaveData(1, 1);
    TestCard card = Card(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Saved(2) = PhaseSaveData(c.from, c.from);
        card.phase->IncreaseLevel(c.add);
        card.phase->IncreaseHelperLevel(c.add);
        EXPECT_EQ(Saved(2).level, c.expected);
        EXPECT_EQ(Saved(2).helperLevel, c.expected);
        // A level wrapped round to a negative number could bring back the locked face, so the face
        // is checked along with the numbers.
        EXPECT_TRUE(card.unlockedShown());
    }
}

TEST_F(PhaseTest, BuyingTheLockedPhaseUnlocksItWithItsSounds) {
    EventCounter unlockedEvents(phaseUnlocked);
    Saved(2).level = 0;
    SetBalance(150);
    TestCard card = Card(2);
    std::vector<int32_t> unlocked;
    // Declared after the vector it writes to, so it is destroyed first and the callback cannot
    // outlive its target.
    ScopedConnection listening =
        card.phase->OnUnlocked.Connect([&](int32_t n) { unlocked.push_back(n); });
    // Available in the first frame, priced when the face first runs, in the next.
    Ticks(2);
    ASSERT_TRUE(card.phase->isAvailable);
    EXPECT_EQ(card.unlock->cost, 100);
    EXPECT_EQ(card.unlock->amount, 1);
    out.ClearRecord();

    Press(card.unlockPress);
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Saved(2).level, 1);
    // The signal carries the phase number and fires once for the purchase.
    EXPECT_EQ(unlocked, std::vector<int32_t>{2});
    EXPECT_EQ(unlockedEvents.count, 1);
    EXPECT_TRUE(card.unlockedShown());
    EXPECT_FALSE(card.lockedShown());
    // Comparing whole vectors checks the number of plays as well as the volume: each of the three
    // sounds is heard exactly once.
    EXPECT_EQ(Played("unlock"), std::vector<float>{1.0f});
    EXPECT_EQ(Played("phaseUnlock"), std::vector<float>{0.4f});
    EXPECT_EQ(Played("whoosh"), std::vector<float>{1.0f});
}

TEST_F(PhaseTest, UnlockedFaceShowsLevelAndOutputPerCycle) {
    Saved(1).level = 3;
    TestCard card = Card(1);
    Ticks(2);
    // Base output 10 per level.
    EXPECT_EQ(card.level->text(), "3");
    EXPECT_EQ(card.output->text(), Output(30));
    EXPECT_EQ(card.unlocked->knownLevel, 3);

    card.phase->IncreaseLevel(2);
    // A level change is noticed in the next frame, without waiting for the timed refresh used
    // below.
    Ticks(1);
    EXPECT_EQ(card.level->text(), "5");
    EXPECT_EQ(card.output->text(), "+#50");

    // A change without a level change (a prestige factor here) shows within a second.
    save->GetCurrentProject().timesReset = 1;
    const std::string factored = Output(calc->GetCurrentProjectOutput(1));
    // If the factor changed nothing, the old and new texts would match and the checks below would
    // prove nothing.
    ASSERT_NE(factored, "+#50");
    // Restarts the wait for the timed refresh: after 30 frames the old text still stands, and
    // after 61 the new one is there.
    card.unlocked->timeSinceLastUpdate = 0;
    Ticks(30);
    EXPECT_EQ(card.output->text(), "+#50");
    Ticks(31);
    EXPECT_EQ(card.output->text(), factored);
}

}  // namespace
}  // namespace orvane
