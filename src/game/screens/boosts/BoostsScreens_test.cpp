/*
 * Checks the boosts overlay and the badge as built objects: what they show for a given catalog,
 * inventory and save, how the overlay closes, and how they look when drawn. The overlay tests fill
 * the static lists in PlayfabUtils, make the overlay from its template and tick the world before
 * they read its state. The fixture resets PlayfabUtils around each test and supplies the context,
 * which the drawing test replaces with one over a real app's world.
 */
#include "game/screens/boosts/BoostsScreens.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/UiSystem.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/ScreenFixture_test.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/screens/boosts/ActiveBoost.h"
#include "game/screens/boosts/Boost.h"
#include "game/screens/boosts/BoostsList.h"
#include "game/screens/boosts/CurrentBoostDisplay.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BoostsScreensTest : public ::testing::Test {
protected:
    // Google Test's ASSERT macros return from the function and cannot be used in a constructor,
    // hence EXPECT. The catalog and inventory are static, so they are reset here and again in the
    // destructor to keep one test's items out of the next.
    BoostsScreensTest() {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        PlayfabUtils::ResetForTests();
    }
    ~BoostsScreensTest() override { PlayfabUtils::ResetForTests(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(kFrame);
        }
    }

    // The context over the balance and a new game, its sound service in the fixture's world.
    const GameContext& Context() {
        // Made on first use and then reused, so a test that needs another world can fill context
        // itself instead.
        if (!context) {
            context = std::make_unique<TestContext>(world, balance, *newGame);
        }
        return *context;
    }

    // Members are destroyed in reverse order: the world first with its components, then the
    // context, the save and the balance they refer to. Keep this order when adding a member.
    GameBalance balance;
    std::unique_ptr<PlayerSaveData> newGame = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;  // outlives the worlds that use it
    World world;
};

TEST_F(BoostsScreensTest, TheOverlayShowsOwnedItemsAndClosesWithEscape) {
    // The same item id links the catalog entry, the owned instance and the card looked up below.
    // Its 2 remaining uses are what the count label must show.
    backend::CatalogItem item;
    item.ItemId = "Boost3x1h";
    item.Tags = {"boost"};
    PlayfabUtils::catalog = std::vector<backend::CatalogItem>{item};
    backend::ItemInstance owned;
    owned.ItemId = "Boost3x1h";
    owned.ItemInstanceId = "i1";
    owned.RemainingUses = 2;
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{owned};

    SceneObject* overlay = world.CreateFromTemplate(BoostsOverlayTemplate(Context()));
    Frames(2);
    ASSERT_NE(overlay->GetComponent<BoostsList>(), nullptr);
    Boost* card = overlay->GetComponent<BoostsList>()->inactiveBoosts["Boost3x1h"].Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text_Multiplier->text(), "x3");
    EXPECT_EQ(card->text_Count->text(), "2 left");
    EXPECT_TRUE(overlay->Find("Panel/Scroll/Content/inactiveBoostsObj")->active());
    EXPECT_FALSE(overlay->Find("Panel/Scroll/Content/noBoosts")->active());

    // A Ref turns false once its object is gone, while the raw pointer must not be used after the
    // overlay is removed. The 60 frames below are one second of world time for the closing slide.
    auto alive = MakeRef(overlay);
    UiSystem ui(world);  // routes the back action to the topmost overlay
    world.input().QueueKey(Key::Escape);
    Frames(60);
    EXPECT_FALSE(alive) << "Escape slides the panel out and removes the overlay";
}

TEST_F(BoostsScreensTest, WithoutBoostsTheMessageShowsAndTheCloseButtonCloses) {
    PlayfabUtils::catalog = std::vector<backend::CatalogItem>{};
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};
    SceneObject* overlay = world.CreateFromTemplate(BoostsOverlayTemplate(Context()));
    Frames(2);
    EXPECT_TRUE(overlay->Find("Panel/Scroll/Content/noBoosts")->active());
    EXPECT_FALSE(overlay->Find("Panel/Scroll/Content/activeBoostsObj")->active());
    auto alive = MakeRef(overlay);
    // Fires the click signal directly, so this path needs no pointer input and no UiSystem, unlike
    // the Escape test.
    overlay->GetComponent<OverlayCloser>()->button_Close->onClick.Emit();
    Frames(60);
    EXPECT_FALSE(alive);
}

// No frame is ticked, so this checks the state as built, before OnFrame could have hidden the
// display itself.
TEST_F(BoostsScreensTest, TheBadgeStartsHidden) {
    SceneObject* parent = world.CreateObject("MainWindow");
    SceneObject* holder = BuildCurrentBoostDisplay(world, parent, Context());
    const auto* badge = holder->GetComponent<CurrentBoostDisplay>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->display->active());
    EXPECT_TRUE(holder->active()) << "the holder keeps running to show the badge again";
}

// Drawn as the player sees them: a running boost, "DoubleUp" and two owned items, with the
// badge in the corner of the main window behind. The picture goes to ORVANE_SHOT_DIR when set.
TEST_F(BoostsScreensTest, TheOverlayAndTheBadgeDraw) {
    // This is a shared instance, not the fixture's own save, so its running boosts are cleared at
    // the end of the test.
    PlayerSaveData& save = PlayerSaveData::instance();
    save.GetCurrentProject().StillActive();
    // Declared before app, so it is destroyed after the app's world, whose badge reads it on each
    // tick.
    ProjectCalculator calculator(balance.projectData, balance.phaseData, balance.timedBoostData,
                                 save);
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
    ASSERT_TRUE(app.ok());
    World& screen = app.world();
    context = std::make_unique<TestContext>(screen, save, calculator);
    save.StartBoost(balance.timedBoostData.GetBoostIndexFromItemId("Boost5x30m"), 0, false);

    std::vector<backend::CatalogItem> catalog;
    std::vector<backend::ItemInstance> inventory;
    for (const auto& [id, uses] :
         {std::pair{"Boost2x1h", 3}, {"Boost10x15m", 1}, {"DoubleUp", 0}}) {
        backend::CatalogItem item;
        item.ItemId = id;
        item.Tags = {std::string(id) == "DoubleUp" ? "unique" : "boost"};
        catalog.push_back(item);
        backend::ItemInstance owned;
        owned.ItemId = id;
        owned.ItemInstanceId = std::string("i-") + id;
        // DoubleUp is listed with 0 uses, which here means that RemainingUses is left unset rather
        // than set to 0.
        if (uses > 0) {
            owned.RemainingUses = uses;
        }
        inventory.push_back(owned);
    }
    PlayfabUtils::catalog = catalog;
    PlayfabUtils::inventory = inventory;

    SceneObject* canvas = screen.CreateObject("Canvas");
    canvas->layout().Stretch();
    canvas->AddComponent<Image>()->color = Colours::colours_Blue[0];
    SceneObject* mainWindow = screen.CreateObject("MainWindow", canvas);
    // Anchored to the canvas's top edge at full width, the window covers y from 210 to 830. The
    // badge ends 28 above its bottom edge, so it spans 652 to 802.
    mainWindow->layout().anchorMin = {0, 1};
    mainWindow->layout().anchorMax = {1, 1};
    mainWindow->layout().pivot = {0.5f, 1};
    mainWindow->layout().anchoredPosition = {0, -210};
    mainWindow->layout().sizeOffset = {0, 620};
    BuildCurrentBoostDisplay(screen, mainWindow, *context);
    screen.CreateFromTemplate(BoostsOverlayTemplate(*context), canvas);
    // 90 frames are 1.5 seconds of world time before the picture is taken.
    for (int i = 0; i < 90; ++i) {
        screen.Tick(kFrame);
    }
    EXPECT_TRUE(screen.Find("Canvas/MainWindow/CurrentBoostDisplay/display")->active());
    const testing::SavedFrame shot(app, "boosts-overlay.png");
    ASSERT_TRUE(shot.ok());
    const auto pixel = [&shot](int x, int y) { return shot.pixel(x, y); };
    EXPECT_EQ(pixel(540, 300), 0xffffffu) << "the panel is drawn, white, near its top";
    EXPECT_NE(pixel(20, 20), 0xffffffu) << "the screen behind is dimmed";
    save.data.activeBoosts.clear();
}

// Every kind of running boost, "DoubleUp" among them, shows its time and its lines in colours
// that read on its card, whatever its palette entry.
TEST_F(BoostsScreensTest, EveryRunningCardReadsInItsOwnColours) {
    PlayerSaveData& save = *newGame;
    save.GetCurrentProject().StillActive();
    save.data.activeBoosts.clear();
    std::vector<backend::CatalogItem> catalog;
    // Walking the whole table instead of a fixed list covers a newly added kind without a change
    // here. DoubleUp is put in force by owning it, so it goes into the inventory; the other kinds
    // are started by their index in the table.
    for (size_t k = 0; k < balance.timedBoostData.boosts.size(); ++k) {
        const SingleTimedBoostData& kind = balance.timedBoostData.boosts[k];
        if (kind.shopItemId == "DoubleUp") {
            backend::CatalogItem item;
            item.ItemId = "DoubleUp";
            item.Tags = {"unique"};
            catalog.push_back(item);
            backend::ItemInstance owned;
            owned.ItemId = "DoubleUp";
            owned.ItemInstanceId = "i-DoubleUp";
            PlayfabUtils::inventory = std::vector<backend::ItemInstance>{owned};
        } else {
            save.StartBoost(static_cast<int32_t>(k), 0, false);
        }
    }
    PlayfabUtils::catalog = catalog;
    // Without this check, a mistake in the setup would only show up later as a missing card.
    ASSERT_TRUE(PlayfabUtils::ItemOwned("DoubleUp"));

    SceneObject* overlay = world.CreateFromTemplate(BoostsOverlayTemplate(Context()));
    Frames(2);
    size_t cards = 0;
    bool doubleUp = false;
    for (ActiveBoost* card : overlay->ComponentsBelow<ActiveBoost>(false)) {
        if (!card->object().activeInHierarchy() || card->boostData == nullptr) {
            continue;
        }
        SCOPED_TRACE(card->boostData->title);
        ++cards;
        doubleUp = doubleUp || card->IsDoubleUp();
        const Image* face = card->object().Find("Face")->GetComponent<Image>();
        ASSERT_NE(card->image_TimeBack.Get(), nullptr);
        // All three lines are large bold text, for which 3 reads.
        EXPECT_GE(look::ContrastRatio(card->text_Time->color, card->image_TimeBack->color), 3.0f);
        EXPECT_GE(look::ContrastRatio(card->image_TimeBack->color, face->color), 1.5f)
            << "the pill stands out from the card";
        EXPECT_GE(look::ContrastRatio(card->text_Title->color, face->color), 3.0f);
        EXPECT_GE(look::ContrastRatio(card->text_Multiplier->color, face->color), 3.0f);
    }
    // The loop above would pass with no cards at all, so the count must match the table, and
    // doubleUp proves that the DoubleUp card was among them.
    EXPECT_EQ(cards, balance.timedBoostData.boosts.size());
    EXPECT_TRUE(doubleUp);
    save.data.activeBoosts.clear();
}

}  // namespace
}  // namespace orvane
