/*
 * Builds the scene objects of the helper screens in code: the tray under a phase card, the
 * hire-and-train screen, the ability list and its rows. Each builder switches its root off, lays
 * out shapes and labels, adds the component that drives them, stores references to the parts in it
 * and switches the root on again (the tray gets back the state it had). Texts and pictures that
 * depend on the helper start empty, for those components to fill. Shapes in a phase's colours are
 * registered with a ColourSetter instead of being coloured here. The screens and rows are handed
 * out as templates, whose builder runs on the root it is given.
 */
#include "game/screens/phases/HelperScreens.h"

#include <string>

#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/anim/SimpleEntryAnimVert.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/screens/abilities/HelperAbility.h"
#include "game/screens/abilities/HelperAbilityContainer.h"
#include "game/screens/abilities/HelperAbilityIcon.h"
#include "game/screens/abilities/HelperAbilityList.h"
#include "game/screens/abilities/HelperLevelDisplay.h"
#include "game/screens/phases/HelperOverlay.h"
#include "game/screens/phases/HelperSection.h"
#include "game/screens/phases/Phase.h"

namespace orvane {

namespace {

using look::Make;
using look::Shape;

constexpr float kTrayOverlap = 30;  // the tray's top tucked under the card body
constexpr float kPanelWidth = 960;
// Ten steps of 88 make a row of 880, which leaves 40 on either side of the 960 panel. An eleventh
// step would need 968 and no longer fit.
constexpr float kStepWidth = 88;
constexpr int kLevelSteps = 10;

const char* const kInvite = "emoji:\xf0\x9f\x99\x8b";  // person raising a hand
const char* const kUpArrow = "emoji:\xe2\xac\x86\xef\xb8\x8f";
const char* const kTick = "\xe2\x9c\x93";
const char* const kCross = "\xe2\x9c\x95";

// Makes a label that shrinks to fit its box, down to 55% of the requested size: 44 may drop to
// 24.2. Set minSize on the result where that would be too small, as the ability description does.
TextLabel* Text(World& world, const std::string& name, SceneObject* parent, Vector2 anchor,
                Vector2 position, Vector2 size, const std::string& text, float fontSize,
                Color colour, int face, TextAlign align = TextAlign::MiddleLeft,
                bool wrap = false) {
    TextLabel* label = look::Label(look::At(world, name, parent, anchor, position, size), text,
                                   fontSize, colour, face, align);
    label->autoFit = true;
    label->minSize = fontSize * 0.55f;
    label->wrap = wrap;
    return label;
}

// Adds the graphic to the setter's list for a shade, so it takes its colour when the setter
// applies one; that is why the shapes passed in are made with a plain Color{}. The shade counts
// from 1 to 4 and is not checked. Without a setter the graphic keeps the colour it was made with.
void Tint(ColourSetter* colours, int shade, Graphic* graphic) {
    if (colours == nullptr) {
        return;
    }
    std::vector<Ref<Graphic>>* lists[] = {&colours->images_Colour1, &colours->images_Colour2,
                                          &colours->images_Colour3, &colours->images_Colour4};
    lists[shade - 1]->push_back(MakeRef(graphic));
}

// Gives the object an entry animation that starts at half size and takes 0.6 seconds, after the
// given delay.
SimpleEntryAnimScale* Pop(SceneObject* object, float delay) {
    auto* anim = object->AddComponent<SimpleEntryAnimScale>();
    anim->startScale = 0.5f;
    anim->time = 0.6f;
    anim->startDelay = delay;
    return anim;
}

// Grows its card by the tray's height while the tray is shown, so the list makes room.
class CardGrowth : public Component {
    ORVANE_COMPONENT(CardGrowth, Component)
public:
    Ref<SceneObject> card;
    // Both heights and the card must be set before the component is first shown, because OnShow
    // uses them straight away.
    float baseHeight = 0;
    float extra = 0;

protected:
    // Writes a fixed height instead of adding to the present one, so repeated showing and hiding
    // cannot make the card creep. Any other change to the card's height is overwritten the next
    // time the tray is shown or hidden.
    void OnShow() override { Set(baseHeight + extra); }
    void OnHide() override { Set(baseHeight); }

private:
    void Set(float height) {
        // The card may be gone by the time the tray is hidden, in which case there is nothing to
        // resize.
        if (SceneObject* c = card.Get()) {
            c->layout().sizeOffset.y = height;
        }
    }
};

// The ability's icon: the greyscale picture under the coloured one, which is also the
// radial fill, and the factor on a small tag.
HelperAbilityIcon* BuildAbilityIcon(World& world, const GameContext& context, SceneObject* parent,
                                    Vector2 anchor, Vector2 position, float size,
                                    ColourSetter* colours) {
    SceneObject* root = look::At(world, "abilityIcon", parent, anchor, position, {size, size});
    Image* back = Shape(root, Color{}, ShapeKind::Circle);
    Tint(colours, 3, back);
    // Insets both pictures equally so that they cover each other exactly: at size 102 the inset is
    // 16.32 and the picture 69.36 wide.
    const float inset = size * 0.16f;
    SceneObject* grey = Make(world, "image_IconGrey", root);
    grey->layout().Stretch(inset, inset, inset, inset);
    Image* greyImage = look::Picture(grey, "");
    greyImage->color.a = 0.6f;
    SceneObject* colour = Make(world, "image_Icon", root);
    colour->layout().Stretch(inset, inset, inset, inset);
    Image* colourImage = look::Picture(colour, "");
    // The radial fill cuts away part of the coloured picture and lets the grey one show through.
    // The grey object has to be made first to lie underneath.
    colourImage->fillMethod = FillMethod::Radial;
    SceneObject* tag =
        look::At(world, "Tag", root, {0.5f, 0}, {0, -size * 0.12f}, {size * 0.7f, size * 0.32f});
    Image* tagBack = Shape(tag, Color{}, ShapeKind::RoundedRect, size * 0.16f);
    Tint(colours, 4, tagBack);
    TextLabel* factor = look::Label(tag, "", size * 0.24f, look::White(), look::kTitleFace,
                                    TextAlign::MiddleCenter);
    factor->autoFit = true;
    factor->minSize = size * 0.12f;
    factor->wrap = false;

    auto* icon = root->AddComponent<HelperAbilityIcon>(context);
    icon->image_Icon = MakeRef(colourImage);
    icon->image_IconGrey = MakeRef(greyImage);
    icon->text_Multiplier = MakeRef(factor);
    // The same image serves as icon and fill mask, so changing the fill changes how much of the
    // coloured icon is seen.
    icon->fillMask = MakeRef(colourImage);
    // The tag goes with the factor text.
    tag->SetActive(true);
    return icon;
}

// The ability control of the hire screen's card or of a list row: icon, name, description,
// the level it unlocks at or the time left, and the activate button.
HelperAbility* BuildAbilityControl(World& world, const GameContext& context, SceneObject* parent,
                                   Vector2 size, float textLeft, float iconSize,
                                   ColourSetter* colours) {
    // The control stretches over its parent, but the text widths are worked out from the size
    // argument, so that has to match the parent's real size. For the hire screen's 880 x 340 card,
    // text starts at 28 + 190 + 28 = 246 and is 880 - 246 - 24 = 610 wide.
    SceneObject* root = Make(world, "Ability", parent);
    root->layout().Stretch();
    Image* back = Shape(root, look::White(), ShapeKind::RoundedRect, look::kCardRadius);
    (void)back;
    HelperAbilityIcon* icon =
        BuildAbilityIcon(world, context, root, {0, 1}, {textLeft, -24}, iconSize, colours);
    const float left = textLeft + iconSize + 28;
    const float textWidth = size.x - left - 24;
    TextLabel* name = Text(world, "text_AbilityName", root, {0, 1}, {left, -18}, {textWidth, 56},
                           "", 44, look::DarkText(), look::kTitleFace);
    // Room for three lines at a size that still reads on the smallest window; it shrinks no
    // further than that.
    TextLabel* description = Text(world, "text_AbilityDescription", root, {0, 1}, {left, -76},
                                  {textWidth, size.y - 76 - 120}, "", 32, look::DarkText(),
                                  look::kBodyFace, TextAlign::TopLeft, true);
    // Replaces the limit set by Text, which would let the size fall to 32 x 0.55 = 17.6.
    description->minSize = kLeastDescriptionSize;
    // Shares its place with the cooldown text below, so the two must not be shown together. Both
    // are 270 narrower than the other texts, which clears the 250 wide activate button with 20 to
    // spare.
    TextLabel* unlockedAt = Text(world, "text_UnlockedAt", root, {0, 0}, {left, 30},
                                 {textWidth - 270, 60}, "", 32, look::DarkText(), look::kBodyFace);
    TextLabel* cooldown = Text(world, "text_CooldownTime", root, {0, 0}, {left, 30},
                               {textWidth - 270, 60}, "", 42, look::DarkText(), look::kTitleFace);

    look::PressButton activate = look::MakeButton(world, "button_ActivateAbility", root, "Activate",
                                                  Colours::colours_Green, 40);
    activate.root->layout().Place({1, 0}, {-24, 22}, {250, 100});

    auto* control = root->AddComponent<HelperAbility>(context);
    control->abilityIcon = MakeRef(icon);
    control->text_UnlockedAt = MakeRef(unlockedAt);
    control->text_AbilityName = MakeRef(name);
    control->text_AbilityDescription = MakeRef(description);
    control->text_CooldownTime = MakeRef(cooldown);
    control->button_ActivateAbility = MakeRef(activate.button);
    // The control drives the very image the icon uses as its fill, not a copy.
    control->fillMask = icon->fillMask;
    // The button's shapes and its caption sit in separate setters here, and again in the card's
    // own setter below. A part added to the button has to join these lists too, or it stays at
    // full strength while the rest fades.
    control->buttonAlphaSetter.toFade = {MakeRef<Graphic>(activate.root->GetComponent<Image>()),
                                         MakeRef<Graphic>(activate.faceImage)};
    control->buttonMaskAlphaSetter.toFade = {MakeRef<Graphic>(activate.caption)};
    // The button fades with the card: a locked ability cannot start, so its button must not
    // look pressable.
    control->alphaSetter.toFade = {MakeRef<Graphic>(name),
                                   MakeRef<Graphic>(description),
                                   MakeRef<Graphic>(icon->object().GetComponent<Image>()),
                                   MakeRef<Graphic>(icon->image_IconGrey.Get()),
                                   MakeRef<Graphic>(activate.root->GetComponent<Image>()),
                                   MakeRef<Graphic>(activate.faceImage),
                                   MakeRef<Graphic>(activate.caption)};
    return control;
}

// The dimmed layer, its own draw order and the overlay sounds; the panel slides in.
look::PressButton CloseButton(World& world, SceneObject* panel) {
    // Makes the round-trip-free part only: a button set 30 in from the panel's top right corner.
    // Connecting it to a closing action is left to the component that receives it.
    look::PressButton close =
        look::MakeButton(world, "button_Close", panel, kCross, Colours::colours_Red, 56);
    close.root->layout().Place({1, 1}, {-30, -30}, {110, 110});
    return close;
}

// A priced button of the hire screen: a caption over the price.
ButtonWithCost* PricedButton(World& world, const GameContext& context, const std::string& name,
                             SceneObject* parent, const std::string& caption) {
    // The button is made with an empty caption because its own caption label becomes the price.
    // The words "Hire" or "Train" go into a second label on the face.
    look::PressButton b = look::MakeButton(world, name, parent, "", Colours::colours_Green, 56);
    // Hire and Train are both placed here, at the top centre of areas of the same size, so they
    // cover each other and the screen must show one at a time.
    b.root->layout().Place({0.5f, 1}, {0, 0}, {560, 160});
    b.caption->object().layout().Stretch(16, 8, 16, 64);
    TextLabel* title = look::Label(Make(world, "text_Label", b.face), caption, 38, look::White(),
                                   look::kBodyFace, TextAlign::MiddleCenter);
    title->object().layout().Stretch(16, 86, 16, 10);
    auto* priced = b.root->AddComponent<ButtonWithCost>(context);
    priced->text_Cost = MakeRef(b.caption);
    MarkAmountLabel(b.caption);
    // The texts fade too: the face lies over its edge, so fading the shapes alone barely
    // changes the button and it still reads as payable.
    priced->alphaSetter.toFade = {MakeRef<Graphic>(b.root->GetComponent<Image>()),
                                  MakeRef<Graphic>(b.faceImage), MakeRef<Graphic>(b.caption),
                                  MakeRef<Graphic>(title)};
    // The badge hangs 14 beyond the button's corner. It is listed as an indicator and left out of
    // the fade list above.
    SceneObject* badge = look::At(world, "availableIndicator", b.root, {1, 1}, {14, 14}, {60, 60});
    look::Picture(badge, kUpArrow);
    priced->availableIndicators = {MakeRef(badge)};
    return priced;
}

// k counts from 1, so step 1 lies at x = 0 and step 10 at 9 x 88 = 792, ending at the row's full
// 880.
HelperLevelDisplay* BuildLevelStep(World& world, SceneObject* row, int k, ColourSetter* colours) {
    SceneObject* step = look::At(world, "Level " + std::to_string(k), row, {0, 1},
                                 {static_cast<float>(k - 1) * kStepWidth, 0}, {kStepWidth, 130});
    SceneObject* before = look::At(world, "beforeBuying", step, {0.5f, 1}, {0, -4}, {72, 72});
    Shape(before, Colours::colours_Neutral[1], ShapeKind::Circle);
    // Lies exactly over the other circle; HelperLevelDisplay switches between the two. The tick is
    // a child of this one and so appears and goes with it.
    SceneObject* after = look::At(world, "afterBuying", step, {0.5f, 1}, {0, -4}, {72, 72});
    Tint(colours, 2, Shape(after, Color{}, ShapeKind::Circle));
    Text(world, "Tick", after, {1, 1}, {10, 10}, {34, 34}, kTick, 28, look::DarkText(),
         look::kTitleFace, TextAlign::MiddleCenter);
    // Made after both circles so the number is drawn over whichever is showing.
    TextLabel* level = Text(world, "text_Level", step, {0.5f, 1}, {0, -4}, {72, 72}, "", 34,
                            look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    TextLabel* factor = Text(world, "text_Multiplier", step, {0.5f, 0}, {0, 4}, {kStepWidth, 44},
                             "", 28, look::DarkText(), look::kTitleFace, TextAlign::MiddleCenter);
    // Sits on the step itself, not on the circle it is named after. The number and factor
    // therefore remain when that circle is switched off.
    auto* inner = step->AddComponent<HelperLevelDisplayInner>();
    inner->text_Level = MakeRef(level);
    inner->text_Multiplier = MakeRef(factor);
    auto* display = step->AddComponent<HelperLevelDisplay>();
    display->beforeBuyingInner = MakeRef(inner);
    display->beforeBuying = MakeRef(before);
    display->afterBuying = MakeRef(after);
    auto* pop = step->AddComponent<SimpleEntryAnimScale>();
    pop->startScale = 0.4f;
    pop->time = 0.6f;
    return display;
}

// Lays the panel out from the top with fixed offsets: the ring covers 160 to 600, the level pill
// 620 to 716, the steps 820 to 950, the price buttons 990 to 1150 and the ability card 1190 to
// 1530 of 1580. Making one part taller means moving the ones below it. The phase is not known yet;
// it arrives through HelperOverlay::Init.
void BuildOverlay(SceneObject& root, const GameContext& context) {
    World& world = root.world();
    root.SetActive(false);  // shown once its parts are wired
    SimpleEntryAnimVert* slide = nullptr;
    SceneObject* panel = look::MakeOverlayBackdrop(world, root, context, {kPanelWidth, 1580},
                                                   DrawLayer::Overlay, slide);
    auto* colours = root.AddComponent<ColourSetter>();
    Tint(colours, 1, Shape(panel, Color{}));
    auto* overlay = root.AddComponent<HelperOverlay>(context);
    overlay->colourSetter = MakeRef(colours);

    look::PressButton close = CloseButton(world, panel);
    TextLabel* name = Text(world, "text_HelperName", panel, {0.5f, 1}, {0, -40}, {660, 100}, "", 62,
                           look::DarkText(), look::kTitleFace, TextAlign::MiddleCenter);

    SceneObject* ringObject = look::At(world, "Ring", panel, {0.5f, 1}, {0, -160}, {440, 440});
    Tint(colours, 3, Shape(ringObject, Color{}, ShapeKind::Circle));
    // The ring is three stacked discs: a phase-coloured base, this yellow radial fill and a white
    // disc inset by 30. What remains visible is a band 30 wide, so the order in which they are
    // made matters.
    SceneObject* fill = Make(world, "helperRing", ringObject);
    fill->layout().Stretch();
    Image* ring = Shape(fill, Color{}, ShapeKind::Circle);
    ring->fillMethod = FillMethod::Radial;
    ring->color = Colours::colours_Yellow[1];
    SceneObject* inner = Make(world, "Inner", ringObject);
    inner->layout().Stretch(30, 30, 30, 30);
    Shape(inner, look::White(), ShapeKind::Circle);
    SceneObject* portraitObject = Make(world, "helperIcon", ringObject);
    // An inset of 90 makes the portrait 440 - 180 = 260 across, well within the white disc of 380.
    portraitObject->layout().Stretch(90, 90, 90, 90);
    Image* portrait = look::Picture(portraitObject, "");
    // Placed on the ring object, so the base, fill and portrait grow together.
    auto* portraitPop = ringObject->AddComponent<SimpleEntryAnimScale>();
    portraitPop->startScale = 0.6f;

    SceneObject* levelPill =
        look::At(world, "currentLevel", panel, {0.5f, 1}, {0, -620}, {460, 96});
    // A radius of 48 is half the pill's height of 96, which rounds its ends fully.
    Tint(colours, 3, Shape(levelPill, Color{}, ShapeKind::RoundedRect, 48));
    TextLabel* levelText = Text(world, "text_CurrentLevel", levelPill, {0, 0.5f}, {30, 0},
                                {220, 80}, "", 44, look::White(), look::kTitleFace);
    TextLabel* factorText =
        Text(world, "text_CurrentMultiplier", levelPill, {1, 0.5f}, {-30, 0}, {180, 80}, "", 44,
             look::White(), look::kTitleFace, TextAlign::MiddleRight);

    TextLabel* tutorial = Text(world, "text_Tutorial", panel, {0.5f, 1}, {0, -730}, {860, 70}, "",
                               40, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);

    SceneObject* steps = look::At(world, "helperLevels", panel, {0.5f, 1}, {0, -820},
                                  {kStepWidth * kLevelSteps, 130});
    // Steps are appended in level order because HelperOverlay finds the step for level k at index
    // k - 1.
    for (int k = 1; k <= kLevelSteps; ++k) {
        overlay->helperLevels.push_back(MakeRef(BuildLevelStep(world, steps, k, colours)));
    }

    SceneObject* buttons = look::At(world, "Buttons", panel, {0.5f, 1}, {0, -990}, {880, 160});
    ButtonWithCost* hire = PricedButton(world, context, "button_Hire", buttons, "Hire");
    // Stretches over the whole button area, so the training button lands where the hire button is.
    // Hiding this section hides the training button with it.
    SceneObject* training = Make(world, "trainingSection", buttons);
    training->layout().Stretch();
    ButtonWithCost* train = PricedButton(world, context, "button_Train", training, "Train");

    SceneObject* abilityCard =
        look::At(world, "AbilityCard", panel, {0.5f, 1}, {0, -1190}, {880, 340});
    // The size repeats that of the card above; change both together.
    HelperAbility* ability =
        BuildAbilityControl(world, context, abilityCard, {880, 340}, 28, 190, colours);

    overlay->button_Hire = MakeRef(hire);
    overlay->button_Train = MakeRef(train);
    overlay->text_Tutorial = MakeRef(tutorial);
    overlay->text_HelperName = MakeRef(name);
    overlay->currentLevel = MakeRef(levelPill);
    overlay->text_CurrentLevel = MakeRef(levelText);
    overlay->text_CurrentMultiplier = MakeRef(factorText);
    overlay->ability = MakeRef(ability);
    overlay->trainingSection = MakeRef(training);
    overlay->helperIcon = MakeRef(portrait);
    overlay->helperRing = MakeRef(ring);
    overlay->button_Close = MakeRef(close.button);
    // Comes last so that the overlay finds its references filled when it is first shown.
    root.SetActive(true);
}

// Builds one list row: a portrait on the left and the ability control beside it. The helper's
// details are not set here; HelperAbilityContainer receives the data lists and the parts to fill.
void BuildAbilityRow(SceneObject& root, const GameContext& context) {
    const GameBalance& balance = context.balance;
    World& world = root.world();
    root.SetActive(false);
    root.layout().sizeOffset = {0, kAbilityRowHeight};
    auto* colours = root.AddComponent<ColourSetter>();
    SceneObject* portraitBack = look::At(world, "Portrait", &root, {0, 0.5f}, {0, 0}, {150, 150});
    Tint(colours, 2, Shape(portraitBack, Color{}, ShapeKind::Circle));
    SceneObject* portraitObject = Make(world, "helperIcon", portraitBack);
    portraitObject->layout().Stretch(24, 24, 24, 24);
    Image* portrait = look::Picture(portraitObject, "");
    SceneObject* body = Make(world, "Body", &root);
    // Leaves 150 for the portrait and a gap of 20. The width of 710 given to the control is what
    // remains of a row 880 wide, so a different list width needs a different number.
    body->layout().Stretch(170, 0, 0, 0);
    HelperAbility* ability =
        BuildAbilityControl(world, context, body, {710, kAbilityRowHeight}, 20, 140, colours);

    auto* row = root.AddComponent<HelperAbilityContainer>(context);
    // Points into the context's balance data without copying it, so that data must outlive the
    // row.
    row->phaseDataList = &balance.phaseData;
    row->projectDataList = &balance.projectData;
    row->ability = MakeRef(ability);
    row->helperIcon = MakeRef(portrait);
    row->colourSetter = MakeRef(colours);
    root.SetActive(true);
}

void BuildAbilityList(SceneObject& root, const GameContext& context) {
    World& world = root.world();
    root.SetActive(false);
    look::OverlayPanelStyle style;
    style.size = {kPanelWidth, 1560};
    // Keeps the foot of the panel free for the hint and the button. The button takes 50 to 180
    // from the bottom and the hint 185 to 235, so the list can begin at 250.
    style.listBottom = 250;
    style.listSpacing = 24;
    const look::OverlayPanel parts =
        look::MakeOverlayPanel(world, root, context, "Abilities", style);
    SceneObject* panel = parts.panel;
    SceneObject* content = parts.content;

    Text(world, "text_Hint", panel, {0.5f, 0}, {0, 185}, {860, 50},
         "Abilities unlock as you train your helpers.", 34, look::DarkText(), look::kBodyFace,
         TextAlign::MiddleCenter);

    look::PressButton all = look::MakeButton(world, "button_ActivateAll", panel, "Activate all",
                                             Colours::colours_Green, 52);
    all.root->layout().Place({0.5f, 0}, {0, 50}, {560, 130});

    auto* list = panel->AddComponent<HelperAbilityList>(context);
    list->projectDataList = &context.balance.projectData;
    // No rows are made here. The list component gets the row template and the container that is to
    // hold them.
    list->abilityPrefab = AbilityRowTemplate(context);
    list->container = MakeRef(content);
    list->button_ActivateAll = MakeRef(all.button);

    root.SetActive(true);
}

// A display-only button of the tray with its "you can pay" badge.
UpgradeButton* TrayButton(World& world, const std::string& name, SceneObject* parent,
                          const std::string& caption, const Colours::Shades& shades) {
    // The Hire and Train looks are both built through here and share one place, so the section has
    // to show one at a time.
    look::PressButton b = look::MakeButton(world, name, parent, caption, shades, 44);
    b.root->layout().Place({1, 0}, {-30, 22}, {260, 104});
    auto* shown = b.root->AddComponent<UpgradeButton>();
    shown->button = MakeRef(b.button);
    // The caption fades too, as on the hire screen's buttons.
    shown->alphaSetter.toFade = {MakeRef<Graphic>(b.root->GetComponent<Image>()),
                                 MakeRef<Graphic>(b.faceImage), MakeRef<Graphic>(b.caption)};
    SceneObject* badge = look::At(world, "availableIndicator", b.root, {1, 1}, {14, 14}, {52, 52});
    look::Picture(badge, kUpArrow);
    shown->availableIndicators = {MakeRef(badge)};
    return shown;
}

}  // namespace

HelperSection* BuildHelperArea(SceneObject& helperArea, Phase& phase, const GameContext& context) {
    World& world = helperArea.world();
    // Uses the card's own setter, so the tray takes on the card's colours. Tint accepts a missing
    // setter, which leaves those shapes in their plain colour.
    ColourSetter* colours = phase.colourSetter.Get();
    // The area is kept off while it is being built, then put back as it was. Its components
    // therefore have their fields set before they are shown, and a tray that was hidden stays
    // hidden.
    const bool wasActive = helperArea.active();
    helperArea.SetActive(false);
    // Below the card body, tucked under it: drawn first among the face's parts.
    RectLayout& l = helperArea.layout();
    // Spans the card's bottom edge, 20 in from each side, with its own top edge as the pivot.
    // Raised by 30 and 150 + 30 = 180 high, it has 30 behind the card and 150 showing below.
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 0};
    l.pivot = {0.5f, 1};
    l.anchoredPosition = {0, kTrayOverlap};
    l.sizeOffset = {-40, kHelperTrayHeight + kTrayOverlap};
    helperArea.MoveToFirst();

    SceneObject* tray = Make(world, "Tray", &helperArea);
    tray->layout().Stretch();
    Tint(colours, 4, Shape(tray, Color{}));

    SceneObject* portraitBack = look::At(world, "Portrait", tray, {0, 0}, {30, 20}, {110, 110});
    Tint(colours, 1, Shape(portraitBack, Color{}, ShapeKind::Circle));
    SceneObject* portraitObject = Make(world, "image_HelperIcon", portraitBack);
    portraitObject->layout().Stretch(14, 14, 14, 14);
    Image* portrait = look::Picture(portraitObject, "");
    SceneObject* invite = Make(world, "helperAvailable", portraitBack);
    invite->layout().Stretch(18, 18, 18, 18);
    look::Picture(invite, kInvite)->color.a = 0.85f;
    Pop(portraitBack, 0);

    // Starts at 108 while the portrait runs from 30 to 140, so the badge overlaps the portrait's
    // lower right edge.
    SceneObject* badge = look::At(world, "level", tray, {0, 0}, {108, 12}, {52, 52});
    Tint(colours, 2, Shape(badge, Color{}, ShapeKind::Circle));
    TextLabel* levelText =
        look::Label(badge, "", 28, look::White(), look::kTitleFace, TextAlign::MiddleCenter);

    Color soft = look::White();
    soft.a = 0.85f;
    TextLabel* helperText = Text(world, "text_Helper", tray, {0, 0}, {175, 88}, {340, 42}, "", 30,
                                 soft, look::kBodyFace);
    TextLabel* nameText = Text(world, "text_HelperName", tray, {0, 0}, {175, 26}, {340, 60}, "", 38,
                               look::White(), look::kTitleFace);

    // Forms a rim around the ability icon: 126 against 102, offset by 12 in both directions,
    // leaves 12 of yellow visible on every side. It has to be made before the icon to lie behind
    // it.
    SceneObject* running = look::At(world, "abilityActive", tray, {1, 0}, {-318, 12}, {126, 126});
    Shape(running, Colours::colours_Yellow[1], ShapeKind::Circle);
    HelperAbilityIcon* icon =
        BuildAbilityIcon(world, context, tray, {1, 0}, {-330, 24}, 102, colours);
    Pop(&icon->object(), 0.1f);

    UpgradeButton* buy = TrayButton(world, "button_Buy", tray, "Hire", Colours::colours_Green);
    UpgradeButton* train = TrayButton(world, "button_Train", tray, "Train", Colours::colours_Blue);

    auto* growth = helperArea.AddComponent<CardGrowth>();
    growth->card = MakeRef(&phase.object());
    // Reads the card's height at this moment as the height without a tray. The card must have its
    // final size by now and must not already be grown, or the extra 150 would become part of the
    // base.
    growth->baseHeight = phase.object().layout().sizeOffset.y;
    // Counts just the visible part; the 30 tucked under the card adds nothing to its height.
    growth->extra = kHelperTrayHeight;

    auto* section = helperArea.AddComponent<HelperSection>(context);
    section->phase = MakeRef(&phase);
    // Hands over a template, so the hire screen is built when the section opens it and not
    // together with the card.
    section->helperOverlayPrefab = HelperOverlayTemplate(context);
    section->text_Helper = MakeRef(helperText);
    section->text_HelperName = MakeRef(nameText);
    section->button_Buy = MakeRef(buy);
    section->button_Train = MakeRef(train);
    section->level = MakeRef(badge);
    section->text_Level = MakeRef(levelText);
    section->abilityActive = MakeRef(running);
    section->abilityIcon = MakeRef(icon);
    section->image_HelperIcon = MakeRef(portrait);
    section->helperAvailable = MakeRef(invite);
    helperArea.SetActive(wasActive);
    return section;
}

// The template keeps a reference to the context and uses it whenever an object is built, so the
// context must outlive the template as well as the screens made from it. The two templates below
// work the same way.
ObjectTemplate HelperOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("HelperOverlay",
                          [&context](SceneObject& root) { BuildOverlay(root, context); });
}

ObjectTemplate AbilityRowTemplate(const GameContext& context) {
    return ObjectTemplate("AbilityRow",
                          [&context](SceneObject& root) { BuildAbilityRow(root, context); });
}

ObjectTemplate AbilityListOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("AbilityListOverlay",
                          [&context](SceneObject& root) { BuildAbilityList(root, context); });
}

}  // namespace orvane
