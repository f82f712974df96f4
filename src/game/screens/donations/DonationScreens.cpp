/*
 * Builds the two popup cards in code: the donation card and the watch-a-film offer. Each template
 * makes a hidden root, lays out the card body and the expanded view, then adds the popup component
 * and hands it references to the parts it will fill or listen to. The root is activated last, once
 * those references are set. Texts that depend on the gift stay empty here, because each popup's
 * Init writes them.
 */
#include "game/screens/donations/DonationScreens.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/context/GameContext.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/PopupCard.h"
#include "game/kit/look/Look.h"
#include "game/kit/rewards/RewardsScreens.h"
#include "game/screens/donations/DonationPopup.h"
#include "game/screens/donations/RewardPopup.h"

namespace orvane {

namespace {

using popupcard::BuildCard;
using popupcard::CardIcon;
using popupcard::CardLine;
using popupcard::CardParts;
using popupcard::ExpandedText;
using popupcard::ExpandedView;

// A small gem beside the amount, for gem gifts.
SceneObject* GemMark(World& world, SceneObject* body) {
    // Starts inactive; the popup's Init shows it when the gift is gems. The scale brings the 136
    // by 128 picture down to about 48 by 45, and it is no hit target, so it does not take taps
    // meant for the card.
    SceneObject* gem = popupcard::Make(world, "gem", body, {1, 0.5f}, {-150, -24}, {136, 128});
    gem->layout().scale = {0.35f, 0.35f};
    look::Picture(gem, "emoji:\xF0\x9F\x92\x8E")->hitTarget = false;
    gem->SetActive(false);
    return gem;
}

}  // namespace

ObjectTemplate DonationPopupTemplate(const GameContext& context) {
    // The context is captured by reference, so it must outlive the template and each card made
    // from it.
    return ObjectTemplate("DonationPopup", [&context](SceneObject& root) {
        World& world = root.world();
        // Kept inactive while the parts are built, so the popup does not start up with its
        // references still empty.
        root.SetActive(false);
        const CardParts card = BuildCard(world, root, Colours::colours_Green);
        CardIcon(world, card.body, "\xF0\x9F\x8E\x81", Colours::colours_Green);  // a gift
        CardLine(world, card.body, "text_Title", "A donation!", 22, 36, look::DarkText(),
                 look::kTitleFace);
        // The empty string is a placeholder until Init writes the amount.
        TextLabel* amount = CardLine(world, card.body, "text_Amount", "", -24, 44,
                                     look::Shade(Colours::colours_Green, 3), look::kTitleFace);
        MarkAmountLabel(amount);
        SceneObject* gem = GemMark(world, card.body);
        SceneObject* full = ExpandedView(world, root, Colours::colours_Green, 170);
        TextLabel* donation = ExpandedText(world, full, "text_Donation", 16);

        auto* popup = root.AddComponent<DonationPopup>(context);
        popup->full = MakeRef(full);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        popup->text_Donation = MakeRef(donation);
        popup->text_Amount = MakeRef(amount);
        popup->gem = MakeRef(gem);
        root.SetActive(true);
    });
}

ObjectTemplate RewardPopupTemplate(const GameContext& context) {
    return ObjectTemplate("RewardPopup", [&context](SceneObject& root) {
        World& world = root.world();
        // RewardPopup::OnCreate connects button_NoThanks just once, if it is set, so the button
        // has to be wired before the root becomes active.
        root.SetActive(false);
        const CardParts card = BuildCard(world, root, Colours::colours_Yellow);
        CardIcon(world, card.body, "\xF0\x9F\x8E\xAC", Colours::colours_Yellow);  // a film
        CardLine(world, card.body, "text_Title", "Watch and earn", 22, 36, look::DarkText(),
                 look::kTitleFace);
        TextLabel* amount = CardLine(world, card.body, "text_Amount", "", -24, 44,
                                     look::Shade(Colours::colours_Yellow, 4), look::kTitleFace);
        MarkAmountLabel(amount);
        SceneObject* gem = GemMark(world, card.body);
        // OK watches the film: its caption says so.
        if (auto* caption = card.ok->object().FindComponentBelow<TextLabel>(true)) {
            caption->SetText("Watch");
            caption->fontSize = 28;
        }
        SceneObject* full = ExpandedView(world, root, Colours::colours_Yellow, 260);
        TextLabel* reward = ExpandedText(world, full, "text_Reward", 110);
        look::PressButton noThanks = look::MakeButton(world, "button_NoThanks", full, "No thanks",
                                                      Colours::colours_Neutral, 34);
        // Anchor and pivot are both {0.5, 0}, so the offset of 20 runs from the middle of the
        // view's edge to the same point on the button, whatever the button's height.
        noThanks.root->layout().Place({0.5f, 0}, {0, 20}, {300, 76});
        noThanks.root->layout().pivot = {0.5f, 0};

        auto* popup = root.AddComponent<RewardPopup>(context);
        popup->full = MakeRef(full);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        popup->button_NoThanks = MakeRef(noThanks.button);
        popup->text_Reward = MakeRef(reward);
        popup->text_Amount = MakeRef(amount);
        popup->gem = MakeRef(gem);
        // The popup keeps this template and creates the overlay from it only after a film has been
        // watched to the end.
        popup->rewardOverlayPrefab = RewardsOverlayTemplate(context);
        root.SetActive(true);
    });
}

}  // namespace orvane
