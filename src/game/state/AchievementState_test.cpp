/*
 * Checks the achievement measures against a save whose project records hold differing levels, so
 * that reading the wrong field or counting the wrong project changes the result. Of builds an
 * achievement with a fixed three-step ladder, and the fixture fills a save anew for each test. The
 * tests then cover progress by type, the starting state of a new game, and the limits on claimed
 * levels.
 */
#include "game/state/AchievementState.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

using T = AchievementConditionType;

AchievementData Of(T type, int32_t phaseNumber = 0) {
    AchievementData data;
    data.conditionType = type;
    data.phaseNumber = phaseNumber;
    data.levels = {{1, 2}, {5, 4}, {20, 8}};
    return data;
}

// Three project records: 1 (always counted), 2 bought, 3 not bought. Each type must read
// exactly its own quantity, and the "counted" ones must skip project 3.
class AchievementStateTest : public ::testing::Test {
protected:
    AchievementStateTest() {
        PlayerSaveDataToSave& d = save->data;
        d.totalEarningsAllTime = 5000;
        d.highestEverMainCurrency = 1200;
        d.disastersCompleted = 6;
        d.trucksCollected = 21;
        ProjectSaveData& p1 = save->GetProject(1);
        // This call and the next may append records. The list is a deque, so the reference p1
        // stays valid while it grows at the end.
        ProjectSaveData& p2 = save->GetProject(2);
        ProjectSaveData& p3 = save->GetProject(3);
        p2.PurchaseProject();
        p1.GetPhaseSaveData(1) = PhaseSaveData(30, 4);
        p1.GetPhaseSaveData(2) = PhaseSaveData(12, 0);
        p2.GetPhaseSaveData(1) = PhaseSaveData(8, 9);
        p2.GetPhaseSaveData(2) = PhaseSaveData(3, 1);
        // Not bought: counts for the highest level and the resets, not for the totals.
        p3.GetPhaseSaveData(1) = PhaseSaveData(500, 0);
        // Helper level 10 is the highest for phase 2 although the phase's own level here is 0, so
        // the two maxima have to be read separately.
        p3.GetPhaseSaveData(2) = PhaseSaveData(0, 10);
        p1.timesReset = 2;
        p3.timesReset = 1;
        // Each record sets a different one of the two completion flags, so a count that looked at
        // one flag alone would give 1 instead of 2.
        p1.wasCompleted = true;
        p3.isCompleted = true;
    }

    // Initialised before the constructor's body runs, which already writes into it.
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
};

// Phase 0 is turned away before any record is read, and type 99 matches no case in either switch,
// so it ends at the last default's 0.
TEST_F(AchievementStateTest, EachTypeMeasuresItsOwnQuantity) {
    const struct {
        AchievementData data;
        double progress;
    } cases[] = {
        {Of(T::TotalCurrencyEarnedSincePrestige), 5000},
        {Of(T::TotalCurrencyOwned), 1200},
        {Of(T::TotalProjectsCompleted), 2},  // p1 was, p3 is
        {Of(T::PhaseLevelReached, 1), 500},  // every record, bought or not
        {Of(T::PhaseLevelReached, 2), 12},
        {Of(T::HelperLevelReached, 1), 9},
        {Of(T::HelperLevelReached, 2), 10},
        {Of(T::TotalPhasesUnlocked), 4},  // p1: 2, p2: 2
        {Of(T::TotalHelpersHired), 3},    // p1 phase 1, p2 phases 1 and 2
        {Of(T::DisasterReliefMissionsCompleted), 6},
        {Of(T::TimesPrestiged), 3},  // over every record
        {Of(T::TotalTrucksCollected), 21},
        {Of(T::TotalPhaseUpgrades), 53},   // 30 + 12 + 8 + 3
        {Of(T::PhaseLevelReached, 0), 0},  // no such phase
        {Of(T::HelperLevelReached, 16), 0},
        {Of(static_cast<T>(99)), 0},
    };
    for (const auto& c : cases) {
        // All rows share the same EXPECT line, so the trace is what tells which type failed.
        SCOPED_TRACE(static_cast<int>(c.data.conditionType));
        EXPECT_EQ(AchievementProgressOf(c.data, *save), c.progress);
    }
    // Progress 21 has reached all three steps, 1, 5 and 20. The 3 helpers and 2 projects below
    // have reached only the first.
    EXPECT_EQ(AchievementCurrentLevel(Of(T::TotalTrucksCollected), *save), 3);
    EXPECT_EQ(AchievementCurrentLevel(Of(T::TotalHelpersHired), *save), 1);
    EXPECT_EQ(AchievementCurrentLevel(Of(T::TotalProjectsCompleted), *save), 1);
}

TEST_F(AchievementStateTest, ANewGameHasReachedOnlyWhatItStartsWith) {
    const auto fresh = PlayerSaveData::NewGame();
    for (int32_t t = 0; t < kAchievementConditionTypeCount; ++t) {
        // Phase 1 is passed for every type, though only the two highest-level types look at it.
        const AchievementData data = Of(static_cast<T>(t), 1);
        // The one phase at level 1 shows up in three ways: as highest level 1, as one unlocked
        // phase and as an upgrade sum of 1.
        const double expected = data.conditionType == T::PhaseLevelReached ||
                                        data.conditionType == T::TotalPhasesUnlocked ||
                                        data.conditionType == T::TotalPhaseUpgrades
                                    ? 1  // phase 1 starts at level 1
                                    : 0;
        EXPECT_EQ(AchievementProgressOf(data, *fresh), expected) << "type " << t;
    }
}

TEST_F(AchievementStateTest, ClaimedLevelsFromASaveStayInsideTheLadder) {
    const AchievementData data = Of(T::TotalTrucksCollected);  // three levels
    // In turn: inside the ladder, past its end, below zero and exactly at its end. Clamped to 0 ..
    // 3 they give 2, 3, 0 and 3.
    save->data.achievementsClaimedLevels = {2, 7, -3, 3};
    EXPECT_EQ(AchievementClaimedLevel(*save, 1, data), 2);
    EXPECT_EQ(AchievementClaimedLevel(*save, 2, data), 3);
    EXPECT_EQ(AchievementClaimedLevel(*save, 3, data), 0);
    EXPECT_EQ(AchievementClaimedLevel(*save, 4, data), 3);
    // Missing entries count as 0 and are not added by reading.
    EXPECT_EQ(AchievementClaimedLevel(*save, 9, data), 0);
    // Achievement numbers start at 1, so 0 has no entry and must not turn into index -1.
    EXPECT_EQ(AchievementClaimedLevel(*save, 0, data), 0);
    EXPECT_EQ(save->data.achievementsClaimedLevels.size(), 4u);
}

}  // namespace
}  // namespace orvane
