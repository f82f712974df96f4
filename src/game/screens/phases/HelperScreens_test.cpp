/*
 * Drives the hire-and-train screen and the ability list inside a live World, by pressing buttons
 * and ticking frames, and checks the outcome in the save, the labels and the colours. The tests
 * first write levels into the save, then build a card or list under the canvas, then tick, because
 * the widgets pick up state in their frame updates. Cards, screens and tests share one save
 * object, so a value written through Saved or SetCurrentProjectCurrency shows up in the widgets
 * after enough ticks.
 */
#include "game/screens/phases/HelperScreens.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/screens/abilities/HelperAbilityContainer.h"
#include "game/screens/abilities/HelperAbilityList.h"
#include "game/screens/phases/HelperOverlay.h"
#include "game/screens/phases/HelperSection.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseCard.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

// The real balance, the game's own save and a context over both.
class HelperScreensTest : public ::testing::Test {
protected:
    // The save is a process-wide instance, so records left by an earlier test are overwritten
    // here. The project is chosen before the loop because GetCurrentProject depends on it.
    void SetUp() override {
        const auto error = LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance);
        ASSERT_FALSE(error) << error->message();
        save.data.currentProject = 1;
        for (int n = 1; n <= 15; ++n) {
            save.GetCurrentProject().GetPhaseSaveData(n) = PhaseSaveData(0, 0);
        }
        context = std::make_unique<TestContext>(*world, balance, save);
        canvas = world->CreateObject("Canvas");
    }
    // The world goes first, so errors logged while its objects are torn down still count, and
    // components that hold a reference to the context are gone before the context is.
    void TearDown() override {
        world.reset();
        EXPECT_TRUE(log.Errors().empty());
    }
    // The step is fixed, so counts read as time: 15 ticks are a quarter of a second, 60 a full
    // one.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(1.0f / 60.0f);
        }
    }
    // Init runs before the first tick, since a card ignores its frames until it knows its phase.
    // The card comes back still in its pre-available look; a tick makes it available.
    Phase* Card(int n) {
        SceneObject* root = world->CreateFromTemplate(PhaseCardTemplate(*context), canvas);
        Phase* phase = root->GetComponent<Phase>();
        phase->Init(n);
        return phase;
    }
    // Calls the click handler directly, with default pointer data. A failed assertion leaves only
    // this helper, so callers that need the object check it themselves.
    static void Press(SceneObject* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<Button>()->OnClick(PointerData{});
    }
    PhaseSaveData& Saved(int n) { return save.GetCurrentProject().GetPhaseSaveData(n); }

    LogCapture log;
    GameBalance balance;
    PlayerSaveData& save = PlayerSaveData::instance();
    std::unique_ptr<TestContext> context;
    // Declared after the context, so it is also destroyed before it when TearDown has not reset
    // it.
    std::unique_ptr<World> world = std::make_unique<World>();
    SceneObject* canvas = nullptr;
};

TEST_F(HelperScreensTest, TrayAppearsAtLevelFiveAndHiresThroughTheScreen) {
    Saved(1).level = 5;
    Phase* phase = Card(1);
    SceneObject* area = phase->object().Find("available/unlockedPhase/helperArea");
    ASSERT_NE(area, nullptr);
    // Read before the first tick, while the tray has not yet added its height to the card.
    const float height = phase->object().layout().sizeOffset.y;
    Ticks(2);
    EXPECT_TRUE(area->activeInHierarchy());
    EXPECT_EQ(phase->object().layout().sizeOffset.y, height + kHelperTrayHeight);
    EXPECT_EQ(area->Find("Tray/text_Helper")->GetComponent<TextLabel>()->text(), "Hire Helper");

    Press(area->Find("Tray/button_Buy"));
    HelperOverlay* overlay = world->FindComponent<HelperOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->object().parent(), canvas) << "the screen covers the whole canvas";
    EXPECT_EQ(overlay->helperLevels.size(), 10u);
    EXPECT_EQ(overlay->helperIcon->sprite,
              balance.projectData.GetProject(1).GetPhase(1).helperIconLarge);

    // Exactly the hire price, so the hire has to go through with nothing to spare.
    const double price = balance.phaseData.GetPhase(1).helper.baseCost;
    save.data.SetCurrentProjectCurrency(price);
    // Once the screen has slid in, the hire reveals the training parts and leaves the panel
    // where it is.
    Ticks(60);
    SceneObject* panel = overlay->object().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Vector2 settled = panel->layout().anchoredPosition;
    Press(&overlay->button_Hire->object());
    // Comparing after each single tick catches a jump that lasts one frame and would be missed by
    // a check at the end.
    for (int frame = 0; frame < 30; ++frame) {
        Ticks(1);
        ASSERT_EQ(panel->layout().anchoredPosition.y, settled.y) << "frame " << frame;
    }
    EXPECT_EQ(Saved(1).helperLevel, 1);
    EXPECT_EQ(area->Find("Tray/text_Helper")->GetComponent<TextLabel>()->text(), "Helper");
    EXPECT_TRUE(overlay->trainingSection->activeInHierarchy());

    Press(overlay->object().Find("Panel/button_Close"));
    // One and a half seconds, enough for the closing screen to leave the world.
    Ticks(90);
    EXPECT_EQ(world->FindComponent<HelperOverlay>(), nullptr);
}

// Every graphic of a priced button of the hire screen, texts included: a half-faded face
// under full-strength texts reads as an enabled button.
std::vector<Graphic*> GraphicsOf(SceneObject& button) {
    std::vector<Graphic*> all;
    // The badge is left out because it is switched on and off instead of faded. Only the object of
    // that name is skipped; graphics on its children would be collected.
    for (Graphic* g : button.ComponentsBelow<Graphic>(true)) {
        if (g->object().name() != "availableIndicator") {
            all.push_back(g);
        }
    }
    return all;
}

TEST_F(HelperScreensTest, HireButtonFadesAndDropsItsBadgeWhileUnaffordable) {
    Saved(1).level = 5;
    Phase* phase = Card(1);
    Ticks(2);
    Press(phase->object().Find("available/unlockedPhase/helperArea/Tray/button_Buy"));
    HelperOverlay* overlay = world->FindComponent<HelperOverlay>();
    ASSERT_NE(overlay, nullptr);
    const double price = balance.phaseData.GetPhase(1).helper.baseCost;
    // The hire screen's button and the tray's, which follows five times a second.
    for (SceneObject* button :
         {&overlay->button_Hire->object(),
          phase->object().Find("available/unlockedPhase/helperArea/Tray/button_Buy")}) {
        ASSERT_NE(button, nullptr);
        SceneObject& hire = *button;
        SceneObject* badge = hire.Find("availableIndicator");
        ASSERT_NE(badge, nullptr);

        struct Case {
            double balance;
            float alpha;
            bool badge;
        };
        // One unit short, exactly enough, then nothing: the last case proves that a button which
        // has lit up fades again.
        for (const Case& c :
             {Case{price - 1, 0.5f, false}, Case{price, 1.0f, true}, Case{0, 0.5f, false}}) {
            save.data.SetCurrentProjectCurrency(c.balance);
            // A quarter of a second outlasts the 0.2 s between two refreshes of the tray, so both
            // buttons have seen the new balance.
            Ticks(15);
            const std::vector<Graphic*> graphics = GraphicsOf(hire);
            ASSERT_GE(graphics.size(), 3u) << "edge, face and caption";
            for (Graphic* g : graphics) {
                EXPECT_FLOAT_EQ(g->color.a, c.alpha) << g->object().name() << " at " << c.balance;
            }
            EXPECT_EQ(badge->active(), c.badge) << c.balance;
        }
    }
}

// A locked ability cannot start, so its button must not look pressable.
TEST_F(HelperScreensTest, AbilityButtonIsFadedUntilTheAbilityUnlocks) {
    const SingleHelperAbilityData& ability = balance.phaseData.GetPhase(1).helper.ability;
    Saved(1).level = 10;
    SceneObject* list = world->CreateFromTemplate(AbilityListOverlayTemplate(*context), canvas);
    Ticks(1);
    HelperAbilityContainer* row = list->FindComponentBelow<HelperAbilityList>()->abilities[0].Get();
    SceneObject* button = row->object().Find("Body/Ability/button_ActivateAbility");
    ASSERT_NE(button, nullptr);
    struct Case {
        int32_t helperLevel;
        AbilityState state;
        float alpha;
    };
    // The two levels on either side of the unlock: one below it the ability is locked, at it the
    // ability is available.
    for (const Case& c : {Case{ability.availableAtLevel - 1, AbilityState::Locked, 0.5f},
                          Case{ability.availableAtLevel, AbilityState::Available, 1.0f}}) {
        Saved(1).helperLevel = c.helperLevel;
        // The row is switched on by hand, so the locked case is tested on an active row whatever
        // the list chose for it. The tick then lets the row work out its state from the new helper
        // level.
        row->object().SetActive(true);
        Ticks(1);
        ASSERT_EQ(row->ability->state, c.state);
        for (Graphic* g : GraphicsOf(*button)) {
            EXPECT_FLOAT_EQ(g->color.a, c.alpha) << g->object().name() << " " << c.helperLevel;
        }
    }
}

TEST_F(HelperScreensTest, AbilityListShowsUnlockedRowsAndActivatesThem) {
    const SingleHelperAbilityData& first = balance.phaseData.GetPhase(1).helper.ability;
    Saved(1).level = 10;
    // Only phase 1 gets a helper. Phase 2 keeps the zeroed record from SetUp, which is why row 1
    // is expected to be hidden. Rows count from 0, phases from 1.
    Saved(1).helperLevel = first.availableAtLevel;
    SceneObject* overlay = world->CreateFromTemplate(AbilityListOverlayTemplate(*context), canvas);
    Ticks(1);
    auto* list = overlay->FindComponentBelow<HelperAbilityList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->abilities.size(), 15u);
    EXPECT_TRUE(list->abilities[0]->object().active());
    EXPECT_FALSE(list->abilities[1]->object().active());

    Press(overlay->Find("Panel/button_ActivateAll"));
    // Compared before another tick, so none of the duration has run down yet.
    EXPECT_EQ(Saved(1).helperAbility_TimeRemaining, first.duration);

    UiSystem ui(*world);  // routes the back action to the topmost screen
    // The key is only queued here; the ticks that follow deliver it and give the list time to
    // close.
    world->input().QueueKey(Key::Escape);
    Ticks(90);
    EXPECT_EQ(world->FindComponent<HelperAbilityList>(), nullptr);
}

}  // namespace
}  // namespace orvane
