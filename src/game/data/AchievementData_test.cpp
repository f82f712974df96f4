/*
 * Checks the ladder arithmetic, the wording of achievement texts, name parsing and the plain
 * number format. Most ladder cases share one three-level truck ladder, and other ladders are built
 * on the spot by a small helper. The expected strings also pin the output of the number formatters
 * and the default coin name, so changing either shows up here.
 */
#include "game/data/AchievementData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/NumberFormat.h"

namespace orvane {
namespace {

// Builds an achievement without an icon, as none of the checks here look at one. The phase number
// stays 0 unless a case passes it.
AchievementData Ladder(AchievementConditionType type, std::vector<AchievementLevel> levels,
                       int32_t phaseNumber = 0) {
    AchievementData data;
    data.conditionType = type;
    data.phaseNumber = phaseNumber;
    data.levels = std::move(levels);
    return data;
}

// Targets 10, 100 and 1000 pay 3, 5 and 8 gems, 16 in all; the expected sums below come from
// these.
const AchievementData kTrucks =
    Ladder(AchievementConditionType::TotalTrucksCollected, {{10, 3}, {100, 5}, {1000, 8}});

TEST(AchievementDataTest, CurrentLevelIsTheHighestTargetReached) {
    // Covers both sides of a boundary: 9.99 is still level 0 while 10 reaches level 1. Progress
    // far above the last target stays at 3, and negative progress gives 0.
    const struct {
        double progress;
        int32_t level;
    } cases[] = {{0, 0}, {9.99, 0}, {10, 1}, {150, 2}, {999, 2}, {1000, 3}, {1e9, 3}, {-5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(kTrucks.CurrentLevel(c.progress), c.level) << "progress " << c.progress;
    }
    EXPECT_TRUE(AchievementData::ConditionMet(10, 10));
    EXPECT_FALSE(AchievementData::ConditionMet(10, 9.5));
}

TEST(AchievementDataTest, RewardsSumTheLevelsBetweenClaimedAndReached) {
    // Levels 0 and 1 pay 3 + 5 = 8; the next line starts after one claimed level and gets 5 + 8 =
    // 13.
    EXPECT_EQ(kTrucks.UnclaimedReward(2, 0), 8);
    EXPECT_EQ(kTrucks.UnclaimedReward(3, 1), 13);
    EXPECT_EQ(kTrucks.UnclaimedReward(2, 2), 0);
    // More claimed than completed owes nothing, rather than a negative amount.
    EXPECT_EQ(kTrucks.UnclaimedReward(1, 2), 0);
    // Claimed levels outside the ladder (a damaged save) never read past it.
    EXPECT_EQ(kTrucks.UnclaimedReward(3, -4), 16);
    EXPECT_EQ(kTrucks.UnclaimedReward(9, 1), 13);
    EXPECT_EQ(kTrucks.UnclaimedReward(3, 99), 0);

    EXPECT_EQ(kTrucks.NextReward(0), 3);
    EXPECT_EQ(kTrucks.NextReward(2), 8);
    // Three completed levels is the whole ladder, so there is no next reward.
    EXPECT_EQ(kTrucks.NextReward(3), 0);
    EXPECT_EQ(kTrucks.NextReward(-1), 0);
}

TEST(AchievementDataTest, ProgressTextUsesLargeNumbersOnlyForCurrency) {
    const AchievementProgress trucks = kTrucks.ProgressText(1, 42);
    EXPECT_EQ(trucks.progress, 42);
    EXPECT_EQ(trucks.top, 100);
    EXPECT_EQ(trucks.str, "42/100");
    // Progress beyond the target is shown as it is, not capped to the target.
    EXPECT_EQ(kTrucks.ProgressText(2, 1234.5).str, "1234.5/1000");

    const AchievementData earned =
        Ladder(AchievementConditionType::TotalCurrencyEarnedSincePrestige, {{1e3, 1}, {1e6, 2}});
    EXPECT_EQ(earned.ProgressText(1, 2500).str, "2.5K/1M");
    // Past the last level the last target is used, never a level beyond the ladder.
    EXPECT_EQ(earned.ProgressText(2, 2e6).top, 1e6);
}

TEST(AchievementDataTest, DescriptionsOfEveryType) {
    using T = AchievementConditionType;
    // The rows with value 1 show which texts change to the singular and which keep a fixed plural.
    // The last row casts a number outside the enum to reach the empty fallback.
    const struct {
        T type;
        double value;
        std::string text;
    } cases[] = {
        {T::TotalCurrencyEarnedSincePrestige, 1e6, "Earn #1M KelmoCoin in total"},
        {T::TotalCurrencyOwned, 1500, "Own #1.5K KelmoCoin (globally)"},
        {T::TotalProjectsCompleted, 1, "Complete 1 project"},
        {T::TotalProjectsCompleted, 2, "Complete 2 projects"},
        {T::PhaseLevelReached, 25, "Reach level 25 in phase 7"},
        {T::HelperLevelReached, 3, "Train a phase 7 helper to level 3"},
        {T::TotalPhasesUnlocked, 1, "Unlock 1 phases across all projects"},
        {T::TotalHelpersHired, 1, "Hire 1 helpers across all projects"},
        {T::DisasterReliefMissionsCompleted, 1, "Complete 1 disaster relief mission"},
        {T::DisasterReliefMissionsCompleted, 5, "Complete 5 disaster relief missions"},
        {T::TimesPrestiged, 1, "Reset 1 project"},
        {T::TimesPrestiged, 4, "Reset 4 projects"},
        {T::TotalTrucksCollected, 1, "Tap on 1 delivery truck"},
        {T::TotalTrucksCollected, 250, "Tap on 250 delivery trucks"},
        {T::TotalPhaseUpgrades, 50, "Purchase 50 phase upgrades across all projects"},
        {static_cast<T>(42), 5, ""},
    };
    for (const auto& c : cases) {
        // Phase 7 is given to every type, though only the two phase texts print it.
        const AchievementData data = Ladder(c.type, {{c.value, 1}}, 7);
        EXPECT_EQ(data.Description(0), c.text);
    }
    // Level index = the ladder's length describes the last level.
    EXPECT_EQ(kTrucks.Description(3), "Tap on 1000 delivery trucks");
    EXPECT_EQ(kTrucks.Description(1), "Tap on 100 delivery trucks");
    EXPECT_TRUE(kTrucks.PhaseNumberRequired() == false);
    EXPECT_TRUE(Ladder(T::HelperLevelReached, {{1, 1}}, 2).PhaseNumberRequired());
}

TEST(AchievementDataTest, ConditionTypesParseByName) {
    AchievementConditionType type{};
    ASSERT_TRUE(ParseAchievementConditionType("TotalPhaseUpgrades", type));
    EXPECT_EQ(type, AchievementConditionType::TotalPhaseUpgrades);
    // The variable now holds TotalPhaseUpgrades, so this check cannot pass merely because the
    // expected value is the enum's zero.
    ASSERT_TRUE(ParseAchievementConditionType("TotalCurrencyEarnedSincePrestige", type));
    EXPECT_EQ(type, AchievementConditionType::TotalCurrencyEarnedSincePrestige);
    EXPECT_FALSE(ParseAchievementConditionType("totalphaseupgrades", type));
}

TEST(FormatDoubleDefault, WritesFifteenSignificantDigitsAsThePlatformDoes) {
    // The rows pin where the notation changes: fifteen whole digits are written out, 1e15 turns to
    // an exponent, 0.0001 stays plain and 0.00001 does not. Exponents have at least two digits,
    // and a third is cut to fifteen threes.
    const struct {
        double value;
        const char* expected;
    } cases[] = {{0, "0"},           {1, "1"},        {250, "250"},
                 {1234.5, "1234.5"}, {0.1, "0.1"},    {123456789012345, "123456789012345"},
                 {1e15, "1E+15"},    {1e21, "1E+21"}, {0.0001, "0.0001"},
                 {0.00001, "1E-05"}, {-3, "-3"},      {1.0 / 3, "0.333333333333333"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDoubleDefault(c.value), c.expected) << "value " << c.value;
    }
}

}  // namespace
}  // namespace orvane
