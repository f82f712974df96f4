/*
 * Tests the two chores on a small balance and save, then once more through the real menu buttons.
 * The fixture fills 15 phases with bonuses that are out of reach, and each test lowers levels or
 * sets helpers for just the phases it needs. Results are read back from the save: purchased flags,
 * remaining currency and ability times.
 */
#include "game/screens/project/FeatureShortcut.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/screens/project/BottomBarTemplate.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

// Holds the balance, save, context and world shared by the tests, with short accessors into them.
class FeatureShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        balance.phaseData.phases.resize(15);
        for (SinglePhaseData& phase : balance.phaseData.phases) {
            for (BonusData& bonus : phase.bonuses) {
                bonus.level = 100;  // out of reach unless a test says otherwise
                bonus.cost = 10;
            }
        }
        // The context is built last, once the balance has its phases and the world member exists.
        context = std::make_unique<TestContext>(world, balance, *save);
    }
    // Phase numbers count from 1 in this and the next two accessors, while a bonus index k counts
    // from 0, so Bonus(1, 0) is the first bonus of the first phase.
    PhaseSaveData& Saved(int n) { return save->GetCurrentProject().GetPhaseSaveData(n); }
    BonusData& Bonus(int n, int k) {
        return balance.phaseData.phases[static_cast<size_t>(n - 1)].bonuses[static_cast<size_t>(k)];
    }
    SingleHelperAbilityData& Ability(int n) {
        return balance.phaseData.phases[static_cast<size_t>(n - 1)].helper.ability;
    }
    // Bonuses in reach: phase 1 (level 2) has two, one of them bought, and one a level too
    // high; phase 2 (level 1) has two.
    void Bonuses() {
        Saved(1).level = 2;
        Saved(2).level = 1;
        Bonus(1, 0).level = 1;
        Bonus(1, 1).level = 2;
        Saved(1).bonusesPurchased[1] = true;
        Bonus(1, 2).level = 3;
        // Cheaper than the others, so that only its level of 3, against the phase's 2, can keep it
        // from being bought.
        Bonus(1, 2).cost = 1;
        Bonus(2, 0).level = 1;
        Bonus(2, 1).level = 1;
    }

    // Members are destroyed from the last to the first, so balance and save are still there when
    // the world and then the context go.
    GameBalance balance;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
};

TEST_F(FeatureShortcutTest, BuyAllBuysWhatIsInReachAndAffordableLowerPhasesFirst) {
    Bonuses();
    // Enough for two bonuses at 10 each: the open one of phase 1, then the first of phase 2. The
    // remaining 5 can't pay for the third.
    save->EarnCurrency(25);
    EXPECT_EQ(BuyAllBonuses(*context), 2);
    EXPECT_TRUE(Saved(1).bonusesPurchased[0]);
    EXPECT_FALSE(Saved(1).bonusesPurchased[2]) << "its phase is below its level";
    EXPECT_TRUE(Saved(2).bonusesPurchased[0]);
    EXPECT_FALSE(Saved(2).bonusesPurchased[1]) << "the money ran out";
    EXPECT_DOUBLE_EQ(save->AvailableCurrency(), 5);
    // Nothing left the player can pay for: nothing is bought, nothing spent.
    EXPECT_EQ(BuyAllBonuses(*context), 0);
    EXPECT_DOUBLE_EQ(save->AvailableCurrency(), 5);
}

TEST_F(FeatureShortcutTest, ActivateAllStartsOnlyTheIdleAbilitiesAtTheirHelpersLevel) {
    // Each row differs from the ready one in phase 1 by what should hold its ability back: the
    // helper's level, a running time or a cooldown.
    const struct {
        int phase;
        int helperLevel;
        float running, cooling;
        float afterwards;  // time the ability runs once the shortcut is pressed
    } rows[] = {
        {1, 5, 0, 0, 30},   // ready: starts for its duration
        {2, 4, 0, 0, 0},    // helper below the ability's level
        {3, 6, 12, 0, 12},  // already running
        {4, 5, 0, 100, 0},  // cooling down
        {5, 0, 0, 0, 0},    // no helper
    };
    for (const auto& r : rows) {
        Ability(r.phase).availableAtLevel = 5;
        Ability(r.phase).duration = 30;
        // Row 2 falls one level short with 4 against 5, row 1 meets the level exactly, and row 3
        // is above it but still running.
        Saved(r.phase).helperLevel = r.helperLevel;
        Saved(r.phase).helperAbility_TimeRemaining = r.running;
        Saved(r.phase).helperAbility_CooldownTimeRemaining = r.cooling;
    }
    EXPECT_EQ(ActivateAllAbilities(*context), 1);
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(Saved(r.phase).helperAbility_TimeRemaining, r.afterwards)
            << "phase " << r.phase;
        // Starting leaves the cooldown as it was too: phase 1 stays at 0 here.
        EXPECT_FLOAT_EQ(Saved(r.phase).helperAbility_CooldownTimeRemaining, r.cooling);
    }
    // Phase 1 is now running with 30 left, so a second press finds nothing ready.
    EXPECT_EQ(ActivateAllAbilities(*context), 0);
}

TEST_F(FeatureShortcutTest, TheMenuShortcutsDoTheirChoreWhenPressed) {
    Bonuses();
    save->EarnCurrency(100);
    Ability(1).availableAtLevel = 5;
    Ability(1).duration = 30;
    Saved(1).helperLevel = 5;
    SceneObject* bar = BuildBottomBar(world, world.CreateObject("Screen"), *context);
    const FeatureButtons menu = BuildFeatureButtons(world, bar, *context);
    // The menu is built hidden, and a shortcut connects its click in OnShow. Both the shortcuts
    // and the menu buttons that hold them have to be active before the presses below.
    for (SceneObject* o :
         {menu.bonuses, menu.abilities, menu.bonusesBuyAll, menu.abilitiesActivateAll}) {
        o->SetActive(true);
    }
    world.Tick(0);
    // Calls the button directly, so no pointer position or layout is involved.
    menu.bonusesBuyAll->GetComponent<Button>()->OnClick(PointerData{});
    EXPECT_TRUE(Saved(1).bonusesPurchased[0]);
    EXPECT_TRUE(Saved(2).bonusesPurchased[0]);
    EXPECT_TRUE(Saved(2).bonusesPurchased[1]);
    // Three bonuses at 10 each come off the 100. Here the money covers all that is in reach, so
    // the second bonus of phase 2 is bought as well.
    EXPECT_DOUBLE_EQ(save->AvailableCurrency(), 70);
    menu.abilitiesActivateAll->GetComponent<Button>()->OnClick(PointerData{});
    // The ability starts with its full duration, as no tick has run since the press.
    EXPECT_FLOAT_EQ(Saved(1).helperAbility_TimeRemaining, 30);
}

}  // namespace
}  // namespace orvane
