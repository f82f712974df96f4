/*
 * Runs a ProjectHeartbeat with a bare PopupContainer and checks when its two standing cards
 * appear, update and go. The tests change the unclaimed gem count and the login state, let frames
 * pass, and then look at the heartbeat's Refs and the container's list together. The gems card
 * follows its counter, while the offline card follows the loss of a login and stays until its OK
 * button is pressed. The cards are cut down to the labels and the button that the tests use.
 */
#include "game/kit/PopupContainer.h"
#include "game/screens/project/ProjectHeartbeat.h"
#include "game/screens/welcome/EventsFixture_test.h"
#include "game/screens/welcome/OfflineGemsPopup.h"
#include "game/screens/welcome/OfflinePopup.h"

namespace orvane {
namespace {

class StandingCardsTest : public testing::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        SceneObject* stack = world.CreateObject("Popups");
        container = stack->AddComponent<PopupContainer>();
        SceneObject* holder = world.CreateObject("ProjectHeartbeat");
        // Off until the clock, the container and both templates are set, so the heartbeat's first
        // frame finds them.
        holder->SetActive(false);
        heartbeat = holder->AddComponent<ProjectHeartbeat>(Context());
        // The clock is frozen at the project's last active time, so the heartbeat measures no
        // absence and just the standing cards are in play.
        const DateTime now = Project().lastActiveTime();
        heartbeat->SetDeviceClock([now] { return now; });
        heartbeat->popupContainer = MakeRef(container);
        heartbeat->unclaimedGemsPrefab = ObjectTemplate("UnclaimedGems", [this](SceneObject& root) {
            root.SetActive(false);
            auto* onButton =
                world.CreateObject("text_AmountOnButton", &root)->AddComponent<TextLabel>();
            auto* amount = world.CreateObject("text_Amount", &root)->AddComponent<TextLabel>();
            auto* card = root.AddComponent<OfflineGemsPopup>(Context());
            card->text_AmountOnButton = MakeRef(onButton);
            card->text_Amount = MakeRef(amount);
            root.SetActive(true);
        });
        heartbeat->offlinePrefab = ObjectTemplate("Offline", [this](SceneObject& root) {
            root.SetActive(false);
            // Each new offline card overwrites ok, so it names the button of the latest card and
            // must not be used once that card is closed.
            ok = world.CreateObject("button_OK", &root)->AddComponent<Button>();
            root.AddComponent<OfflinePopup>(Context())->button_OK = MakeRef(ok);
            root.SetActive(true);
        });
        holder->SetActive(true);
    }
    // Needs a standing gems card: Shown dereferences the result without a check.
    OfflineGemsPopup* GemsCard() const {
        return static_cast<OfflineGemsPopup*>(heartbeat->unclaimedGemsPopup.Get());
    }
    std::string Shown(const char* label) const {
        return GemsCard()->object().Find(label)->GetComponent<TextLabel>()->text();
    }

    PopupContainer* container = nullptr;
    ProjectHeartbeat* heartbeat = nullptr;
    Button* ok = nullptr;
};

TEST_F(StandingCardsTest, TheGemsCardShowsTheCounterEveryFrameAndGoesTheFrameAfterItIsZero) {
    PlayfabUtils::SetLoggedIn(true);  // only the gems card here
    Frames(2);
    EXPECT_FALSE(heartbeat->unclaimedGemsPopup);
    EXPECT_TRUE(container->popups.empty());

    game.save->data.unclaimedGems = 25;
    world.Tick(0.1f);
    ASSERT_TRUE(heartbeat->unclaimedGemsPopup);
    EXPECT_EQ(heartbeat->unclaimedGemsPopup->DynamicType(), OfflineGemsPopup::StaticType());
    ASSERT_EQ(container->popups.size(), 1U);
    EXPECT_EQ(Shown("text_Amount"), "25");
    EXPECT_EQ(Shown("text_AmountOnButton"), "25");

    game.save->data.unclaimedGems = 40;
    Frames(2);
    EXPECT_EQ(Shown("text_Amount"), "40");
    EXPECT_EQ(Shown("text_AmountOnButton"), "40");
    EXPECT_EQ(container->popups.size(), 1U);  // still one card

    game.save->data.unclaimedGems = 0;
    // Taken while the card still exists; afterwards the heartbeat's own Ref can no longer lead to
    // it.
    const Ref<SceneObject> card = MakeRef(&GemsCard()->object());
    world.Tick(0.1f);
    EXPECT_FALSE(card);
    EXPECT_TRUE(container->popups.empty());
}

TEST_F(StandingCardsTest, TheOfflineCardStandsUntilClosedAndReturnsOnlyAfterALaterLoss) {
    Frames(3);
    ASSERT_TRUE(heartbeat->offlinePopup);
    EXPECT_EQ(heartbeat->offlinePopup->DynamicType(), OfflinePopup::StaticType());
    EXPECT_EQ(container->popups.size(), 1U);
    const Ref<Popup> first = heartbeat->offlinePopup;

    // Closed while still offline (after playing locally, say): it stays closed.
    ok->onClick.Emit();
    world.Tick(0.1f);  // closed at the end of this frame
    EXPECT_FALSE(first);
    Frames(30);
    EXPECT_FALSE(heartbeat->offlinePopup);
    EXPECT_TRUE(container->popups.empty());

    // Logged in, then the connection is lost again: the player is told once more.
    PlayfabUtils::SetLoggedIn(true);
    // The heartbeat has to see the login in its own frames first. Without them the state would go
    // from offline to offline, with no new loss to report.
    Frames(3);
    EXPECT_FALSE(heartbeat->offlinePopup);
    PlayfabUtils::SetLoggedIn(false);
    Frames(3);
    ASSERT_TRUE(heartbeat->offlinePopup);
    EXPECT_EQ(container->popups.size(), 1U);

    // Logged in while it stands: the card stays until closed, and no new one follows.
    PlayfabUtils::SetLoggedIn(true);
    Frames(3);
    EXPECT_TRUE(heartbeat->offlinePopup);
    ok->onClick.Emit();
    Frames(2);
    EXPECT_FALSE(heartbeat->offlinePopup);
    EXPECT_TRUE(container->popups.empty());
}

TEST_F(StandingCardsTest, BothCardsStackInTheirOrder) {
    game.save->data.unclaimedGems = 3;
    Frames(60);
    ASSERT_EQ(container->popups.size(), 2U);
    EXPECT_EQ(container->popups[0].Get(), heartbeat->unclaimedGemsPopup.Get());
    EXPECT_EQ(container->popups[1].Get(), heartbeat->offlinePopup.Get());
    // The offline card is second, so it rests below the gems card, at y -140. The 60 frames give
    // it time to get there.
    EXPECT_FLOAT_EQ(heartbeat->offlinePopup->object().layout().anchoredPosition.y, -140);
}

}  // namespace
}  // namespace orvane
