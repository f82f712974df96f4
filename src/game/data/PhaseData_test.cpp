/*
 * Pins the numeric rules behind prices: which precision each power uses, how ties round, and how
 * the closed-form bulk price agrees with adding up single level-ups. It also checks the bonus
 * wording and the one-based lookups of project and boost data. Most expectations rest on the
 * default base cost of 100 and factor 1.12f, so changing those defaults breaks them.
 */
#include "game/data/PhaseData.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/data/ProjectData.h"
#include "game/data/TimedBoostData.h"

namespace orvane {
namespace {

TEST(PhaseDataTest, LevelUpCostIsADoublePowerOfTheSingleFactor) {
    SinglePhaseData phase;
    EXPECT_EQ(phase.GetUpgradeCost(0), 100);
    const double level10 = phase.GetUpgradeCost(10);
    EXPECT_EQ(level10, 100 * std::pow(static_cast<double>(1.12f), 10));
    EXPECT_NEAR(level10, 310.58483, 1e-5);
    // The single-precision factor shows in the eighth significant digit.
    EXPECT_NEAR(100 * std::pow(1.12, 10), 310.58482, 1e-5);
    // The float 1.12f widens to slightly more than the double 1.12, so taking the factor as a
    // double literal would change prices.
    EXPECT_NE(level10, 100 * std::pow(1.12, 10));
}

TEST(PhaseDataTest, TrainingCostRoundsHalfToEven) {
    struct Case {
        double baseCost;
        float factor;
        int level;
        double expected;
    };
    // Factors 1.5 and 2.5 are exact in binary, so these products are true ties; 2.5 and 4.5 go
    // down to the even integer while 7.5 goes up to 8.
    for (const Case& c :
         {Case{100, 1.12f, 0, 112}, Case{100, 1.12f, 9, 311}, Case{5, 1.5f, 0, 8},  // 7.5 -> 8
          Case{1, 2.5f, 0, 2},                                                      // 2.5 -> 2
          Case{3, 1.5f, 0, 4}}) {                                                   // 4.5 -> 4
        SingleHelperData helper;
        helper.baseCost = c.baseCost;
        helper.costIncreaseFactor = c.factor;
        EXPECT_EQ(helper.GetUpgradeCost(c.level, 1), c.expected) << c.baseCost << " " << c.level;
    }
    EXPECT_EQ(SingleHelperData{}.GetMaxLevel(), 10);
    EXPECT_EQ(SingleHelperData{}.multipliers.back(), 2.0f);
}

TEST(PhaseDataTest, BonusDescriptions) {
    struct Case {
        MultiplierType type;
        bool global;
        float multiplier;
        const char* text;
    };
    // The last two types have no wording of their own and reach the default branch, whatever the
    // global flag says.
    for (const Case& c :
         {Case{MultiplierType::Output, false, 2, "Phase Output x2"},
          Case{MultiplierType::Output, true, 1.5f, "All Phases Output x1.5"},
          Case{MultiplierType::ProductionSpeed, false, 3, "Phase production speed x3"},
          Case{MultiplierType::ProductionSpeed, true, 1.25f, "All phases production speed x1.25"},
          Case{MultiplierType::PhaseCost, false, 2, "UNDEFINED"},
          Case{MultiplierType::TappingMainWindow, true, 2, "UNDEFINED"}}) {
        // Positional initialisation follows the field order of BonusData, where the global flag
        // comes before the type, the reverse of Case.
        BonusData bonus{10, 100, c.global, c.type, c.multiplier};
        EXPECT_EQ(bonus.GetDescription(), c.text);
    }
}

TEST(PhaseDataTest, LookupsAreOneBased) {
    SingleProjectData project;
    project.completionAfterPhase = 12;
    EXPECT_EQ(project.globalAfterPhase(), 11);
    project.phases.resize(15);
    project.phases[2].phaseName = "third";
    EXPECT_EQ(project.GetPhase(3).phaseName, "third");

    TimedBoostData boosts;
    boosts.boosts.resize(3);
    // Two entries share an id so that the first match, index 1, is told apart from the last; an
    // unknown id falls back to entry 0.
    boosts.boosts[1].shopItemId = "AdReward";
    boosts.boosts[2].shopItemId = "AdReward";
    EXPECT_EQ(boosts.GetBoostIndexFromItemId("AdReward"), 1);
    EXPECT_EQ(boosts.GetBoostIndexFromItemId("Nothing"), 0);
    EXPECT_EQ(&boosts.GetBoostFromItemId("Nothing"), &boosts.boosts[0]);
}

}  // namespace
}  // namespace orvane

#include "game/data/PurchasePrices.h"

namespace orvane {
namespace {

TEST(PurchasePricesTest, BulkAndMax) {
    SinglePhaseData phase;  // B = 100, r = 1.12
    // The first level costs 112, and log(1000 x 0.12 / 112 + 1) / log(1.12) is about 6.43, so six
    // levels fit.
    EXPECT_EQ(prices::MaxAffordable(phase, 1, 1, 1000), 6);
    EXPECT_NEAR(prices::BulkPurchaseCost(phase, 1, 1, 6), 908.90, 0.01);
    EXPECT_EQ(prices::MaxAffordable(phase, 1, 1, 0), 1);
    // A negative balance makes the logarithm negative, and the result is still raised to 1.
    EXPECT_EQ(prices::MaxAffordable(phase, 1, 1, -5), 1);
    EXPECT_GT(prices::MaxAffordable(phase, 0.5f, 1, 1000), 6);
    // The bulk price is the sum of the single prices.
    double sum = 0;
    for (int level = 4; level < 14; ++level) {
        sum += phase.GetUpgradeCost(level);
    }
    // The tolerance scales with the sum because the closed form and the repeated addition round
    // differently.
    EXPECT_NEAR(prices::BulkPurchaseCost(phase, 1, 4, 10), sum, sum * 1e-6);
    EXPECT_NEAR(prices::BulkPurchaseCost(phase, 0.5f, 4, 10), sum / 2, sum * 1e-6);
    // Hiring costs the base cost; the first training 100 x 1.12^2 rounded.
    SingleHelperData helper;
    EXPECT_EQ(prices::HirePrice(helper), 100);
    EXPECT_EQ(prices::TrainingPrice(helper, 1, 1), 125);
    // The price factor applies after rounding, 125 x 0.5, so a discounted training price can be
    // fractional.
    EXPECT_EQ(prices::TrainingPrice(helper, 1, 0.5f), 62.5);
}

}  // namespace
}  // namespace orvane
