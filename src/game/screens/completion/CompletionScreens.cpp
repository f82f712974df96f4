/*
 * Builds the object trees of the completion screens in code and connects them to the components
 * that run them. The list cards share one builder and the popup cards another, while the photo
 * overlay, the name banner and the share button are laid out on their own. The roots and holders
 * follow one order: switch off, build, add the component, fill its references, switch on, so a
 * component is not active with half its references set. A completion travels through a GameEvent
 * given to both the card and the handler, and the handler holds the templates for the popup and
 * the overlay.
 */
#include "game/screens/completion/CompletionScreens.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/Look.h"
#include "game/screens/completion/CompleteProject.h"
#include "game/screens/completion/CompletedPopup.h"
#include "game/screens/completion/GlobalFundsPopup.h"
#include "game/screens/completion/ProjectCompletedHandler.h"
#include "game/screens/completion/ProjectCompletedOverlay.h"
#include "game/screens/completion/ProjectNamePopup.h"
#include "game/screens/completion/Share.h"
#include "game/screens/completion/UnlockGlobalFunds.h"

namespace orvane {

namespace {

using look::Make;

// The list cards match the phase cards: full width, the same height and lower edge.
constexpr float kListCardHeight = 300;
// Height of the darker strip that shows below a card's body.
constexpr float kEdge = 10;
constexpr float kIconCircle = 210;
// The icon circle starts at 36 and is 210 wide, so it ends at 246 and the text begins 34 further
// on.
constexpr float kTextLeft = 280;
// Text ends at 640, and the button with its margin takes the last 366 units, so the two stay apart
// on a card at least 1006 wide.
constexpr float kTextWidth = 360;
constexpr Vector2 kButtonSize{330, 170};
// The instant photo at the reference size: a square picture with a deep bottom margin for
// the captions.
constexpr Vector2 kPolaroidSize{760, 1000};
// Used at the sides and the top; the picture is then 760 - 2 * 40 = 680 square, and what is left
// of the 1000 goes below it.
constexpr float kPolaroidMargin = 40;
// The pop-up cards of the stack.
constexpr float kPopupWidth = 460;
// The closed height. The expanded part hangs below and is not counted in it.
constexpr float kPopupHeight = 122;

// UTF-8 bytes written as escapes, so they do not depend on the encoding of the source file. Some
// are used as the name after "emoji:" for a picture, others directly as caption text, so the font
// must be able to draw those.
const char* const kTrophy = "\xF0\x9F\x8F\x86";
const char* const kGlobe = "\xF0\x9F\x8C\x8D";
const char* const kLock = "\xF0\x9F\x94\x92";
const char* const kCoins = "\xF0\x9F\x92\xB0";
const char* const kParty = "\xF0\x9F\x8E\x89";
const char* const kCamera = "\xF0\x9F\x93\xB8";
const char* const kClose = "\xE2\x9C\x95";

// A label that shrinks to fit its box, from `size` down to 55 percent of it: 52 can go down to
// 28.6. It takes no hits, so a tap on the text reaches the button or card behind it. The caller
// still has to place it.
TextLabel* Line(World& world, const std::string& name, SceneObject* parent, const std::string& text,
                float size, Color color, int face, TextAlign align = TextAlign::MiddleLeft) {
    TextLabel* label = look::Label(Make(world, name, parent), text, size, color, face, align);
    label->hitTarget = false;
    label->autoFit = true;
    label->minSize = size * 0.55f;
    label->maxSize = size;
    return label;
}

// Two stacked shapes: the edge colour fills the parent and the body is made after it, stopping
// kEdge short of the bottom so that a strip of the edge stays visible. Swapping the two would hide
// the strip.
void Face(World& world, SceneObject* parent, Color edge, Color body) {
    SceneObject* e = Make(world, "Edge", parent);
    e->layout().Stretch();
    look::Shape(e, edge);
    SceneObject* b = Make(world, "Body", parent);
    b->layout().Stretch(0, kEdge, 0, 0);
    look::Shape(b, body);
}

// A circle at the left of the parent, centred in height but for a lift of 5, half of kEdge, which
// centres it on the body and not on the whole card. The inset of 40 leaves the icon 130 wide.
SceneObject* IconCircle(World& world, SceneObject* parent, const char* emoji, Color fill) {
    SceneObject* circle =
        look::At(world, "IconCircle", parent, {0, 0.5f}, {36, 5}, {kIconCircle, kIconCircle});
    look::Shape(circle, fill, ShapeKind::Circle);
    SceneObject* icon = Make(world, "Icon", circle);
    icon->layout().Stretch(40, 40, 40, 40);
    look::Picture(icon, std::string("emoji:") + emoji);
    return circle;
}

// What differs between the two list cards. `shades` has to be set, since BuildListCard
// dereferences it without a check.
struct CardStyle {
    const Colours::Shades* shades = nullptr;
    const char* icon = "";
    std::string lockedText;
    std::string title;
    std::string subtitle;
    std::string buttonCaption;
    std::string doneTitle;
};

// The look both special cards share, wired to the card's component.
void BuildListCard(SceneObject& root, const GameContext& context, ProjectListCard& card,
                   const CardStyle& style) {
    World& world = root.world();
    const Colours::Shades& shades = *style.shades;
    // The width offset of 0 leaves the width to the anchors; the height is fixed here.
    root.layout().sizeOffset = {0, kListCardHeight};

    SceneObject* shadow = Make(world, "Shadow", &root);
    // The insets are left, bottom, right, top: 6 narrower at the sides and moved down by 8, so the
    // shadow shows below the card.
    shadow->layout().Stretch(6, -8, 6, 8);
    look::Shape(shadow, Color{0, 0, 0, 0.18f});

    // Before its phase is unlocked: a faint outline with a padlock and what opens it.
    SceneObject* pre = Make(world, "preAvailable", &root);
    pre->layout().Stretch();
    // A copy, so lowering the alpha does not alter the shared palette.
    Color dim = Colours::colours_Neutral[1];
    dim.a = 0.3f;
    SceneObject* silhouette = Make(world, "Silhouette", pre);
    silhouette->layout().Stretch(0, kEdge, 0, 0);
    look::Shape(silhouette, dim);
    look::Picture(look::At(world, "Lock", pre, {0, 0.5f}, {80, 5}, {120, 120}),
                  std::string("emoji:") + kLock)
        ->color.a = 0.8f;
    TextLabel* hint =
        Line(world, "text_Locked", pre, style.lockedText, 40, look::DarkText(), look::kBodyFace);
    // The padlock covers 80 to 200, so text starting at 240 keeps a gap of 40.
    hint->object().layout().Stretch(kTextLeft - 40, 40, 40, 40);
    hint->color.a = 0.7f;

    SceneObject* available = Make(world, "available", &root);
    available->layout().Stretch();
    Face(world, available, look::Shade(shades, 4), look::Shade(shades, 2));
    // It sits on the whole available part, so the scaling covers the offer and the celebration
    // alike. The card receives it as entryAnim below.
    auto* pop = available->AddComponent<SimpleEntryAnimScale>();
    pop->startScale = 0.5f;
    pop->time = 0.6f;

    // The offer and the celebration are siblings inside `available`, over the same face, so
    // switching between them leaves the background in place.
    SceneObject* before = Make(world, "preCompleted", available);
    before->layout().Stretch();
    IconCircle(world, before, style.icon, look::Shade(shades, 1));
    // Clear of the button at the right, as the phase cards' names are.
    TextLabel* title =
        Line(world, "text_Title", before, style.title, 52, look::White(), look::kTitleFace);
    title->object().layout().Place({0, 1}, {kTextLeft, -40}, {kTextWidth, 70});
    // One line: a long title gets smaller through autoFit and does not break into the subtitle,
    // which starts 10 below the title's box.
    title->wrap = false;
    TextLabel* subtitle =
        Line(world, "text_Subtitle", before, style.subtitle, 32, look::White(), look::kBodyFace);
    subtitle->object().layout().Place({0, 1}, {kTextLeft, -120}, {kTextWidth, 130});
    subtitle->wrap = true;

    // The button's own caption becomes the price, which ButtonWithCost writes through text_Cost.
    // What the button does is a second label, held above the price by its bottom inset of 96,
    // while the price keeps 64 free at the top.
    look::PressButton buy = look::MakeButton(world, "button_Unlock", before, "", shades, 52);
    buy.root->layout().Place({1, 0.5f}, {-36, 4}, kButtonSize);
    buy.caption->object().layout().Stretch(16, 12, 16, 64);
    Line(world, "text_Label", buy.face, style.buttonCaption, 34, look::White(), look::kBodyFace,
         TextAlign::MiddleCenter)
        ->object()
        .layout()
        .Stretch(16, 96, 16, 14);
    auto* priced = buy.root->AddComponent<ButtonWithCost>(context);
    priced->text_Cost = MakeRef(buy.caption);
    MarkAmountLabel(buy.caption);
    // The two images of the button are listed for fading; its labels are not.
    priced->alphaSetter.toFade = {MakeRef<Graphic>(buy.root->GetComponent<Image>()),
                                  MakeRef<Graphic>(buy.faceImage)};

    // After the purchase: the celebration, before the card leaves the list.
    SceneObject* done = Make(world, "completed", available);
    done->layout().Stretch();
    SceneObject* burst = look::At(world, "Celebration", done, {0, 0.5f}, {36 + kIconCircle / 2, 5},
                                  {kIconCircle, kIconCircle});
    // The pivot goes to the middle so that scaling or turning keeps the circle in place. That is
    // why x above is 36 + 105 = 141: the left edge stays at 36, where the offer's icon circle has
    // its own.
    burst->layout().pivot = {0.5f, 0.5f};
    look::Shape(burst, look::Shade(shades, 1), ShapeKind::Circle);
    look::Picture(look::At(world, "Icon", burst, {0.5f, 0.5f}, {0, 0}, {130, 130}),
                  std::string("emoji:") + kParty);
    Line(world, "text_Done", done, style.doneTitle, 56, look::White(), look::kTitleFace)
        ->object()
        .layout()
        .Stretch(kTextLeft, 40, 40, 40);
    // Starts hidden, or it would be drawn over the offer.
    done->SetActive(false);

    // The card works through these references, so a part renamed or moved above must still arrive
    // here. CompleteProject::Init, for one, sets the price through button_Unlock and skips it when
    // the reference is empty.
    card.button_Unlock = MakeRef(priced);
    card.preAvailable = MakeRef(pre);
    card.available = MakeRef(available);
    card.preCompleted = MakeRef(before);
    card.completed = MakeRef(done);
    card.celebration = MakeRef(burst);
    card.entryAnim = MakeRef<EntryAnimBase>(pop);
}

// A card of the popup stack: the white body that is tapped, a coloured stripe, an emoji
// icon, a title and a second line, the OK button, and an expanded part below.
struct StackCard {
    SceneObject* body = nullptr;
    Button* bodyButton = nullptr;
    Button* ok = nullptr;
    Image* icon = nullptr;
    TextLabel* title = nullptr;
    TextLabel* second = nullptr;
    SceneObject* full = nullptr;
    TextLabel* fullText = nullptr;
};

// Lays out a closed card of 460 x 122 hung from the top centre of its parent, plus an expanded
// part of `fullHeight`. It adds no popup component and leaves the expanded part visible: the
// caller connects the returned pointers and hides `full`.
StackCard BuildStackCard(World& world, SceneObject& root, const Colours::Shades& shades,
                         const std::string& emoji, const std::string& title, float fullHeight) {
    RectLayout& l = root.layout();
    l.anchorMin = l.anchorMax = {0.5f, 1};
    l.pivot = {0.5f, 1};
    l.sizeOffset = {kPopupWidth, kPopupHeight};
    StackCard card;
    card.body = Make(world, "button_Popup", &root);
    card.body->layout().Stretch();
    // Needed for the body to be tapped; the stripe and the icon on it give up their hits so that
    // they do not block it.
    look::Shape(card.body, look::White())->hitTarget = true;
    look::CardShadow(world, card.body, 6);
    card.bodyButton = card.body->AddComponent<Button>();
    SceneObject* stripe = Make(world, "stripe", card.body);
    // The right inset of 460 - 14 = 446 leaves a stripe 14 wide at the left edge.
    stripe->layout().Stretch(0, 0, kPopupWidth - 14, 0);
    look::Shape(stripe, look::Shade(shades, 3), ShapeKind::RoundedRect, 7)->hitTarget = false;
    SceneObject* circle = look::At(world, "icon", card.body, {0, 0.5f}, {20, 0}, {92, 92});
    look::Shape(circle, look::Shade(shades, 1), ShapeKind::Circle)->hitTarget = false;
    SceneObject* picture = look::At(world, "characterIcon", circle, {0.5f, 0.5f}, {0, 0}, {72, 72});
    card.icon = look::Picture(picture, "emoji:" + emoji);
    card.icon->hitTarget = false;
    card.title = Line(world, "text_Title", card.body, title, 36, look::DarkText(), look::kBodyFace);
    // The icon ends at 112 and the text starts at 136. Its width is 460 - 136 - 124 = 200, so it
    // ends at 336, 12 short of the OK button, which starts at 348. A wider button needs a larger
    // 124.
    card.title->object().layout().Place({0, 0.5f}, {136, 22}, {kPopupWidth - 136 - 124, 48});
    card.second =
        Line(world, "text_Amount", card.body, "", 44, look::Shade(shades, 3), look::kTitleFace);
    card.second->object().layout().Place({0, 0.5f}, {136, -24}, {kPopupWidth - 136 - 124, 48});
    // A child of the root and not of the body, made after it, so OK and the body are two separate
    // buttons with OK on top.
    look::PressButton ok = look::MakeButton(world, "button_OK", &root, "OK", shades, 36);
    ok.root->layout().Place({1, 0.5f}, {-16, 0}, {96, 80});
    card.ok = ok.button;

    card.full = Make(world, "full", &root);
    RectLayout& f = card.full->layout();
    // Anchored to the card's bottom edge with its own pivot at the top, so it grows downwards from
    // 12 below the card: a height of 330 ends 342 below it.
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 0};
    f.pivot = {0.5f, 1};
    f.anchoredPosition = {0, -12};
    f.sizeOffset = {0, fullHeight};
    look::Shape(card.full, look::Shade(shades, 1));
    card.fullText = Line(world, "text_Main", card.full, "", 30, look::DarkText(), look::kBodyFace,
                         TextAlign::MiddleCenter);
    card.fullText->object().layout().Stretch(24, 16, 24, 16);
    // The expanded text may run over several lines, unlike a caption; autoFit still shrinks it
    // when the box is too small.
    card.fullText->wrap = true;
    return card;
}

}  // namespace

// The template keeps references to `context` and `onCompleted` and uses them when a card is made,
// so both must outlive the template and its cards. The handler has to be built with the same
// event, or it will not hear of the purchase.
ObjectTemplate CompleteProjectTemplate(const GameContext& context, GameEvent& onCompleted) {
    return ObjectTemplate("CompleteProject", [&context, &onCompleted](SceneObject& root) {
        root.SetActive(false);
        // Added before the parts exist because BuildListCard writes its references into the
        // component. The inactive root keeps it from running until then.
        auto* card = root.AddComponent<CompleteProject>(context);
        card->onCompletedEvent = &onCompleted;
        BuildListCard(root, context, *card,
                      {.shades = &Colours::colours_Yellow,
                       .icon = kTrophy,
                       .lockedText = "Unlock the phase above to complete this project",
                       .title = "Complete project",
                       .subtitle = "Finish the work and celebrate with the community",
                       .buttonCaption = "Complete",
                       .doneTitle = "Project complete!"});
        root.SetActive(true);
    });
}

ObjectTemplate UnlockGlobalFundsTemplate(const GameContext& context) {
    return ObjectTemplate("UnlockGlobalFunds", [&context](SceneObject& root) {
        root.SetActive(false);
        auto* card = root.AddComponent<UnlockGlobalFunds>(context);
        // Points into the balance held by the context and is not a copy, so the balance must stay
        // in place as long as the card does.
        card->phaseDataList = &context.balance.phaseData;
        BuildListCard(root, context, *card,
                      {.shades = &Colours::colours_Green,
                       .icon = kGlobe,
                       .lockedText = "Unlock the phase above to use your other projects' funds",
                       .title = "Global funds",
                       .subtitle = "Spend the money of all your projects here",
                       .buttonCaption = "Unlock",
                       .doneTitle = "Funds are global!"});
        root.SetActive(true);
    });
}

// Builds the photo card between a title and a share button, with a white flash over everything.
// The handler and the share button hold this same template, so a change here shows both after a
// purchase and when the player takes a new snapshot.
ObjectTemplate ProjectCompletedOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("ProjectCompletedOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        SimpleEntryAnimVert* slide = nullptr;
        SceneObject* panel = look::MakeOverlayBackdrop(world, root, context, {1080, 1920},
                                                       DrawLayer::Overlay, slide);
        // The panel's slide is never played: the flash is the entrance, and the photo must
        // stand in place for its picture in the first frame.
        (void)slide;

        // On a panel 1920 high the title covers 170 to 290 from the top. The photo is centred 60
        // above the middle, so it starts at 960 - 60 - 500 = 400 and stays clear of it.
        Line(world, "text_Title", panel, "Project complete!", 84, look::White(), look::kTitleFace,
             TextAlign::MiddleCenter)
            ->object()
            .layout()
            .Place({0.5f, 1}, {0, -170}, {900, 120});

        SceneObject* card =
            look::At(world, "polaroid", panel, {0.5f, 0.5f}, {0, 60}, kPolaroidSize);
        look::CardShadow(world, card, 12);
        look::Shape(card, Color::Hex(0xfbf8f1), ShapeKind::RoundedRect, 12);
        const float side = kPolaroidSize.x - 2 * kPolaroidMargin;
        // Hung from the top centre with the margin above it, and as wide as the card less both
        // margins.
        SceneObject* frame =
            look::At(world, "PictureFrame", card, {0.5f, 1}, {0, -kPolaroidMargin}, {side, side});
        look::Shape(frame, look::Shade(Colours::colours_Blue, 1), ShapeKind::Rect, 0);
        SceneObject* picture = Make(world, "image_Polaroid", frame);
        picture->layout().Stretch();
        // A RawImage, because the picture is a texture captured while the game runs and not a
        // named sprite.
        auto* raw = picture->AddComponent<RawImage>();
        raw->hitTarget = false;
        // The captions stack down from 40 + 680 + 16 = 736: the country to 808, the project to
        // 860, the custom text to 940, which leaves 60 below. Changing one height means moving the
        // offsets of those after it.
        const float captionTop = kPolaroidMargin + side + 16;
        TextLabel* country = Line(world, "text_CountryName", card, "", 60, look::DarkText(),
                                  look::kTitleFace, TextAlign::MiddleCenter);
        country->object().layout().Place({0.5f, 1}, {0, -captionTop}, {side, 72});
        TextLabel* project =
            Line(world, "text_ProjectName", card, "", 38, look::Shade(Colours::colours_Blue, 3),
                 look::kBodyFace, TextAlign::MiddleCenter);
        project->object().layout().Place({0.5f, 1}, {0, -captionTop - 72}, {side, 52});
        TextLabel* caption = Line(world, "text_Custom", card, "", 30, look::DarkText(),
                                  look::kBodyFace, TextAlign::MiddleCenter);
        caption->object().layout().Place({0.5f, 1}, {0, -captionTop - 124}, {side, 80});
        caption->wrap = true;

        look::PressButton share =
            look::MakeButton(world, "button_Share", panel, std::string("Share ") + kCamera,
                             Colours::colours_Green, 56);
        // The button reaches from 190 to 340 above the bottom edge. At the reference height the
        // photo ends at 520, so the button is not in the picture.
        share.root->layout().Place({0.5f, 0}, {0, 190}, {520, 150});
        look::PressButton close =
            look::MakeButton(world, "button_Close", panel, kClose, Colours::colours_Red, 56);
        close.root->layout().Place({1, 1}, {-50, -50}, {110, 110});

        // A child of the root made after the panel, so it covers the panel and its buttons. It
        // takes no hits, which keeps the buttons usable while it fades.
        SceneObject* flashObject = Make(world, "flash", &root);
        flashObject->layout().Stretch();
        Image* flash = look::Shape(flashObject, look::White(), ShapeKind::Rect, 0);
        flash->hitTarget = false;

        auto* closer = root.AddComponent<OverlayCloser>();
        closer->button_Close = MakeRef(close.button);
        auto* overlay = root.AddComponent<ProjectCompletedOverlay>(context);
        overlay->polaroid = MakeRef(card);
        overlay->image_Polaroid = MakeRef(raw);
        overlay->text_CountryName = MakeRef(country);
        overlay->text_ProjectName = MakeRef(project);
        overlay->text_Custom = MakeRef(caption);
        overlay->button_Share = MakeRef(share.button);
        // Where the overlay finds the texts for the captions, which are left blank here.
        overlay->projectList = &context.balance.projectData;
        overlay->flash = MakeRef<Graphic>(flash);
        root.SetActive(true);
    });
}

// The second line is fixed here. The picture and the expanded text depend on the project and are
// filled by CompletedPopup::Init, which needs projectData and so must run after this template has
// been built.
ObjectTemplate CompletedPopupTemplate(const GameContext& context) {
    return ObjectTemplate("CompletedPopup", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        const StackCard card =
            BuildStackCard(world, root, Colours::colours_Yellow, kTrophy, "Project complete", 330);
        card.second->SetText("Well done!");
        auto* popup = root.AddComponent<CompletedPopup>(context);
        popup->full = MakeRef(card.full);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        popup->characterIcon = MakeRef(card.icon);
        popup->projectData = &context.balance.projectData;
        popup->text_Main = MakeRef(card.fullText);
        // The popup starts closed; the part stays reachable through popup->full.
        card.full->SetActive(false);
        root.SetActive(true);
    });
}

ObjectTemplate GlobalFundsPopupTemplate(const GameContext& context) {
    return ObjectTemplate("GlobalFundsPopup", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        // The same card with a lower expanded part, 190 instead of 330. Its second line is not
        // fixed text but goes to the component as text_Amount.
        const StackCard card =
            BuildStackCard(world, root, Colours::colours_Green, kCoins, "Other projects", 190);
        MarkAmountLabel(card.second);
        auto* popup = root.AddComponent<GlobalFundsPopup>(context);
        popup->full = MakeRef(card.full);
        popup->button_Popup = MakeRef(card.bodyButton);
        popup->button_OK = MakeRef(card.ok);
        popup->text_Amount = MakeRef(card.second);
        popup->projectData = &context.balance.projectData;
        popup->text_Main = MakeRef(card.fullText);
        card.full->SetActive(false);
        root.SetActive(true);
    });
}

// Makes an object with nothing to see that joins the completion event to its two results: the
// popup for `popups` and the overlay for `overlays`. Both are kept as templates, so neither exists
// until the handler makes one.
SceneObject* BuildProjectCompletedHandler(World& world, SceneObject* parent,
                                          const GameContext& context, GameEvent& onCompleted,
                                          PopupContainer* popups, SceneObject* overlays) {
    SceneObject* holder = Make(world, "ProjectCompletedHandler", parent);
    holder->SetActive(false);  // shown once wired
    auto* handler = holder->AddComponent<ProjectCompletedHandler>(context);
    handler->onCompletedEvent = &onCompleted;
    handler->popupContainer = MakeRef(popups);
    handler->completedPrefab = CompletedPopupTemplate(context);
    handler->completedOverlayPrefab = ProjectCompletedOverlayTemplate(context);
    handler->overlayContainer = MakeRef(overlays);
    holder->SetActive(true);
    return holder;
}

// Builds the banner in two levels: the holder fills the canvas and carries the component, and the
// card below it is what appears and moves. The card can therefore be switched off while the
// component stays active and can answer showProjectName.
SceneObject* BuildProjectNamePopup(World& world, SceneObject* canvas, const GameContext& context,
                                   GameEvent& showProjectName) {
    SceneObject* holder = Make(world, "ProjectNamePopup", canvas);
    holder->SetActive(false);  // shown once wired
    holder->layout().Stretch();
    DrawOn(*holder, DrawLayer::ProjectName);
    SceneObject* card = Make(world, "Card", holder);
    RectLayout& l = card->layout();
    l.anchorMin = {0.5f, 1};
    l.anchorMax = {0.5f, 1};
    l.pivot = {0.5f, 1};
    // The height is tied to hiddenY below: a card of 218 moved up by 240 has its lower edge 22
    // above the screen. A taller card needs a larger hiddenY.
    l.sizeOffset = {860, 218};
    // A card of the palette: the darker shade as its lower edge, the main shade above it.
    look::Shape(card, look::Shade(Colours::colours_Blue, 4));
    SceneObject* face = Make(world, "Face", card);
    face->layout().Stretch(0, 8, 0, 0);
    look::Shape(face, look::Shade(Colours::colours_Blue, 2));
    SceneObject* flag = look::At(world, "image_Flag", face, {0, 0.5f}, {36, 0}, {140, 140});
    Image* flagImage = look::Picture(flag, "");
    SceneObject* country = Make(world, "Country", face);
    // The face is 210 high. This line covers 110 to 190 from its bottom and the project name 24 to
    // 110, so they meet without overlapping. Both start at 200, clear of the flag, which ends at
    // 176.
    country->layout().Stretch(200, 110, 40, 20);
    TextLabel* countryText =
        look::Label(country, "", 60, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    SceneObject* name = Make(world, "Project", face);
    name->layout().Stretch(200, 24, 40, 100);
    TextLabel* nameText =
        look::Label(name, "", 40, look::White(), look::kBodyFace, TextAlign::MiddleCenter);
    // A long project name shrinks, but not below 24.
    nameText->autoFit = true;
    nameText->minSize = 24;

    auto* banner = holder->AddComponent<ProjectNamePopup>(context);
    banner->showProjectNameEvent = &showProjectName;
    banner->projectList = &context.balance.projectData;
    banner->card = MakeRef(card);
    banner->text_CountryName = MakeRef(countryText);
    banner->text_ProjectName = MakeRef(nameText);
    banner->image_Flag = MakeRef(flagImage);
    banner->hiddenY = 240;  // above the top edge
    banner->shownY = -250;  // just below the top bar
    // Taken from hiddenY and not written as a number again, so the starting place and the hidden
    // place cannot drift apart.
    card->layout().anchoredPosition.y = banner->hiddenY;
    card->SetActive(false);
    holder->SetActive(true);
    return holder;
}

// The component sits on the holder and not on the button, so it stays active while the button is
// hidden and can show it once the project is complete. New overlays go under `overlays`, which may
// be a different object from `parent`.
SceneObject* BuildShareButton(World& world, SceneObject* parent, const GameContext& context,
                              SceneObject* overlays) {
    SceneObject* holder = Make(world, "Share", parent);
    holder->SetActive(false);  // shown once wired
    holder->layout().Stretch();
    look::PressButton button =
        look::MakeButton(world, "button_Share", holder, kCamera, Colours::colours_Green, 56);
    // The lower corner: the upper one is where the popup stack starts.
    button.root->layout().Place({1, 0}, {-28, 28}, {120, 120});
    auto* share = holder->AddComponent<Share>(context);
    // The button's own copy of the overlay template, so it works without the handler or a fresh
    // purchase.
    share->projectCompletedPrefab = ProjectCompletedOverlayTemplate(context);
    share->overlayContainer = MakeRef(overlays);
    share->button = MakeRef(button.button);
    holder->SetActive(true);
    return holder;
}

}  // namespace orvane
