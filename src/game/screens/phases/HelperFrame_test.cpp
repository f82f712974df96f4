/*
 * Draws the helper screens in a headless window on the shipped balance and checks chosen pixels
 * and text sizes. The fixture starts a new game and writes helper levels and timers into the
 * shared save; each test then opens a window, builds a screen from its template, runs a second of
 * frames and captures the result. The save has to be filled before the screen is built, and errors
 * logged along the way fail the test at the end.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLabel.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/ScreenFixture_test.h"
#include "game/kit/look/Colours.h"
#include "game/screens/abilities/HelperAbility.h"
#include "game/screens/abilities/HelperAbilityContainer.h"
#include "game/screens/phases/HelperOverlay.h"
#include "game/screens/phases/HelperScreens.h"
#include "game/screens/phases/HelperSection.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseCard.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

// Sixty ticks of this length make one second, which the tests allow for entry animations to
// settle.
constexpr float kFrame = 1.0f / 60.0f;

// The helper screens drawn as the player sees them; the pictures go to ORVANE_SHOT_DIR when
// set.
class HelperFrameTest : public ::testing::Test {
protected:
    // The save is a single shared instance, so each test begins by starting a new game on it.
    // Phase 2 then gets a running ability and phase 3 a cooling one, next to phases 1 and 4 with
    // no timer set.
    void SetUp() override {
        // A failed assertion in SetUp also skips the test body, so nothing is drawn on a balance
        // that did not load.
        ASSERT_TRUE(testing::StartNewGameOnShippedBalance(balance));
        PlayerSaveData& save = PlayerSaveData::instance();
        ProjectSaveData& project = save.GetProject(1);
        for (int32_t n = 1; n <= 4; ++n) {
            project.GetPhaseSaveData(n).level = 10;
            project.GetPhaseSaveData(n).helperLevel = 6;
        }
        project.GetPhaseSaveData(2).helperAbility_TimeRemaining = 12;
        project.GetPhaseSaveData(3).helperAbility_CooldownTimeRemaining = 600;
        save.data.SetCurrentProjectCurrency(1e6);
    }
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    // Packs a colour as 0xRRGGBB to match the captured pixels. Adding 0.5 rounds to nearest: 0.5
    // becomes 127.5 + 0.5 = 128, and 1.0 stays at 255. Channels must lie within 0 to 1, or they
    // would spill into their neighbours.
    static uint32_t Rgb(Color c) {
        auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }

    // The context over the balance and the game's own save, its sound service in world.
    const GameContext& Context(World& world) {
        // Kept in the fixture because screens go on using the context after they are built, and
        // the fixture outlives the app in the test body. A second call would destroy the earlier
        // context, so a test calls this once.
        context = std::make_unique<TestContext>(world, balance, PlayerSaveData::instance());
        return *context;
    }

    LogCapture log;
    GameBalance balance;
    std::unique_ptr<TestContext> context;
};

TEST_F(HelperFrameTest, CardTrayAndHireScreenDraw) {
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->layout().Stretch();
    canvas->AddComponent<Image>()->color = Colours::colours_Blue[0];
    SceneObject* card = world.CreateFromTemplate(PhaseCardTemplate(Context(world)), canvas);
    card->layout().anchorMin = {0, 1};
    card->layout().anchorMax = {1, 1};
    card->layout().pivot = {0.5f, 1};
    // This offset is the 40 in the pixel row checked below: 40 + 300 + 130 = 470, which is 130
    // into the tray.
    card->layout().anchoredPosition = {0, -40};
    card->GetComponent<Phase>()->Init(1);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame tray(app, "helper-tray.png");
    ASSERT_TRUE(tray.ok());
    // The tray hangs below the 300-unit card body in the phase's darkest blue.
    EXPECT_EQ(tray.pixel(60, 40 + 300 + 130), Rgb(Colours::colours_Blue[3]));

    // Phase 1's helper is already at level 6, so the training button is the one that opens the
    // screen.
    SceneObject* buy = card->Find("available/unlockedPhase/helperArea/Tray/button_Train");
    ASSERT_NE(buy, nullptr);
    buy->GetComponent<Button>()->OnClick(PointerData{});
    // The click creates the overlay at once; the frames after it are there for its entry
    // animation.
    ASSERT_NE(world.FindComponent<HelperOverlay>(), nullptr);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame screen(app, "helper-overlay.png");
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(screen.pixel(540, 1030), Rgb(Colours::colours_Blue[0])) << "panel, light blue";
}

TEST_F(HelperFrameTest, AbilityListDraws) {
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->layout().Stretch();
    canvas->AddComponent<Image>()->color = Colours::colours_Blue[0];
    world.CreateFromTemplate(AbilityListOverlayTemplate(Context(world)), canvas);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame shot(app, "ability-list.png");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.pixel(540, 1620), Rgb(Colours::colours_Green[2])) << "Activate all";
}

// On the smallest window every ability's description stays at a readable size and inside
// its row, on as many lines as it needs.
TEST_F(HelperFrameTest, AbilityDescriptionsReadOnTheSmallestWindow) {
    // Gives all 15 phases a high helper level before the list is built, so no row is held back by
    // its level.
    ProjectSaveData& project = PlayerSaveData::instance().GetProject(1);
    for (int32_t n = 1; n <= 15; ++n) {
        project.GetPhaseSaveData(n).level = 10;
        project.GetPhaseSaveData(n).helperLevel = 10;
    }
    SdlApp app{{.headless = true, .width = 540, .height = 960}};
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->layout().Stretch();
    SceneObject* overlay =
        world.CreateFromTemplate(AbilityListOverlayTemplate(Context(world)), canvas);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame shot(app, "ability-list-small.png");
    ASSERT_TRUE(shot.ok());
    // The layout is designed for a width of 1080, so this window draws each unit at half a pixel.
    const float scale = 540.0f / 1080.0f;
    size_t rows = 0;
    for (HelperAbilityContainer* row : overlay->ComponentsBelow<HelperAbilityContainer>(true)) {
        TextLabel* description = row->ability->text_AbilityDescription.Get();
        ASSERT_NE(description, nullptr);
        SCOPED_TRACE(description->text());
        const TextLayout& laid = description->Layout(scale);
        EXPECT_GE(laid.pixelSize, 13);
        // The laid-out height is in pixels and the box in units, hence the scale. One pixel is
        // allowed for rounding: a box of 80 units accepts text up to 41 pixels high.
        EXPECT_LE(laid.height, description->layout().rect().height * scale + 1)
            << "the text stays inside its box";
        ++rows;
    }
    // Without this count the test would pass if the loop found no rows.
    EXPECT_EQ(rows, 15u);
}

}  // namespace
}  // namespace orvane
