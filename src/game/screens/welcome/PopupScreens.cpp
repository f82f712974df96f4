/*
 * Builds the object trees of the notification stack, its two cards, the welcome-back screen and
 * the video player, with their positions, colours and texts. The templates only hold a recipe:
 * their lambda runs when the world creates an object from them. Each build with Refs to fill
 * follows one order: switch the root off, make the children, add the component, point its Refs at
 * the children, then switch the root on. The component's start-up code reads those Refs, so
 * switching on has to come last.
 */
#include "game/screens/welcome/PopupScreens.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/MyVideoPlayer.h"
#include "game/kit/PopupCard.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/MyButton.h"
#include "game/screens/startup/StartupScreens.h"
#include "game/screens/welcome/OfflineGemsPopup.h"
#include "game/screens/welcome/OfflinePopup.h"
#include "game/screens/welcome/WelcomeBackOverlay.h"

namespace orvane {

// The stack's cards share the kit's card build.
using namespace popupcard;

SceneObject* BuildPopupContainer(World& world, SceneObject* parent) {
    SceneObject* stack = look::Make(world, "PopupContainer", parent);
    RectLayout& l = stack->layout();
    // Anchors and pivot all sit at the parent's top right corner, so the negative offsets move the
    // stack left by kStackInset and down by kStackTop. With both anchors on one point, sizeOffset
    // is the full size: one card wide and five slots tall.
    l.anchorMin = l.anchorMax = {1, 1};
    l.pivot = {1, 1};
    l.anchoredPosition = {-kStackInset, -kStackTop};
    l.sizeOffset = {kCardWidth, 5 * PopupContainer::kSlotSpacing};
    stack->AddComponent<PopupContainer>();
    return stack;
}

ObjectTemplate OfflineGemsPopupTemplate(const GameContext& context) {
    // The lambda keeps a reference to the context, not a copy, so the context has to outlive the
    // template and the cards made from it.
    return ObjectTemplate("OfflineGemsPopup", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        const CardParts card = BuildCard(world, root, Colours::colours_Blue);
        CardIcon(world, card.body, "\xF0\x9F\x92\x8E", Colours::colours_Blue);  // gem
        // The owed count as a badge on the icon, and beside the title.
        SceneObject* badge = Make(world, "badge", card.body, {0, 0.5f}, {64, 34}, {58, 44});
        // Neither the badge nor its text takes hits, so a tap there is left to the card's own
        // button.
        look::Shape(badge, look::Shade(Colours::colours_Red, 3), ShapeKind::RoundedRect, 22)
            ->hitTarget = false;
        SceneObject* badgeText = look::Make(world, "text_AmountOnButton", badge);
        badgeText->layout().Stretch(4, 0, 4, 0);
        TextLabel* onButton = look::Label(badgeText, "", 28, look::White(), look::kTitleFace,
                                          TextAlign::MiddleCenter);
        onButton->hitTarget = false;
        // A long count shrinks from size 28 down to 16 at the least, to stay within the 64 wide
        // badge.
        onButton->autoFit = true;
        onButton->minSize = 16;
        CardLine(world, card.body, "text_Title", "Gems waiting", 22, 36, look::DarkText(),
                 look::kBodyFace);
        // Starts empty: OfflineGemsPopup writes the owed count here and on the badge, so both show
        // the same number.
        TextLabel* amount = CardLine(world, card.body, "text_Amount", "", -24, 44,
                                     look::Shade(Colours::colours_Blue, 3), look::kTitleFace);
        // The expanded view: why the gems wait and when they arrive.
        SceneObject* full = popupcard::ExpandedView(world, root, Colours::colours_Blue, 190);
        popupcard::ExpandedText(world, full, "text_Explanation", 16)
            ->SetText(
                "These gems were earned while the game could not reach the server. They are "
                "added to your balance the next time your progress loads online.");

        auto* popup = root.AddComponent<OfflineGemsPopup>(context);
        popup->full = MakeRef(full);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        popup->text_AmountOnButton = MakeRef(onButton);
        popup->text_Amount = MakeRef(amount);
        root.SetActive(true);
    });
}

ObjectTemplate OfflinePopupTemplate(const GameContext& context) {
    return ObjectTemplate("OfflinePopup", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        const CardParts card = BuildCard(world, root, Colours::colours_Red);
        CardIcon(world, card.body, "\xF0\x9F\x93\xB6", Colours::colours_Red);  // signal bars
        CardLine(world, card.body, "text_Title", "You are offline", 22, 38, look::DarkText(),
                 look::kTitleFace);
        CardLine(world, card.body, "text_Hint", "Tap to connect", -24, 30,
                 look::Shade(Colours::colours_Neutral, 3), look::kBodyFace);
        auto* popup = root.AddComponent<OfflinePopup>(context);
        // Only the recipe for the login prompt is stored. The prompt itself is created when the
        // card is tapped, so an untouched card adds no LoginOverlay to the world.
        popup->overlayPrefab = LoginOverlayTemplate(context);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        root.SetActive(true);
    });
}

// Both captures are used after this call returns: the context by reference, the event as a plain
// pointer that may be null. With a null event the screen closes without raising anything.
ObjectTemplate WelcomeBackTemplate(const GameContext& context, GameEvent* welcomeBackClosedEvent) {
    return ObjectTemplate("WelcomeBack", [&context, welcomeBackClosedEvent](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().Stretch();
        // Covers the whole root at 55% black and takes hits itself, so taps beside the panel do
        // not fall through to the screen behind.
        Image* dim = look::Shape(&root, Color{0, 0, 0, 0.55f}, ShapeKind::Rect, 0);
        dim->hitTarget = true;
        dim->modal = true;
        DrawOn(root, DrawLayer::WelcomeBack);

        SceneObject* panel = Make(world, "Panel", &root, {0.5f, 0.5f}, {0, 0}, {900, 760});
        // The animation is on the panel and not on the root, so the dimming covers the screen at
        // once while the card grows from 0.6 of its size, 540 by 456, to 900 by 760. BackOut runs
        // slightly past full size before it settles.
        auto* grow = panel->AddComponent<SimpleEntryAnimScale>();
        grow->animateOnEnable = true;
        grow->startScale = 0.6f;
        grow->time = 0.5f;
        grow->easing = Ease::BackOut;
        SceneObject* card = look::Make(world, "Card", panel);
        card->layout().Stretch();
        look::Shape(card, look::White());
        look::CardShadow(world, card);

        SceneObject* title = Make(world, "text_Title", card, {0.5f, 1}, {0, -60}, {780, 110});
        // The pivot at the top edge makes the offset count from the card's top to the text's top.
        // The title covers 60 to 170 below the edge; the line under it starts at 180 and ends at
        // 250, leaving a gap of 10.
        title->layout().pivot = {0.5f, 1};
        look::Label(title, "Welcome back!", 76, look::DarkText(), look::kTitleFace,
                    TextAlign::MiddleCenter);
        SceneObject* line = Make(world, "text_Body", card, {0.5f, 1}, {0, -180}, {780, 70});
        line->layout().pivot = {0.5f, 1};
        look::Label(line, "While you were away your project raised", 40,
                    look::Shade(Colours::colours_Neutral, 3), look::kBodyFace,
                    TextAlign::MiddleCenter)
            ->autoFit = true;
        SceneObject* amountObject =
            Make(world, "text_TamselsEarned", card, {0.5f, 0.5f}, {0, 20}, {780, 150});
        // Empty until WelcomeBackOverlay::OnCreate writes the pending amount; autoFit then shrinks
        // long amounts from 120 to no less than 60.
        TextLabel* amount =
            look::Label(amountObject, "", 120, look::Shade(Colours::colours_Green, 3),
                        look::kTitleFace, TextAlign::MiddleCenter);
        amount->autoFit = true;
        amount->minSize = 60;
        MarkAmountLabel(amount);

        look::PressButton collect =
            look::MakeButton(world, "button_Collect", card, "Collect", Colours::colours_Green);
        // The two buttons are 360 wide and placed 400 apart, which leaves 40 between them.
        collect.root->layout().Place({0.5f, 0}, {-200, 130}, {360, 132});
        look::PressButton collectDouble = look::MakeButton(world, "button_CollectDouble", card,
                                                           "Collect x2", Colours::colours_Blue);
        collectDouble.root->layout().Place({0.5f, 0}, {200, 130}, {360, 132});
        // The double amount needs a charity film: a clapper shows it.
        SceneObject* film =
            Make(world, "videoIcon", collectDouble.root, {1, 1}, {24, 36}, {136, 128});
        film->layout().scale = {0.45f, 0.45f};
        look::Picture(film, "emoji:\xF0\x9F\x8E\xAC")->hitTarget = false;
        SceneObject* note = Make(world, "text_VideoNote", card, {0.5f, 0}, {200, 44}, {400, 50});
        look::Label(note, "after a short video", 30, look::Shade(Colours::colours_Neutral, 3),
                    look::kBodyFace, TextAlign::MiddleCenter);

        // OnCreate fills the label and OnShow connects the two buttons, so all three Refs are set
        // before the root goes active; an empty button Ref would be skipped and its taps lost.
        auto* overlay = root.AddComponent<WelcomeBackOverlay>(context);
        overlay->text_TamselsEarned = MakeRef(amount);
        overlay->button_Collect = MakeRef(collect.button);
        overlay->button_CollectDouble = MakeRef(collectDouble.button);
        overlay->welcomeBackClosedEvent = welcomeBackClosedEvent;
        root.SetActive(true);
    });
}

// Builds the player directly into the scene rather than as a template. WelcomeBackOverlay looks it
// up through the world, so the returned holder need not be passed on to it.
SceneObject* BuildVideoPlayer(World& world, SceneObject* parent, const GameContext& context) {
    SceneObject* holder = look::Make(world, "MyVideoPlayer", parent);
    holder->SetActive(false);
    holder->layout().Stretch();
    DrawOn(*holder, DrawLayer::VideoPlayer);
    SceneObject* black = look::Make(world, "blackCanvas", holder);
    black->layout().Stretch();
    Image* backdrop = look::Shape(black, Color{0, 0, 0, 1}, ShapeKind::Rect, 0);
    backdrop->modal = true;

    // 1080 by 607.5 is a 16:9 frame across the full width of a 1080 wide portrait screen.
    SceneObject* screen =
        look::At(world, "videoTransform", black, {0.5f, 0.5f}, {0, 0}, {1080, 607.5f});
    screen->AddComponent<RawImage>();

    SceneObject* progress =
        look::At(world, "downloadProgress", black, {0.5f, 0.5f}, {0, 0}, {720, 140});
    SceneObject* track = look::At(world, "track", progress, {0.5f, 0}, {0, 20}, {720, 36});
    look::Shape(track, look::Shade(Colours::colours_Neutral, 3), ShapeKind::RoundedRect, 18);
    SceneObject* fill = look::Make(world, "image_Progress", track);
    fill->layout().Stretch();
    Image* bar =
        look::Shape(fill, look::Shade(Colours::colours_Green, 2), ShapeKind::RoundedRect, 18);
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    SceneObject* caption =
        look::At(world, "text_Progress", progress, {0.5f, 1}, {0, -30}, {720, 60});
    TextLabel* progressText = look::Label(caption, "Loading the film...", 40, look::White(),
                                          look::kBodyFace, TextAlign::MiddleCenter);
    progress->SetActive(false);

    // The mute control sits in the top corner, clear of the film in portrait.
    SceneObject* mute = look::At(world, "button_Mute", black, {1, 1}, {-60, -60}, {130, 130});
    look::Shape(mute, look::Shade(Colours::colours_Neutral, 4), ShapeKind::Circle);
    auto* muteButton = mute->AddComponent<Button>();
    mute->AddComponent<MyButton>(context);
    SceneObject* speaker = look::At(world, "icon_Sound", mute, {0.5f, 0.5f}, {0, 0}, {80, 80});
    look::Picture(speaker, "emoji:\xF0\x9F\x94\x8A")->hitTarget = false;
    SceneObject* muted = look::At(world, "mutedIcon", mute, {0.5f, 0.5f}, {0, 0}, {80, 80});
    look::Picture(muted, "emoji:\xF0\x9F\x94\x87")->hitTarget = false;
    muted->SetActive(false);

    auto* player = holder->AddComponent<MyVideoPlayer>(context);
    player->errorMessagePrefab = ErrorPopupTemplate();
    // Both Refs name the same object: the black canvas is the backdrop and also the parent of the
    // film, the progress bar and the mute control.
    player->blackCanvas = MakeRef(black);
    player->canvasTransform = MakeRef(black);
    player->videoTransform = MakeRef(screen);
    player->button_Mute = MakeRef(muteButton);
    player->mutedIcon = MakeRef(muted);
    player->downloadProgress = MakeRef(progress);
    player->image_Progress = MakeRef(bar);
    player->text_Progress = MakeRef(progressText);
    holder->SetActive(true);
    return holder;
}

}  // namespace orvane
