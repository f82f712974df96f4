/*
 * Tests the bonuses overlay, the two tap handlers and the floating amount inside a headless app,
 * over the shipped balance and the game's own save record. The fixture starts a new game, builds
 * one GameContext on first use and advances the world in frames of a sixtieth of a second. Touches
 * go in through the input queue, so a tap runs the same route as on screen: event, frame, handler,
 * then save record and scene. PlayerSaveData is a singleton, so what a test writes there is what
 * the screens read and what the final checks look at.
 */
#include "game/screens/bonuses/BonusScreens.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLabel.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/ScreenFixture_test.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/OutlinedTextLabel.h"
#include "game/screens/bonuses/Bonus.h"
#include "game/screens/bonuses/BonusList.h"
#include "game/screens/bonuses/MainTapHandler.h"
#include "game/screens/bonuses/PhaseBonuses.h"
#include "game/screens/bonuses/TapHandler.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The screens over the shipped balance and the game's own record, a new game.
class BonusScreensTest : public ::testing::Test {
protected:
    // The new game is started in the constructor, before a test body can change the shared save
    // record or build the context over the balance.
    BonusScreensTest() { EXPECT_TRUE(testing::StartNewGameOnShippedBalance(balance)); }
    // An error line logged during a test fails it, even when its own checks pass. The overlay's
    // rows report a bad phase number this way.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            app.world().Tick(kFrame);
        }
    }
    // A touch as the screen delivers it, at canvas point p (the window is the canvas).
    void Tap(Vector2 p) {
        // Press and release are queued in separate frames, so a button sees a finger that stays
        // down for a frame. A tap therefore moves the world on by two frames, which counts towards
        // the waits below.
        app.world().input().QueuePointer({PointerPhase::Down, 0, p});
        Ticks(1);
        app.world().input().QueuePointer({PointerPhase::Up, 0, p});
        Ticks(1);
    }
    static Vector2 Centre(SceneObject* o) { return o->layout().WorldBounds().center(); }

    // The context over the balance and the game's own record, its sound service in the app.
    const GameContext& Context() {
        // Built on the first call and not as a plain member, because it needs the app's world and
        // the app is constructed after it. Later calls return the same object, so the templates
        // and handlers of one test share one context.
        if (!context) {
            context =
                std::make_unique<TestContext>(app.world(), balance, PlayerSaveData::instance());
        }
        return *context;
    }

    // Declared first, so it is constructed before the app and destroyed after it.
    LogCapture log;
    GameBalance balance;
    std::unique_ptr<TestContext> context;  // outlives the app's world that uses it
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
};

TEST_F(BonusScreensTest, OverlayBuildsARowPerPhaseBuysByTapAndCloses) {
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    ProjectSaveData& project = PlayerSaveData::instance().GetCurrentProject();
    // Level 30 puts some bonuses within reach and makes rows 1 to 3 available. Phase 4 is left as
    // the new game has it, which the check of the dim look further down relies on.
    for (int32_t n = 1; n <= 3; ++n) {
        project.GetPhaseSaveData(n).level = 30;
    }
    // Enough money that the level alone decides what can be bought in the checks below.
    PlayerSaveData::instance().data.SetCurrentProjectCurrency(1e9);
    SceneObject* overlay = world.CreateFromTemplate(BonusListOverlayTemplate(Context()));
    // A row starts dim and turns available in its own OnFrame, so the overlay needs frames before
    // its looks can be checked.
    Ticks(60);
    auto* list = overlay->GetComponent<BonusList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->bonuses.size(), balance.projectData.GetProject(1).phases.size());
    // Rows are indexed from 0 and phases from 1: bonuses[2] is phase 3, and bonuses[3] is phase 4,
    // which has not been bought.
    EXPECT_EQ(list->bonuses[2]->text_PhaseNumber->text(), "Phase 3");
    EXPECT_TRUE(list->bonuses[2]->available->active());
    EXPECT_TRUE(list->bonuses[3]->preAvailable->active());

    // Drawn for a look; the picture goes to ORVANE_SHOT_DIR when set.
    EXPECT_TRUE(testing::SavedFrame(app, "bonuses-overlay.png").ok());

    // The first card of phase 1, bought with a tap on its button.
    Bonus* first = list->bonuses[0]->bonuses[0].Get();
    ASSERT_NE(first, nullptr);
    // The tap below can only buy a bonus whose level the phase has reached, so a balance change
    // that breaks this stops the test here and not at a puzzling later check.
    ASSERT_LE(first->bonusData.level, 30);
    // World bounds are read straight after this, so the layout has to be up to date first.
    app.ui().UpdateLayout();
    // Every card's level sits clear of its icon, three-digit levels included.
    for (const Ref<PhaseBonuses>& row : list->bonuses) {
        for (const Ref<Bonus>& card : row->bonuses) {
            const Rect icon = card->image_Icon->layout().WorldBounds();
            const Rect level = card->text_Level->layout().WorldBounds();
            EXPECT_GE(level.x, icon.x + icon.width) << card->text_Level->text();
        }
    }
    Tap(Centre(&first->button->object()));
    EXPECT_TRUE(project.GetPhaseSaveData(1).bonusesPurchased[0]);
    // The purchase is already in the save record; the extra frame lets the card show its tick
    // mark.
    Ticks(1);
    EXPECT_TRUE(first->tick->active());

    // Buy all takes the rest the three phases have reached.
    SceneObject* buyAll = world.Find("BonusesOverlay/Panel/button_PurchaseAll");
    ASSERT_NE(buyAll, nullptr);
    Tap(Centre(buyAll));
    for (int32_t n = 1; n <= 3; ++n) {
        for (int k = 0; k < 4; ++k) {
            const BonusData& b = balance.phaseData.GetPhase(n).bonuses[static_cast<size_t>(k)];
            // Checked both ways: a bonus at level 30 or below must be bought and one above 30 must
            // not, however much money is left. Bonus 0 of phase 1 was bought by the tap above and
            // must still be marked.
            EXPECT_EQ(project.GetPhaseSaveData(n).bonusesPurchased[static_cast<size_t>(k)],
                      b.level <= 30)
                << n << " " << k;
        }
    }

    // Closing destroys the overlay, so the raw pointer must not be used afterwards. The Ref can
    // still be asked and gives null once the object is gone.
    const Ref<SceneObject> alive = MakeRef(overlay);
    world.input().QueueKey(Key::Escape);
    Ticks(60);
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(BonusScreensTest, CloseButtonRemovesTheOverlay) {
    ASSERT_TRUE(app.ok());
    SceneObject* overlay = app.world().CreateFromTemplate(BonusListOverlayTemplate(Context()));
    // The overlay gets a second to settle before its close button is located and tapped.
    Ticks(60);
    const Ref<SceneObject> alive = MakeRef(overlay);
    Tap(Centre(app.world().Find("BonusesOverlay/Panel/button_Close")));
    Ticks(60);
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(BonusScreensTest, TouchesRippleAndFadeAndMainWindowTapsFloatAnAmount) {
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->layout().Stretch();
    SceneObject* window = world.CreateObject("MainWindow", canvas);
    // The window covers the point {540, 1400} that both taps below use.
    window->layout().Place({0.5f, 1}, {0, -520}, {1000, 600});
    MainTapHandler* handler = AddMainTapHandler(window, Context());
    ASSERT_NE(handler, nullptr);
    // Both handlers sit under one canvas and answer the same touch: the window's through its
    // pointer handler, the ripples by reading the frame's input events.
    SceneObject* taps = &BuildTapAnimations(world, canvas)->object();
    Ticks(1);

    // No tapping ability: the ripple plays, nothing is paid.
    Tap({540, 1400});
    EXPECT_EQ(taps->childCount(), 1u);
    EXPECT_DOUBLE_EQ(PlayerSaveData::instance().AvailableCurrency(), 0);
    // Forty frames, about two thirds of a second, are enough for the ripple to finish and remove
    // itself.
    Ticks(40);
    EXPECT_EQ(taps->childCount(), 0u);

    // A running tapping ability: the press pays and floats the amount at top level.
    const size_t rootsBefore = world.rootCount();
    PhaseSaveData& phase1 = PlayerSaveData::instance().GetCurrentProject().GetPhaseSaveData(1);
    phase1.level = 1;
    SingleHelperAbilityData& ability = balance.phaseData.phases[0].helper.ability;
    ability.multiplierType = MultiplierType::TappingMainWindow;
    ability.multiplier = 2;
    // Time remaining above zero is what makes the ability count as running, so the calculator now
    // returns a tap multiplier above 0.
    phase1.helperAbility_TimeRemaining = 30;
    Tap({540, 1400});
    EXPECT_GT(PlayerSaveData::instance().AvailableCurrency(), 0);
    EXPECT_EQ(world.rootCount(), rootsBefore + 1);
    // A few frames into the rise, so that the saved picture shows the amount on its way.
    Ticks(12);
    EXPECT_TRUE(testing::SavedFrame(app, "tap-amount.png").ok());
    // With the 12 frames above this makes two seconds, longer than the amount's life of about 1.6
    // seconds.
    Ticks(108);
    EXPECT_EQ(world.rootCount(), rootsBefore);
}

// The floating amount as drawn: its digits come as a bright face over eight dark copies set
// round it, the coin once, so one of the two colours stands out on whatever it floats over.
TEST_F(BonusScreensTest, TheFloatingAmountIsOutlinedSoItReadsOnAnyBackground) {
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    SceneObject* root = world.CreateFromTemplate(BonusAmountDisplayTemplate());
    auto* display = root->GetComponent<BonusAmountDisplay>();
    ASSERT_NE(display, nullptr);
    display->SetDisplay(1234, {0, 0}, false);
    // The cast is itself a check: a template that went back to a plain TextLabel would give null
    // here.
    const auto* label = dynamic_cast<const OutlinedTextLabel*>(display->text_Amount.Get());
    ASSERT_NE(label, nullptr);
    Ticks(1);

    DrawList frame;
    app.ui().BuildDrawList(frame);
    // Commands are grouped by the text they draw and keep their drawing order within a group, so
    // the last one of a group is painted on top.
    std::map<std::string, std::vector<const DrawCommand*>> runs;
    for (const DrawCommand& c : frame.commands) {
        if (c.kind == DrawKind::Text) {
            runs[c.source].push_back(&c);
        }
    }
    ASSERT_TRUE(runs.contains(kCoinGlyph));
    EXPECT_EQ(runs[kCoinGlyph].size(), 1u) << "the coin is drawn once";
    size_t outlined = 0;
    for (const auto& [text, drawn] : runs) {
        if (text == kCoinGlyph) {
            continue;
        }
        SCOPED_TRACE(text);
        ASSERT_EQ(drawn.size(), 9u) << "eight outline copies and the face";
        // The face has to come last, or the dark copies would cover it.
        const DrawCommand& face = *drawn.back();
        EXPECT_EQ(face.color, label->color);
        std::set<std::pair<int, int>> sides;
        // Stops one short of the end, so the face is not compared with itself.
        for (size_t i = 0; i + 1 < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i]->color, label->outlineColor);
            const float dx = drawn[i]->rect.x - face.rect.x;
            const float dy = drawn[i]->rect.y - face.rect.y;
            // Only the direction of the offset is kept, as a sign for each axis: dx = -2 and dy =
            // 0 give {-1, 0}. Two copies on the same side would leave fewer than eight entries.
            sides.insert({(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)});
        }
        EXPECT_EQ(sides.size(), 8u) << "the outline goes all round";
        ++outlined;
    }
    // Without this the test would pass when the coin is the only text drawn.
    EXPECT_GE(outlined, 1u);

    EXPECT_GE(look::ContrastRatio(label->color, label->outlineColor), 4.5f);
    for (const Color background :
         {look::White(), Colours::colours_Blue[0], Colours::colours_Yellow[0],
          Colours::colours_Yellow[1], Colours::colours_Green[1], Colours::colours_Red[1],
          Colours::colours_Neutral[3], Color{0, 0, 0, 1}}) {
        // One of the two colours is enough: on black the bright face carries the contrast, on
        // white the dark outline does. The larger ratio is therefore the one that has to reach 3.
        EXPECT_GE(std::max(look::ContrastRatio(label->color, background),
                           look::ContrastRatio(label->outlineColor, background)),
                  3.0f);
    }
}

}  // namespace
}  // namespace orvane
