/*
 * Builds the project screen's parts (top bar, quantity row, bottom bar and main window) in small
 * worlds and checks the resulting objects by their paths. The tests drive the parts by writing to
 * the shared player save, or by clicking a button, and then read back labels, visibility and
 * values. Save changes are followed by a tick, because the parts notice them on a frame rather
 * than through a call. The last test composes all the parts in a headless app and checks single
 * pixels of the drawn picture.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/SharedVariables.h"
#include "engine/World.h"
#include "engine/media/AssetBundles.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/context/ContextFixture.h"
#include "game/context/ContextScope.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/ScreenFixture_test.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/SafeAreaBottom.h"
#include "game/screens/project/BottomBar.h"
#include "game/screens/project/BottomBarTemplate.h"
#include "game/screens/project/MainWindow.h"
#include "game/screens/project/ProjectGameWindow.h"
#include "game/screens/project/QuantityRow.h"
#include "game/screens/project/TopBar.h"
#include "game/screens/project/TopBarTemplate.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// The four parts on the game's own record, which starts as a new game.
class ProjectFrameTest : public ::testing::Test {
protected:
    // The save is one shared instance that the tests change, so every test has to begin by
    // starting a new game. EXPECT is used because ASSERT returns from its function and so cannot
    // stand in a constructor.
    ProjectFrameTest() { EXPECT_TRUE(testing::StartNewGameOnShippedBalance(balance)); }
    // An error logged at any point of a test fails it, even when the test's own expectations hold.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    // Null stands both for a path that finds nothing and for an object without a label.
    static TextLabel* Text(World& world, const std::string& path) {
        SceneObject* o = world.Find(path);
        return o != nullptr ? o->GetComponent<TextLabel>() : nullptr;
    }

    // The context over the balance and the game's own record, its sound service in world.
    const GameContext& Context(World& world) {
        // Made on the first call and bound to that call's world. Later calls return the same
        // context whatever world they pass.
        if (!context) {
            context = std::make_unique<TestContext>(world, balance, PlayerSaveData::instance());
        }
        return *context;
    }

    // Declared first, so it is capturing before the other members are built and before the
    // constructor body loads the balance.
    LogCapture log;
    GameBalance balance;
    AssetBundles bundles{fs::path(ORVANE_SOURCE_DIR) / "assets/streaming"};
    std::unique_ptr<TestContext> context;  // outlives the worlds that use it
};

TEST_F(ProjectFrameTest, TopBarShowsTheProjectAndItsTotals) {
    World world;
    SceneObject* band = world.CreateObject("TopBar");
    SceneObject* bar = BuildTopBar(world, band, Context(world));
    world.Tick(kFrame);
    ASSERT_NE(bar->GetComponent<TopBar>(), nullptr);
    EXPECT_EQ(Text(world, "TopBar/TopBarPanel/text_CountryName")->text(), "Mali");
    EXPECT_EQ(Text(world, "TopBar/TopBarPanel/text_ProjectName")->text(), "Clean Water Network");
    EXPECT_EQ(Text(world, "TopBar/TopBarPanel/text_TamselsTotal")->text(), "#0");
    EXPECT_EQ(world.Find("TopBar/TopBarPanel/image_Flag")->GetComponent<Image>()->sprite,
              "emoji:\xf0\x9f\x87\xb2\xf0\x9f\x87\xb1");
    EXPECT_FALSE(world.Find("TopBar/TopBarPanel/image_Flag/levelIndicator")->active());
    EXPECT_NE(world.Find("TopBar/TopBarPanel/Gems/shopButton")->GetComponent<Button>(), nullptr);

    // Written straight to the save with no call to the bar, so the next tick has to pick it up.
    // The label counts one more than the resets: timesReset 1 reads as "2".
    PlayerSaveData::instance().GetCurrentProject().timesReset = 1;
    world.Tick(kFrame);
    EXPECT_TRUE(world.Find("TopBar/TopBarPanel/image_Flag/levelIndicator")->active());
    EXPECT_EQ(
        Text(world, "TopBar/TopBarPanel/image_Flag/levelIndicator/Face/text_LevelNumber")->text(),
        "2");
}

TEST_F(ProjectFrameTest, QuantityRowSelectsXOneFirstAndKeepsThePressedAmount) {
    World world;
    IntVariable count;
    // In the game the row sits in the canvas, whose scope gives its buttons their sound.
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<ContextScope>(Context(world));
    BuildQuantityRow(world, world.CreateObject("QuantityRow", canvas), count);
    world.Tick(kFrame);
    EXPECT_EQ(count.Value, 1);
    // The object's name carries the amount written to count, while the caption is only what the
    // player sees: "count 999" reads "Max" but still stores 999.
    const char* const labels[][2] = {
        {"count 1", "x1"}, {"count 10", "x10"}, {"count 100", "x100"}, {"count 999", "Max"}};
    for (const auto& [name, label] : labels) {
        EXPECT_EQ(Text(world, std::string("Canvas/QuantityRow/QuantityButtons/") + name +
                                  "/Face/text_Caption")
                      ->text(),
                  label);
    }
    // Counts the hit sounds by the end of the clip's path, so the folder does not matter. It may
    // use context directly because Context(world) has already filled it above.
    const auto clicks = [this] {
        int n = 0;
        for (const PlayedSound& s : context->out.record()) {
            n += s.clip.ends_with("/buttonHit.ogg") ? 1 : 0;
        }
        return n;
    };
    // The handler is called directly and no tick runs before the checks, so both the amount and
    // the sound must be settled within the click itself.
    world.Find("Canvas/QuantityRow/QuantityButtons/count 999")->GetComponent<Button>()->OnClick({});
    EXPECT_EQ(count.Value, 999);
    world.Find("Canvas/QuantityRow/QuantityButtons/count 10")->GetComponent<Button>()->OnClick({});
    EXPECT_EQ(count.Value, 10);
    EXPECT_EQ(clicks(), 2);  // every change is heard, in the same frame too
}

TEST_F(ProjectFrameTest, BottomBarShowsTheMapAfterACompletionAndKeepsClearOfTheInsetOnce) {
    World world;
    SceneObject* safeArea = world.CreateObject("SafeArea");
    safeArea->AddComponent<SafeAreaBottom>();
    SceneObject* bar =
        BuildBottomBar(world, world.CreateObject("BottomBar", safeArea), Context(world));
    world.Tick(kFrame);
    // None is expected below the bar, since the SafeArea above it already carries one and a second
    // would apply the inset twice.
    EXPECT_EQ(bar->ComponentsBelow<SafeAreaBottom>().size(), 0u);
    EXPECT_FALSE(
        world.Find("SafeArea/BottomBar/BottomBarPanel/worldMapSlot/worldMapButton")->active());
    EXPECT_NE(world.Find("SafeArea/BottomBar/BottomBarPanel/settingsSlot/settingsButton"), nullptr);
    EXPECT_NE(world.Find("SafeArea/BottomBar/BottomBarPanel/prestigeSlot"), nullptr);

    PlayerSaveData::instance().GetProject(1).isCompleted = true;
    world.Tick(kFrame);
    EXPECT_TRUE(
        world.Find("SafeArea/BottomBar/BottomBarPanel/worldMapSlot/worldMapButton")->active());

    // On its own it brings its own safe-area panel.
    World alone;
    // This world is never ticked: the panel and the bar must exist as soon as the build returns.
    BuildBottomBar(alone, alone.CreateObject("Screen"), Context(world));
    EXPECT_NE(alone.Find("Screen/BottomBarSafeArea")->GetComponent<SafeAreaBottom>(), nullptr);
    EXPECT_NE(alone.Find("Screen/BottomBarSafeArea/BottomBarPanel")->GetComponent<BottomBar>(),
              nullptr);
}

TEST_F(ProjectFrameTest, MainWindowPlacesTheProjectsBackgroundAndGrowsIt) {
    World world;
    SceneObject* frame =
        BuildMainWindow(world, world.CreateObject("MainWindow"), Context(world), bundles, 1);
    world.Tick(kFrame);
    auto* window = frame->GetComponent<ProjectGameWindow>();
    ASSERT_NE(window, nullptr);
    // A lower bound rather than an exact count, so the art may hold more groups than the phases
    // need.
    EXPECT_GE(window->toEnableAtEachPhase.size(), 15u);
    // CurrentPhase never reports less than 1, so the first group is shown even on a new game.
    EXPECT_TRUE(world.Find("MainWindow/MainWindowFrame/Illustration/Background/Phase1")->active());
    EXPECT_FALSE(world.Find("MainWindow/MainWindowFrame/Illustration/Background/Phase2")->active());

    PlayerSaveData::instance().GetCurrentProject().GetPhaseSaveData(2).level = 1;
    world.Tick(kFrame);
    EXPECT_TRUE(world.Find("MainWindow/MainWindowFrame/Illustration/Background/Phase2")->active());
}

// Drawn as the screen composes them; the picture goes to ORVANE_SHOT_DIR when set.
TEST_F(ProjectFrameTest, TheFourPartsDrawInTheirBands) {
    // The bands and the pixel positions below are worked out for this size and have to change
    // together with it.
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    // Makes a full-width strip hanging from its parent's top edge. Y grows upwards, hence the
    // negated top: a top of 210 with a height of 620 covers 210 to 830 down, which is where the
    // quantity row begins.
    auto band = [&world](const char* name, SceneObject* parent, float top, float height) {
        SceneObject* b = world.CreateObject(name, parent);
        RectLayout& l = b->layout();
        l.anchorMin = {0, 1};
        l.anchorMax = {1, 1};
        l.pivot = {0.5f, 1};
        l.anchoredPosition = {0, -top};
        l.sizeOffset = {0, height};
        return b;
    };
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->layout().Stretch();
    Image* sky = canvas->AddComponent<Image>();
    sky->color = Colours::colours_Blue[0];
    SceneObject* safeArea = world.CreateObject("SafeArea", canvas);
    safeArea->layout().Stretch();
    safeArea->AddComponent<SafeAreaBottom>();
    BuildTopBar(world, band("TopBar", safeArea, 0, 210), Context(world));
    BuildMainWindow(world, band("MainWindow", safeArea, 210, 620), Context(world), bundles, 1);
    IntVariable count;
    BuildQuantityRow(world, band("QuantityRow", safeArea, 830, 120), count);
    SceneObject* bottom = world.CreateObject("BottomBar", safeArea);
    // Anchored to the lower edge instead of the top, so in a picture 1920 high the 180 of height
    // cover 1740 to 1920.
    bottom->layout().anchorMin = {0, 0};
    bottom->layout().anchorMax = {1, 0};
    bottom->layout().pivot = {0.5f, 0};
    bottom->layout().sizeOffset = {0, 180};
    BuildBottomBar(world, bottom, Context(world));
    // A project well on: reset once, completed, twelve phases and three helpers.
    PlayerSaveData& save = PlayerSaveData::instance();
    // Filled in after the build but before the first tick, so the window starts directly on phase
    // 12 with three helpers instead of growing there.
    ProjectSaveData& project = save.GetCurrentProject();
    project.timesReset = 1;
    project.isCompleted = true;
    for (int32_t n = 1; n <= 12; ++n) {
        project.GetPhaseSaveData(n).level = 10;
        project.GetPhaseSaveData(n).helperLevel = n <= 3 ? 1 : 0;
    }
    save.data.SetCurrentProjectCurrency(1.5e6);
    // Ninety frames are 1.5 seconds, long enough for the helpers' 0.7 second entrance to finish
    // before the picture is taken.
    for (int i = 0; i < 90; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame shot(app, "project-frame.png");
    ASSERT_TRUE(shot.ok());
    const auto pixel = [&shot](int x, int y) { return shot.pixel(x, y); };
    // Each point lies in the band it checks: y 20 in the top bar (0 to 210), 520 in the main
    // window (210 to 830), 900 in the quantity row (830 to 950), 1800 and 1900 in the bottom bar
    // (from 1740).
    EXPECT_EQ(pixel(690, 20), 0x2794d7u) << "top band, blue";
    EXPECT_EQ(pixel(28, 520), 0xffffffu) << "main window frame, white";
    EXPECT_EQ(pixel(50, 900), 0xfeb935u) << "x1 selected, yellow";
    EXPECT_EQ(pixel(540, 1900), 0xffffffu) << "bottom band, white";
    EXPECT_EQ(pixel(837, 1800), 0x61a864u) << "world map button, green";
}

}  // namespace
}  // namespace orvane
