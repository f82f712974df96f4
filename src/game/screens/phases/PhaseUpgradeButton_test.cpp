/*
 * Drives the level-up button on a real card from the game's template: set quantity and balance,
 * run frames, press, then read the save, the balance, the label and the sounds played. Expected
 * prices come from the price curve, where level 1 costs 112 and each further level 1.12 times the
 * one before. The cases cover the maximum, fixed quantities, an empty purse, milestones and a
 * price ability.
 */
#include "game/screens/phases/PhaseUpgradeButton.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/data/PurchasePrices.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {
namespace {

class PhaseUpgradeButtonTest : public PhaseFixture {
protected:
    // Phase 1 at level 1 with B = 100, r = 1.12, shown and priced.
    TestCard ShownCard(int32_t count, double balance) {
        purchaseCount.Value = count;
        SetBalance(balance);
        TestCard card = Card(1);
        // The card becomes available in the first frame, and its button gets a price in the next.
        Ticks(2);
        return card;
    }
};

TEST_F(PhaseUpgradeButtonTest, MaxBuysWhatTheBalancePaysFor) {
    // 999 lies above the button's threshold, so it stands for the maximum and not for 999 levels.
    TestCard card = ShownCard(999, 1000);
    // ln(1000 x 0.12 / 112 + 1) / ln 1.12 = 6.43; 112 x (1.12^6 - 1) / 0.12 = 908.90.
    EXPECT_EQ(card.upgradeButton->MaxAffordable(), 6);
    EXPECT_EQ(card.upgradeButton->AmountPurchasing(), 6);
    EXPECT_EQ(card.upgradeText->text(), "Upgrade (x6)");
    EXPECT_EQ(card.upgrade->amount, 6);
    EXPECT_NEAR(card.upgrade->cost, 908.90, 0.005);
    EXPECT_EQ(card.upgrade->cost, card.upgradeButton->BulkPurchaseCost(6));
    EXPECT_TRUE(card.upgradeAvailable->active());
    EXPECT_EQ(card.upgradeFace->color.a, 1.0f);

    const double price = card.upgrade->cost;
    Press(card.upgradePress);
    EXPECT_EQ(Saved(1).level, 7);
    EXPECT_EQ(Balance(), 1000 - price);
    EXPECT_EQ(globalsLog.back(), "Purchased 6 levels");
    // Re-priced at once for the new level: what is left pays for no level.
    EXPECT_EQ(card.upgrade->amount, 1);
    // About 91.10 is left, while the step from level 7 costs about 221.07; the maximum then falls
    // back to one level.
    EXPECT_EQ(card.upgrade->cost, prices::BulkPurchaseCost(Data(1), 1, 7, 1));
    EXPECT_EQ(card.upgradeText->text(), "Upgrade (x1)");
}

TEST_F(PhaseUpgradeButtonTest, FixedQuantitiesArePricedAsTheSumOfTheirLevels) {
    struct Case {
        int32_t count;
        const char* text;
    };
    const Case cases[] = {{1, "Upgrade (x1)"}, {10, "Upgrade (x10)"}, {100, "Upgrade (x100)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NewWorld();
        TestCard card = ShownCard(c.count, 0);
        double sum = 0;
        // Buying n levels from level 1 pays the prices at levels 1 to n, so ten levels end with
        // the price at level 10.
        for (int32_t l = 1; l < 1 + c.count; ++l) {
            sum += Data(1).GetUpgradeCost(l);
        }
        EXPECT_EQ(card.upgradeText->text(), c.text);
        EXPECT_EQ(card.upgrade->amount, c.count);
        // The margin is relative because the sums differ widely in size: a hundred levels come to
        // about 78 million.
        EXPECT_NEAR(card.upgrade->cost, sum, sum * 1e-6);
    }
}

TEST_F(PhaseUpgradeButtonTest, UnaffordableMaxShowsOneLevelGreyedOut) {
    TestCard card = ShownCard(999, 0);
    EXPECT_EQ(card.upgradeText->text(), "Upgrade (x1)");
    EXPECT_EQ(card.upgrade->cost, Data(1).GetUpgradeCost(1));
    EXPECT_EQ(card.upgradeFace->color.a, 0.5f);
    EXPECT_FALSE(card.upgradeAvailable->active());
    // A press that cannot be paid for leaves the level alone and gives one error beep.
    Press(card.upgradePress);
    EXPECT_EQ(Saved(1).level, 1);
    EXPECT_EQ(ErrorBeeps().size(), 1u);
}

TEST_F(PhaseUpgradeButtonTest, CrossingAMilestoneChimesOnce) {
    SetMilestones(1, {10, 15, 50, 100});
    struct Case {
        const char* name;
        int32_t from, buy;
        size_t chimes;
    };
    // A chime needs the level before to lie below a milestone and the level after to be at or
    // above it. From 8 to 18 passes both 10 and 15 but chimes once; from 10 to 11 starts on the
    // milestone and stays silent.
    const Case cases[] = {
        {"two milestones in one purchase", 8, 10, 1},
        {"landing on a milestone", 9, 1, 1},
        {"leaving a milestone", 10, 1, 0},
        {"between milestones", 11, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        StartSound();
        Saved(1).level = c.from;
        TestCard card = ShownCard(c.buy, 1e12);
        // Drops sounds from the card's set-up, so only those of the press are compared.
        out.ClearRecord();
        Press(card.upgradePress);
        EXPECT_EQ(Saved(1).level, c.from + c.buy);
        EXPECT_EQ(Played("tripleBeep"), std::vector<float>(c.chimes, 0.2f));
    }
}

TEST_F(PhaseUpgradeButtonTest, PhaseCostAbilityHalvesThePrices) {
    TestCard card = ShownCard(999, 1000);
    const double fullOne = Data(1).GetUpgradeCost(1);
    EXPECT_EQ(card.upgradeButton->MaxAffordable(), 6);

    SingleHelperData& helper = Data(1).helper;
    helper.ability.multiplierType = MultiplierType::PhaseCost;
    helper.ability.multiplier = 0.5f;
    // The ability counts only while it has time remaining; the multiplier alone would leave prices
    // as they were.
    Saved(1).helperAbility_TimeRemaining = 20;
    Ticks(1);
    // ln(1000 x 0.12 / 56 + 1) / ln 1.12 = 10.1.
    EXPECT_EQ(card.upgradeButton->MaxAffordable(), 10);
    EXPECT_EQ(card.upgrade->amount, 10);
    EXPECT_NEAR(card.upgradeButton->BulkPurchaseCost(1), fullOne / 2, 1e-9);
    purchaseCount.Value = 1;
    // The priced button keeps its last pushed price until the next frame, so the changed quantity
    // needs a tick to show.
    Ticks(1);
    EXPECT_NEAR(card.upgrade->cost, fullOne / 2, 1e-9);
}

}  // namespace
}  // namespace orvane
