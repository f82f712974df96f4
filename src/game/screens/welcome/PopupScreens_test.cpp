/*
 * Builds the real templates in a world and checks their wiring: the two cards in the stack, the
 * welcome-back screen's payment, and finally a drawn frame of each. The tests run over the
 * process-wide PlayerSaveData and PlayfabUtils state, so the fixture sets the amounts before each
 * test and clears them after it. Clicks are emitted on the buttons directly, and a world tick
 * follows each one so that created and destroyed objects take effect before they are checked.
 */
#include "game/screens/welcome/PopupScreens.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/World.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/context/ContextFixture.h"
#include "game/data/MyUtils.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/ScreenFixture_test.h"
#include "game/screens/startup/LoginOverlay.h"
#include "game/screens/welcome/OfflineGemsPopup.h"
#include "game/screens/welcome/OfflinePopup.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

class PopupScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayfabUtils::ResetForTests();
        PlayerSaveData::instance().data.unclaimedGems = 12;
        PlayerSaveData::instance().GetCurrentProject().pendingWelcomeBackCurrency = 2.5e6;
    }
    void TearDown() override {
        PlayerSaveData::instance().data.unclaimedGems = 0;
        PlayerSaveData::instance().GetCurrentProject().pendingWelcomeBackCurrency = 0;
        PlayfabUtils::ResetForTests();
    }
    // The stack with both standing cards, as the heartbeat adds them.
    PopupContainer* Stack(World& world) {
        SceneObject* safeArea = world.CreateObject("SafeArea");
        safeArea->layout().Stretch();
        auto* stack = BuildPopupContainer(world, safeArea)->GetComponent<PopupContainer>();
        for (const ObjectTemplate& t :
             {OfflineGemsPopupTemplate(Context(world)), OfflinePopupTemplate(Context(world))}) {
            SceneObject* card = world.CreateFromTemplate(t, &stack->object());
            // The container is told of each card by hand, as no heartbeat runs here to do it. The
            // order of the list becomes the order of popups: gems at 0, offline at 1.
            stack->OnPopupAdded(card->GetComponent<Popup>());
        }
        return stack;
    }
    // Null both when the path leads nowhere and when the object there has no Button.
    static Button* Find(SceneObject* root, const char* path) {
        SceneObject* o = root->Find(path);
        return o != nullptr ? o->GetComponent<Button>() : nullptr;
    }
    // The context over the game's own record, its sound service in the test's world.
    const GameContext& Context(World& world) {
        // Made on the first call and bound to the world passed then; later calls return the same
        // context whatever world they name. This holds because a test uses a single world and gets
        // a fresh fixture.
        if (!context) {
            context = std::make_unique<TestContext>(world, PlayerSaveData::instance());
        }
        return *context;
    }

    std::unique_ptr<TestContext> context;  // outlives the worlds that use it
};

TEST_F(PopupScreensTest, TheCardsAreWiredAndTheOfflineCardOpensTheLoginPrompt) {
    World world;
    PopupContainer* stack = Stack(world);
    world.Tick(kFrame);
    ASSERT_EQ(stack->popups.size(), 2U);
    // The cast is unchecked, so the type is compared on the next line before any member is read.
    auto* gems = static_cast<OfflineGemsPopup*>(stack->popups[0].Get());
    ASSERT_EQ(gems->DynamicType(), OfflineGemsPopup::StaticType());
    EXPECT_EQ(gems->text_Amount->text(), "12");
    EXPECT_EQ(gems->text_AmountOnButton->text(), "12");
    EXPECT_FALSE(gems->full->active());
    Popup* offline = stack->popups[1].Get();
    ASSERT_EQ(offline->DynamicType(), OfflinePopup::StaticType());
    ASSERT_TRUE(offline->button_Popup && offline->button_OK);

    // No prompt exists before the tap, so the one found afterwards can only come from the card.
    ASSERT_EQ(world.FindComponent<LoginOverlay>(), nullptr);
    offline->button_Popup->onClick.Emit();
    world.Tick(kFrame);
    EXPECT_NE(world.FindComponent<LoginOverlay>(), nullptr);
    offline->button_OK->onClick.Emit();
    world.Tick(kFrame);
    EXPECT_EQ(stack->popups.size(), 1U);
}

TEST_F(PopupScreensTest, TheWelcomeBackShowsTheAmountAndCollectPaysIt) {
    World world;
    GameEvent closed{"welcomeBackClosedEvent"};
    struct : GameEventReceiver {
        int raised = 0;
        void OnEventRaised() override { ++raised; }
    } closedSeen;
    closed.RegisterListener(&closedSeen);
    SceneObject* root = world.CreateFromTemplate(WelcomeBackTemplate(Context(world), &closed));
    // The Ref turns empty once the screen is destroyed, which is how the test sees it close.
    const Ref<SceneObject> screen = MakeRef(root);
    EXPECT_EQ(root->Find("Panel/Card/text_TamselsEarned")->GetComponent<TextLabel>()->text(),
              MyUtils::FormatCurrency(2.5e6));
    EXPECT_NE(Find(root, "Panel/Card/button_CollectDouble"), nullptr);
    // The balance is compared as a difference, because the shared save may hold currency from
    // another test.
    const double before = PlayerSaveData::instance().AvailableCurrency();
    Find(root, "Panel/Card/button_Collect")->onClick.Emit();
    world.Tick(kFrame);
    EXPECT_FALSE(screen);
    EXPECT_EQ(closedSeen.raised, 1);
    EXPECT_DOUBLE_EQ(PlayerSaveData::instance().AvailableCurrency() - before, 2.5e6);
}

// Drawn over a plain screen; the picture goes to ORVANE_SHOT_DIR when set.
TEST_F(PopupScreensTest, TheStackAndTheWelcomeBackDraw) {
    SdlApp app{{.headless = true,
                .width = 1080,
                .height = 1920,
                .assetRoot = fs::path(ORVANE_SOURCE_DIR) / "assets"}};
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    Stack(world);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    {
        const testing::SavedFrame shot(app, "popup-stack.png");
        ASSERT_TRUE(shot.ok());
        // The first card's white body sits at the right edge just under the top bar.
        EXPECT_EQ(shot.pixel(900, 330), 0xffffffU);
    }

    world.CreateFromTemplate(WelcomeBackTemplate(Context(world)));
    // 60 frames of 1/60 add up to 1, twice the 0.5 the card takes to grow, so the picture shows it
    // at rest.
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    const testing::SavedFrame welcomeBack(app, "welcome-back.png");
    ASSERT_TRUE(welcomeBack.ok());
}

}  // namespace
}  // namespace orvane
