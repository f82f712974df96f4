/*
 * Checks the bonus rows, cards and list by building them from the game's own templates and reading
 * the parts that result. Each test sets levels, prices and balance in the fixture's data first,
 * then ticks the world so the components catch up, and compares what is shown with what is saved.
 * The list tests go on to press the buy-all button and follow the money through the phases.
 */
#include "game/screens/bonuses/BonusList.h"

#include <limits>

#include "game/screens/bonuses/BonusFixture.h"

namespace orvane {
namespace {

using BonusRowTest = BonusFixture;

TEST_F(BonusRowTest, BarFillFollowsTheBonusLevelsAndStaysFullPastTheLast) {
    SetMilestones(1, {10, 25, 50, 100});
    TestBonusRow row = Row(1);
    struct Case {
        int32_t level;
        float fill;
        float shown;
    };
    // Between two milestones the fill moves evenly from one marker to the next. Level 30 is 5 of
    // the 25 levels from 25 to 50, a fifth of the way from 0.3869 to 0.6935, about 0.448. Past the
    // last milestone GetFill keeps counting: level 150 is twice the 50 to 100 stretch, about 1.31,
    // while the shown bar stops at 1.
    const Case cases[] = {
        {0, 0, 0},
        {5, 0.0804f / 2, 0.0804f / 2},
        {10, 0.0804f, 0.0804f},
        {30, 0.3869f + (0.6935f - 0.3869f) / 5, 0.3869f + (0.6935f - 0.3869f) / 5},
        {100, 1, 1},
        {150, 0.6935f + (1 - 0.6935f) * 2, 1},
    };
    for (const Case& c : cases) {
        Saved(1).level = c.level;
        EXPECT_NEAR(row.row->GetFill(), c.fill, 1e-5f) << c.level;
        // The bar follows within a second.
        Ticks(61);
        EXPECT_NEAR(row.bar->fillAmount, c.shown, 1e-5f) << c.level;
    }
}

TEST_F(BonusRowTest, RowIsDimUntilThePhaseIsBoughtAndNeverGoesBack) {
    Saved(3).level = 0;
    TestBonusRow row = Row(3);
    EXPECT_EQ(row.number->text(), "Phase 3");
    Ticks(2);
    EXPECT_TRUE(row.preAvailable->active());
    EXPECT_FALSE(row.available->active());
    Saved(3).level = 1;
    Ticks(1);
    EXPECT_TRUE(row.available->active());
    EXPECT_FALSE(row.preAvailable->active());
    // A level that falls back to 0 must not close the row again: isAvailable stays set once it has
    // been reached.
    Saved(3).level = 0;
    Ticks(1);
    EXPECT_TRUE(row.row->isAvailable);
}

TEST_F(BonusRowTest, CardLooksFollowLevelAndPurchase) {
    SetBonus(1, 0, 10, 300);
    SetBonus(1, 1, 10, 300, 1.5f, true);
    struct Case {
        int32_t level;
        bool bought;
        bool button;
        bool tick;
        bool locked;
    };
    const Case cases[] = {
        {9, false, false, false, true},   // one level short
        {10, false, true, false, false},  // exactly the bonus level: buyable
        {10, true, false, true, false},
        {40, true, false, true, false},
    };
    for (const Case& c : cases) {
        Saved(1).level = c.level;
        Saved(1).bonusesPurchased[0] = c.bought;
        TestBonusRow row = Row(1);
        Ticks(1);
        const TestBonusCard& card = row.cards[0];
        EXPECT_EQ(card.buttonShown(), c.button) << c.level << c.bought;
        EXPECT_EQ(card.tick->active(), c.tick) << c.level << c.bought;
        EXPECT_EQ(card.locked->active(), c.locked) << c.level << c.bought;
        // Never affordable while locked, free once bought.
        const double expected = c.bought   ? 0.0
                                : c.locked ? std::numeric_limits<double>::max()
                                           : 300.0;
        EXPECT_EQ(card.priced->cost, expected) << c.level << c.bought;
        // Each case gets a fresh row, so no look carries over from the case before; the tick lets
        // the removal finish before the next one is built.
        world->Destroy(&row.row->object());
        Ticks(1);
    }
    TestBonusRow row = Row(1);
    EXPECT_EQ(row.cards[0].level->text(), "Lv 10");
    EXPECT_EQ(row.cards[0].effect->text(), "Phase Output x2");
    // With equal pictures the two icon checks below could not tell a local bonus from a global
    // one.
    ASSERT_NE(row.cards[0].bonus->sprite_Local, row.cards[0].bonus->sprite_Global);
    EXPECT_EQ(row.cards[0].icon->sprite, row.cards[0].bonus->sprite_Local);
    EXPECT_EQ(row.cards[1].effect->text(), "All Phases Output x1.5");
    EXPECT_EQ(row.cards[1].icon->sprite, row.cards[1].bonus->sprite_Global);
}

TEST_F(BonusRowTest, PressBuysOnceAndTheSavedFlagRaisesTheCalculatorOutput) {
    SetBonus(1, 0, 1, 300, 2);
    Saved(1).level = 4;
    SetBalance(1000);
    TestBonusRow row = Row(1);
    Ticks(1);
    const double before = calc->GetCurrentProjectOutput(1);

    Press(row.cards[0].press);
    // 1000 less the price of 300; the multiplier of 2 then doubles the phase's output.
    EXPECT_DOUBLE_EQ(Balance(), 700);
    EXPECT_TRUE(Bought(1, 0));
    EXPECT_EQ(Played("unlock"), std::vector<float>{1.0f});
    EXPECT_EQ(Played("phaseUnlock"), std::vector<float>{0.4f});
    EXPECT_DOUBLE_EQ(calc->GetCurrentProjectOutput(1), 2 * before);
    Ticks(1);
    EXPECT_FALSE(row.cards[0].buttonShown());
    EXPECT_TRUE(row.cards[0].tick->active());

    // A row built anew from the same save (as after a reload) shows it bought.
    world->Destroy(&row.row->object());
    Ticks(1);
    TestBonusRow again = Row(1);
    Ticks(1);
    EXPECT_TRUE(again.cards[0].tick->active());
    EXPECT_FALSE(again.cards[0].buttonShown());
}

class BonusListTest : public BonusFixture {
protected:
    // The screen as authored: list area, buy-all button, built on first activation.
    BonusList* Screen() {
        SceneObject* root = world->CreateObject("Bonuses");
        // Held inactive until every field is set, because the list builds its rows on first
        // activation and gives up with an error if the balance, container or template is absent.
        root->SetActive(false);
        list = root->AddComponent<BonusList>(context());
        list->projectDataList = &projects;
        list->phaseBonusesPrefab = RowTemplate();
        list->container = MakeRef(world->CreateObject("container", root));
        buyAll = world->CreateObject("buyAll", root)->AddComponent<Button>();
        list->button_PurchaseAll = MakeRef(buyAll);
        root->SetActive(true);
        return list;
    }
    BonusList* list = nullptr;
    Button* buyAll = nullptr;
};

TEST_F(BonusListTest, BuildsOneRowPerPhaseInOrder) {
    Screen();
    ASSERT_EQ(list->bonuses.size(), 15u);
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(list->bonuses[static_cast<size_t>(n - 1)]->phaseNumber, n);
    }
}

TEST_F(BonusListTest, BuyAllServesLowerPhasesFirstAndSkipsWhatItCannotAfford) {
    SetBonus(1, 0, 1, 500);
    SetBonus(1, 1, 1, 100);
    SetBonus(1, 2, 20, 1);  // locked: never bought, however cheap
    SetBonus(2, 0, 1, 40);
    SetBonus(2, 1, 1, 40);
    Saved(1).level = 5;
    Saved(2).level = 5;
    SetBalance(150);
    Screen();
    Ticks(1);
    // With 150 to spend, the 500 bonus is passed over, the 100 one leaves 50 and the locked one is
    // ignored. Phase 2 then takes its first bonus for 40, and the remaining 10 cannot pay for the
    // second.
    Press(buyAll);
    EXPECT_FALSE(Bought(1, 0));
    EXPECT_TRUE(Bought(1, 1));
    EXPECT_FALSE(Bought(1, 2));
    EXPECT_TRUE(Bought(2, 0));
    EXPECT_FALSE(Bought(2, 1));
    EXPECT_DOUBLE_EQ(Balance(), 10);

    // Bought bonuses are not paid for twice.
    SetBalance(540);
    Press(buyAll);
    EXPECT_TRUE(Bought(1, 0));
    EXPECT_TRUE(Bought(2, 1));
    EXPECT_DOUBLE_EQ(Balance(), 0);
}

}  // namespace
}  // namespace orvane
