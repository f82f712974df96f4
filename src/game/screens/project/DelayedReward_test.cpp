/*
 * Tests the timer directly, without a screen: the range of the drawn gaps, the counting before and
 * after the unlock, and phase numbers that can't unlock. Each test gives the timer a new game's
 * save, and those that draw gaps also give it their own random source, so that the shared one is
 * not used.
 */
#include "game/screens/project/DelayedReward.h"

#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

TEST(DelayedRewardTest, GapsAreWholeSecondsFromMinUpToButExcludingMax) {
    Random random(1234);
    auto save = PlayerSaveData::NewGame();
    DelayedReward truck(20, 60, 2);
    truck.SetRandom(&random);
    truck.SetSaveData(*save);
    EXPECT_EQ(truck.gap, 0);
    bool sawMin = false;
    bool sawTop = false;
    // With 40 possible values, 5000 draws make missing either end practically impossible.
    for (int i = 0; i < 5000; ++i) {
        // A value other than 0 shows that each reset clears the elapsed time.
        truck.timeSinceLast = 3;
        truck.ResetGap();
        ASSERT_EQ(truck.timeSinceLast, 0);
        ASSERT_GE(truck.gap, 20);
        ASSERT_LE(truck.gap, 59);
        // The cast to int drops any fraction, so equality means a whole number of seconds.
        ASSERT_EQ(truck.gap, static_cast<float>(static_cast<int>(truck.gap)));
        sawMin = sawMin || truck.gap == 20;
        sawTop = sawTop || truck.gap == 59;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawTop);
}

TEST(DelayedRewardTest, RunsOnlyOnceItsPhaseHasALevel) {
    Random random(7);
    auto save = PlayerSaveData::NewGame();
    DelayedReward donation(240, 360, 3);
    donation.SetRandom(&random);
    donation.SetSaveData(*save);
    EXPECT_FALSE(donation.IsUnlocked());
    donation.Increment(10);
    EXPECT_EQ(donation.timeSinceLast, 0);

    save->GetCurrentProject().GetPhaseSaveData(3).level = 1;
    EXPECT_TRUE(donation.IsUnlocked());
    donation.Increment(10);
    donation.Increment(2.5f);
    // 10 + 2.5; the 10 seconds passed in while locked are not made up. Both numbers are exact as
    // floats, so plain equality works.
    EXPECT_EQ(donation.timeSinceLast, 12.5f);

    donation.waitingToRemove = true;
    donation.OnCompleted();
    EXPECT_FALSE(donation.waitingToRemove);
    EXPECT_EQ(donation.timeSinceLast, 0);
    EXPECT_GE(donation.gap, 240);
    EXPECT_LT(donation.gap, 360);
}

TEST(DelayedRewardTest, APhaseOutsideTheProjectNeverUnlocks) {
    auto save = PlayerSaveData::NewGame();
    // 0 and -1 lie below the first phase number, 1, while 16 tries the upper side.
    for (const int32_t phase : {0, -1, 16}) {
        DelayedReward timer(1, 2, phase);
        timer.SetSaveData(*save);
        EXPECT_FALSE(timer.IsUnlocked()) << phase;
    }
}

}  // namespace
}  // namespace orvane
