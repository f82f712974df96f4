/*
 * Drives Popup cards and their PopupContainer through a ticking world and checks slots, sounds and
 * lifetimes. The fixture puts one container in the scene, and Add wires a card beneath it and
 * reports it through OnPopupAdded, as the container expects from a creator. Tests then emit button
 * clicks or destroy objects, let frames pass, and compare card heights with the slot spacing.
 * Heights are negative downwards, so slot n rests at -140 * n.
 */
#include "game/kit/Popup.h"

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"
#include "game/context/ContextFixture.h"
#include "game/kit/PopupContainer.h"

namespace orvane {
namespace {

class PopupTest : public ContextFixture {
protected:
    void SetUp() override {
        SceneObject* holder = world->CreateObject("Popups");
        container = holder->AddComponent<PopupContainer>();
    }

    // Pointers into one built card, so a test can press its buttons directly. full stays null
    // unless Add was asked for it.
    struct Card {
        Popup* popup = nullptr;
        Button* body = nullptr;
        Button* ok = nullptr;
        SceneObject* full = nullptr;
    };
    // A card built as the templates build it: inactive while wired, then shown.
    Card Add(bool withFull = false, ObjectTemplate overlay = {}) {
        Card c;
        SceneObject* root = world->CreateObject("Card", &container->object());
        root->SetActive(false);
        c.body = world->CreateObject("button_Popup", root)->AddComponent<Button>();
        c.ok = world->CreateObject("button_OK", root)->AddComponent<Button>();
        c.popup = root->AddComponent<Popup>(context());
        c.popup->button_Popup = MakeRef(c.body);
        c.popup->button_OK = MakeRef(c.ok);
        if (withFull) {
            c.full = world->CreateObject("full", root);
            c.popup->full = MakeRef(c.full);
        }
        c.popup->overlayPrefab = std::move(overlay);
        root->SetActive(true);
        // The container learns of a card only through this call; being created as its child is not
        // enough to get a slot.
        container->OnPopupAdded(c.popup);
        return c;
    }
    static float Y(const Card& c) { return c.popup->object().layout().anchoredPosition.y; }
    // Forty frames of 1/60 s come to about 0.67 s, longer than the half second a slide takes, so
    // cards are at rest afterwards.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            world->Tick(1.0f / 60.0f);
        }
    }
    std::vector<std::string> Sounds() const { return out.Clips(PlayedSound::Kind::OnTop); }

    PopupContainer* container = nullptr;
};

TEST_F(PopupTest, CardsSlideUpIntoSlotsAndCloseTheGapWhenOneIsDismissed) {
    const Card a = Add();
    EXPECT_FLOAT_EQ(Y(a), PopupContainer::kEntryY);
    const Card b = Add();
    const Card c = Add();
    // The newest card is drawn beneath the others.
    EXPECT_EQ(c.popup->object().SiblingIndex(), 0U);
    Settle();
    EXPECT_FLOAT_EQ(Y(a), 0);
    EXPECT_FLOAT_EQ(Y(b), -140);
    EXPECT_FLOAT_EQ(Y(c), -280);

    a.ok->onClick.Emit();
    // A frame passes between the click and the checks, so the card has left the stack and the
    // others have new targets. Those targets change at once, while the drawn positions still have
    // to slide there.
    world->Tick(1.0f / 60.0f);
    ASSERT_EQ(container->popups.size(), 2U);
    EXPECT_EQ(b.popup->desiredPos.y, 0);
    EXPECT_EQ(c.popup->desiredPos.y, -140);
    // Half-way after a quarter second, there after half a second.
    for (int i = 0; i < 15; ++i) {
        world->Tick(1.0f / 60.0f);
    }
    EXPECT_GT(Y(b), -140);
    EXPECT_LT(Y(b), 0);
    Settle();
    EXPECT_FLOAT_EQ(Y(b), 0);
    EXPECT_FLOAT_EQ(Y(c), -140);
    // Exactly one clip is expected: dismissing a card plays the close sound, while three cards
    // arriving add nothing to this record.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{sound().sfx.overlayClose.path}));
}

TEST_F(PopupTest, ASlotChangeMidMoveHeadsForTheNewSlot) {
    const Card a = Add();
    // Ten frames are about 0.17 s, a third of the slide, so the card is caught between its entry
    // height and slot 0.
    for (int i = 0; i < 10; ++i) {
        world->Tick(1.0f / 60.0f);
    }
    const float midway = Y(a);
    ASSERT_GT(midway, PopupContainer::kEntryY);
    ASSERT_LT(midway, 0);
    // -420 is the fourth slot, 3 * -140. The card has to leave the unfinished move and end here,
    // not at 0.
    a.popup->SetDesiredPos({0, -420});
    Settle();
    EXPECT_FLOAT_EQ(Y(a), -420);
    // No tween may remain, as a leftover one from the first move would keep pulling the card
    // towards its old slot.
    EXPECT_EQ(Tweener::Of(a.popup->object()).runningCount(), 0U);
}

TEST_F(PopupTest, TappingACardOpensWhatItHasAndBringsItToTheFront) {
    int overlaysMade = 0;
    const ObjectTemplate overlay("Overlay", [&overlaysMade](SceneObject&) { ++overlaysMade; });
    const struct {
        bool withFull;
        bool withOverlay;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.withFull) + std::to_string(tc.withOverlay));
        // The counter and the sound record outlive a case, so both start afresh here.
        overlaysMade = 0;
        out.ClearRecord();
        Settle();  // past the sound service's repeat window
        const Card card = Add(tc.withFull, tc.withOverlay ? overlay : ObjectTemplate{});
        // A later card goes in beneath this one. Cards of earlier cases also stay in the
        // container, so from the second case on the tapped card has others above it to pass.
        Add();
        if (card.full != nullptr) {
            EXPECT_FALSE(card.full->active());
        }
        const size_t roots = world->rootCount();
        card.body->onClick.Emit();
        EXPECT_EQ(card.popup->object().SiblingIndex(), container->object().childCount() - 1);
        EXPECT_EQ(overlaysMade, tc.withOverlay ? 1 : 0);
        // The overlay is created at the root of the world and not under the card, hence one more
        // root.
        EXPECT_EQ(world->rootCount(), roots + (tc.withOverlay ? 1 : 0));
        if (card.full != nullptr) {
            EXPECT_TRUE(card.full->active());
        }
        EXPECT_EQ(Sounds(), tc.withFull ? std::vector<std::string>{sound().sfx.overlayOpen.path}
                                        : std::vector<std::string>{});
        // The card stays until dismissed.
        world->Tick(1.0f / 60.0f);
        EXPECT_TRUE(MakeRef(card.popup));
    }
}

TEST_F(PopupTest, ACardDestroyedByItsCreatorLeavesTheStack) {
    const Card a = Add();
    const Card b = Add();
    int removedSeen = 0;
    const ScopedConnection creator =
        a.popup->OnRemoved.Connect([&](Popup* p) { removedSeen += p == a.popup ? 1 : 0; });
    Settle();
    // Destroys the card directly, without its OK button, so the container has to learn of it from
    // the card's own removal.
    world->Destroy(&a.popup->object());
    Settle();
    EXPECT_EQ(removedSeen, 1);
    ASSERT_EQ(container->popups.size(), 1U);
    EXPECT_EQ(container->popups[0].Get(), b.popup);
    EXPECT_FLOAT_EQ(Y(b), 0);
}

// Destroying the container takes its cards along, so their removal happens while the stack itself
// is going away. That must not log an error.
TEST_F(PopupTest, TheWholeStackGoingAwayIsQuietlyHandled) {
    Add();
    Add();
    world->Destroy(&container->object());
    world->Tick(1.0f / 60.0f);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace orvane
