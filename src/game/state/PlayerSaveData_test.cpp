/*
 * Checks the player's progress in memory: projects, balances, prestige, boosts and stored times.
 * Each test builds its own game with NewGame(), sets the public fields directly to reach a state,
 * then calls the methods and compares the fields. Tests that depend on time pass in a clock they
 * move by hand, so their results do not hang on the real time.
 */
#include "game/state/PlayerSaveData.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/Globals.h"

namespace orvane {
namespace {

// The returned function holds a pointer to this struct, so changing now is seen by the save at
// once, and the struct must outlive the save that uses it.
struct ManualClock {
    DateTime now = DateTime::FromFileTimeUtc(133'000'000'000'000'000);
    PlayerSaveData::Clock clock() {
        return [this] { return now; };
    }
};

TEST(PlayerSaveDataTest, NewGame) {
    ManualClock t;
    auto save = PlayerSaveData::NewGame(t.clock());
    ASSERT_TRUE(save->projects);
    ASSERT_EQ(save->projects->size(), 1u);
    const ProjectSaveData& p1 = save->GetProject(1);
    EXPECT_EQ(p1.projectNumber(), 1);
    EXPECT_TRUE(p1.isPurchased);
    EXPECT_TRUE(p1.isGlobal);
    ASSERT_EQ(p1.phases.size(), 15u);
    EXPECT_EQ(p1.phases[0].level, 1);
    EXPECT_EQ(p1.phases[1].level, 0);
    ASSERT_EQ(save->data.lastActiveTimes.size(), 1u);
    // A stored 0 is the start of the file-time scale, not the minimum date-time, so its tick count
    // equals the offset between the two.
    EXPECT_EQ(save->data.lastActiveTimes[0].value, 0);
    EXPECT_EQ(save->data.lastActiveTimes[0].ToDateTime().Ticks(), DateTime::kFileTimeOffset);
    EXPECT_EQ(save->data.versionNumber, 0);
    EXPECT_TRUE(save->data.currencyTotals.empty());
    // The read itself creates the entry: the list is empty on the line above and has one element
    // on the line below.
    EXPECT_EQ(save->data.currentProjectCurrency(), 0);
    EXPECT_EQ(save->data.currencyTotals.size(), 1u);
    // A bare record, as a loader makes it, has no project list.
    PlayerSaveData bare;
    EXPECT_FALSE(bare.projects);
}

TEST(PlayerSaveDataTest, GetProjectGrowsTheListWithOrdinaryProjects) {
    auto save = PlayerSaveData::NewGame();
    // Asking for project 3 creates project 2 as well, and each gets a last-active time.
    ProjectSaveData& p3 = save->GetProject(3);
    EXPECT_EQ(p3.projectNumber(), 3);
    ASSERT_EQ(save->projects->size(), 3u);
    for (int n : {2, 3}) {
        EXPECT_FALSE(save->GetProject(n).isPurchased);
        EXPECT_FALSE(save->GetProject(n).isGlobal);
    }
    EXPECT_EQ(save->data.lastActiveTimes.size(), 3u);
    EXPECT_EQ(save->projectsPurchased(), 1);
    // Either flag is enough to count: project 3 has only wasCompleted set, project 1 only
    // isCompleted.
    save->GetProject(3).wasCompleted = true;
    save->GetProject(1).isCompleted = true;
    EXPECT_EQ(save->projectsCompleted(), 2);
}

TEST(PlayerSaveDataTest, SpendingDrainsBalancesFromTheLastProject) {
    struct Case {
        double spend;
        std::vector<double> after;
    };
    // Spending 70 takes all 40 of project 3 and the other 30 from project 2. Spending exactly 40
    // stops before project 2, and 200 against a total of 120 leaves zeros, not negative balances.
    for (const Case& c : {Case{70, {50, 0, 0}}, Case{30, {50, 30, 10}}, Case{40, {50, 30, 0}},
                          Case{200, {0, 0, 0}}}) {
        auto save = PlayerSaveData::NewGame();
        save->data.currencyTotals = {50, 30, 40};
        ASSERT_EQ(save->AvailableCurrency(), 120);
        save->SpendCurrency(c.spend);
        EXPECT_EQ(save->data.currencyTotals, c.after) << c.spend;
    }
}

// Project 2 is not global, so the 500 of project 1 neither counts towards what it can afford nor
// gets spent. A price equal to the balance is still affordable.
TEST(PlayerSaveDataTest, NonGlobalProjectSpendsOnlyItsOwnBalance) {
    auto save = PlayerSaveData::NewGame();
    save->GetProject(2).PurchaseProject();
    save->LoadProject(2);
    save->data.currencyTotals = {500, 30};
    EXPECT_EQ(save->AvailableCurrency(), 30);
    EXPECT_FALSE(save->CanAfford(31));
    EXPECT_TRUE(save->CanAfford(30));
    save->SpendCurrency(20);
    EXPECT_EQ(save->data.currencyTotals, (std::vector<double>{500, 10}));
}

TEST(PlayerSaveDataTest, InfiniteMoney) {
    auto save = PlayerSaveData::NewGame();
    save->data.currencyTotals = {5};
    Globals::infiniteMoney = true;
    EXPECT_TRUE(save->CanAfford(1e300));
    save->SpendCurrency(1000);
    // The flag is shared by the whole process, so it is put back before the check; left on, it
    // would change the spending tests that run after this one.
    Globals::infiniteMoney = false;
    EXPECT_EQ(save->data.currencyTotals[0], 5);
}

TEST(PlayerSaveDataTest, EarningRaisesTheHighestGlobalTotal) {
    auto save = PlayerSaveData::NewGame();
    save->data.currencyTotals = {100, 0};
    save->LoadProject(2);
    save->EarnCurrency(25);
    EXPECT_EQ(save->data.currencyTotals[1], 25);
    EXPECT_EQ(save->data.totalEarningsAllTime, 25);
    // The highest total sums the balances of both projects, 100 + 25, while the all-time earnings
    // count just the 25 earned here.
    EXPECT_EQ(save->data.highestEverMainCurrency, 125);
    EXPECT_EQ(save->data.currentProjectEarnedThisPrestige(), 25);
    EXPECT_EQ(save->data.totalsEarnedThisPrestige.size(), 2u);
}

TEST(PlayerSaveDataTest, OutputMultiplierAndPrestigeProgress) {
    auto save = PlayerSaveData::NewGame();
    ProjectSaveData& p1 = save->GetProject(1);
    // The projects are kept in a deque, where adding at the end leaves references to earlier
    // elements valid, so p1 can still be used after this call.
    ProjectSaveData& p2 = save->GetProject(2);
    EXPECT_EQ(p1.GetOutputMultiplier(0), 1);
    EXPECT_EQ(p2.GetOutputMultiplier(1), 2.2f * 2.4f);
    // With no resets yet, the next multiplier is the one for a single reset.
    EXPECT_EQ(p2.GetNextOutputMultiplier(), 2.2f * 2.4f);

    // Values just above and just below the goal pin where progress reaches 1, without relying on
    // exact equality in floating point.
    save->data.totalsEarnedThisPrestige = {1.124e11 * 1.0001, 0};
    EXPECT_GE(save->GetProject(1).PrestigeProgress(), 1);
    save->data.totalsEarnedThisPrestige[0] = 1.124e11 * 0.9999;
    EXPECT_LT(save->GetProject(1).PrestigeProgress(), 1);
    EXPECT_FALSE(save->GetProject(1).ReadyToPrestige());

    ProjectSaveData& q2 = save->GetProject(2);
    q2.timesReset = 1;
    save->data.totalsEarnedThisPrestige[1] = 1.986e12 * 1.001;
    EXPECT_GE(q2.PrestigeProgress(), 1);
    EXPECT_FALSE(q2.ReadyToPrestige());  // not purchased
    q2.PurchaseProject();
    EXPECT_TRUE(q2.ReadyToPrestige());
    // After four resets even enormous earnings do not make the project ready.
    q2.timesReset = 4;
    save->data.totalsEarnedThisPrestige[1] = 1e30;
    EXPECT_FALSE(q2.ReadyToPrestige());
}

TEST(PlayerSaveDataTest, LastActiveTimes) {
    ManualClock t;
    auto save = PlayerSaveData::NewGame(t.clock());
    ProjectSaveData& p1 = save->GetProject(1);
    p1.StillActive();
    EXPECT_EQ(p1.lastActiveTime(), t.now);
    EXPECT_EQ(save->data.GetMostRecentTime(), t.now);
    // With no entry for the project the answer is the minimum date-time, which sorts before a
    // default JsonDateTime. A missing time and a stored 0 therefore stay distinguishable.
    save->data.lastActiveTimes.clear();
    EXPECT_EQ(p1.lastActiveTime(), DateTime::MinValue());
    EXPECT_EQ(save->data.GetMostRecentTime(), DateTime::MinValue());
    EXPECT_LT(DateTime::MinValue(), JsonDateTime{}.ToDateTime());
}

TEST(PlayerSaveDataTest, BoostsStoreOnlyIndexStartAndVideoFlag) {
    ManualClock t;
    auto save = PlayerSaveData::NewGame(t.clock());
    // The middle argument, 12345, appears in none of the fields checked below.
    save->StartBoost(3, 12345, true);
    ASSERT_EQ(save->data.activeBoosts.size(), 1u);
    const TimedBoostSaveData& b = save->data.activeBoosts[0];
    EXPECT_EQ(b.boostIndex, 3);
    EXPECT_TRUE(b.isAdReward);
    EXPECT_EQ(b.timeStarted(), t.now);
    save->EndBoost(5);  // no such entry: nothing happens
    // The argument is a position in the list, not a boost index: the entry removed here has
    // boostIndex 3.
    save->EndBoost(0);
    EXPECT_TRUE(save->data.activeBoosts.empty());
}

TEST(PlayerSaveDataTest, DurationToApply) {
    ManualClock t;
    auto save = PlayerSaveData::NewGame(t.clock());
    ProjectSaveData& p1 = save->GetProject(1);
    p1.StillActive();
    const TimedBoostSaveData boost(0, t.now.AddSeconds(-500), false);
    // Current project: before 500, end 800.
    EXPECT_FLOAT_EQ(save->GetDurationToApply(boost, 1, 600, 300), 100);
    EXPECT_FLOAT_EQ(save->GetDurationToApply(boost, 1, 600, 50), 50);
    EXPECT_FLOAT_EQ(save->GetDurationToApply(boost, 1, 400, 50), 0);
    // Another project last active before the boost began: measured up to now.
    save->GetProject(2);
    save->data.lastActiveTimes[1] = JsonDateTime::From(t.now.AddSeconds(-1000));
    t.now = t.now.AddSeconds(200);
    // The clock moved on by 200, so the boost began 700 seconds ago, after project 2 was last
    // active. A length of 600 counts in full, while a length of 900 is cut to the 700 that have
    // passed.
    EXPECT_FLOAT_EQ(save->GetDurationToApply(boost, 2, 600, 1000), 600);
    EXPECT_FLOAT_EQ(save->GetDurationToApply(boost, 2, 900, 1000), 700);
}

TEST(PlayerSaveDataTest, StoredTimesOfAnyValueSaturateInsteadOfOverflowing) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const DateTime last = DateTime::FromTicks(DateTime::kMaxTicks);
    EXPECT_EQ(JsonDateTime{kMax}.ToDateTime(), last);
    EXPECT_EQ(JsonDateTime{kMin}.ToDateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(kMin), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(kMax), last);
    EXPECT_EQ(last.AddSeconds(1e300), last);
    EXPECT_EQ(last.AddSeconds(1), last);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300), DateTime::MinValue());
    // Adding NaN leaves the time unchanged.
    EXPECT_EQ(last.AddSeconds(std::nan("")), last);
    EXPECT_DOUBLE_EQ(last.SecondsSince(DateTime::MinValue()),
                     static_cast<double>(DateTime::kMaxTicks) / DateTime::kTicksPerSecond);
    // Ordinary times are unchanged.
    const DateTime t = DateTime::FromFileTimeUtc(133'000'000'000'000'000);
    EXPECT_EQ(t.ToFileTimeUtc(), 133'000'000'000'000'000);
    // A tick is a ten-millionth of a second, so 1.5 seconds are 15,000,000 ticks.
    EXPECT_EQ(t.AddSeconds(1.5).Ticks() - t.Ticks(), 15'000'000);
}

TEST(PlayerSaveDataTest, CompletingSavesOnce) {
    auto save = PlayerSaveData::NewGame();
    save->hasLoadedOnce = true;
    int saves = 0;
    {
        LogCapture log;
        save->GetProject(1).CompleteProject();
        // The second call must not save again. Saves are counted by their log line, so the capture
        // has to be alive around both calls.
        save->GetProject(1).CompleteProject();
        for (const std::string& line : log.Texts()) {
            saves += line == "Save data";
        }
    }
    EXPECT_TRUE(save->GetProject(1).isCompleted);
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace orvane
