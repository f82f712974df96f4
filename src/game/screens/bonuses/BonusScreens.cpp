/*
 * Builds the object trees of the bonuses overlay, its rows and cards, the floating amounts and the
 * tap ripple, and connects the components to the parts they drive. The template functions return
 * recipes that run again for every object created, while the Add and Build functions at the end
 * work on a live scene at once. In the overlay, BonusList holds the row template and makes its
 * rows from it; BuildRow in turn calls BuildBonusCard for each card. Templates that take a context
 * keep a reference to it, so the context must outlive the templates as well as the objects.
 */
#include "game/screens/bonuses/BonusScreens.h"

#include <string>

#include "engine/World.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/OutlinedTextLabel.h"
#include "game/screens/bonuses/Bonus.h"
#include "game/screens/bonuses/BonusEffects.h"
#include "game/screens/bonuses/BonusList.h"
#include "game/screens/bonuses/MainTapHandler.h"
#include "game/screens/bonuses/PhaseBonuses.h"
#include "game/screens/bonuses/TapHandler.h"

namespace orvane {

namespace {

constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 1560;
// The row height must leave room for a card: the face is 440 - 8 = 432 high and the cards area
// starts 100 below its top, which leaves 332, and a card reaches up to 24 + 300 = 324.
constexpr float kRowHeight = 440;
constexpr float kCardWidth = 198;
constexpr float kCardHeight = 300;
constexpr float kCardGap = 20;
constexpr float kBarWidth = 560;
constexpr float kBarHeight = 28;

constexpr const char* kIconLock = "\xef\x80\xa3";              // icon font: lock
constexpr const char* kIconTick = "\xef\x80\x8c";              // icon font: check
constexpr const char* kLocalIcon = "emoji:\xE2\xAD\x90";       // star
constexpr const char* kGlobalIcon = "emoji:\xF0\x9F\x8C\x8D";  // globe
constexpr const char* kSparkPicture = "emoji:\xE2\x9C\xA8";    // sparkles

// The text may shrink to 55% of the asked size to fit its box, so a label of size 36 can go down
// to 19.8 but never grows past 36.
TextLabel* FitLabel(SceneObject* object, const std::string& text, float size, Color colour,
                    int face, TextAlign alignment) {
    TextLabel* label = look::Label(object, text, size, colour, face, alignment);
    label->autoFit = true;
    label->maxSize = size;
    label->minSize = size * 0.55f;
    return label;
}

// One bonus card: a white card with the icon and level on top, the effect in the middle and
// the buy button (or the tick) at the bottom; a faded cover with a lock while locked.
Bonus* BuildBonusCard(World& world, const GameContext& context, SceneObject* parent, int index,
                      ColourSetter& rowColours) {
    // Cards step by 198 + 20 = 218, so four of them start at 0, 218, 436 and 654, and the last
    // ends at 852.
    const float x = static_cast<float>(index) * (kCardWidth + kCardGap);
    SceneObject* root = look::At(world, "Bonus " + std::to_string(index + 1), parent, {0, 0},
                                 {x, 24}, {kCardWidth, kCardHeight});
    root->layout().pivot = {0, 0};
    // Off until the end of this function, so that the Bonus finds its icon, labels, button, tick
    // and cover already set when it first runs.
    root->SetActive(false);
    auto* bonus = root->AddComponent<Bonus>(context);
    auto* colours = root->AddComponent<ColourSetter>();
    bonus->colourSetter = MakeRef(colours);
    bonus->sprite_Local = kLocalIcon;
    bonus->sprite_Global = kGlobalIcon;

    Image* edge =
        look::Shape(root, look::Shade(Colours::colours_Blue, 3), ShapeKind::RoundedRect, 22);
    colours->images_Colour3.push_back(MakeRef<Graphic>(edge));
    SceneObject* face = look::Make(world, "Face", root);
    face->layout().Stretch(0, 6, 0, 0);
    look::Shape(face, look::White(), ShapeKind::RoundedRect, 22);

    SceneObject* icon = look::At(world, "image_Icon", face, {0, 1}, {14, -14}, {68, 68});
    // Only the starting picture: a bonus that counts for all phases shows sprite_Global instead.
    bonus->image_Icon = MakeRef(look::Picture(icon, kLocalIcon));
    // Clear of the icon, so a three-digit level shrinks to fit rather than touching it.
    SceneObject* level = look::At(world, "text_Level", face, {1, 1}, {-14, -20}, {96, 56});
    TextLabel* levelLabel =
        FitLabel(level, "Lv 0", 36, look::DarkText(), look::kTitleFace, TextAlign::MiddleRight);
    colours->images_Colour4.push_back(MakeRef<Graphic>(levelLabel));
    bonus->text_Level = MakeRef(levelLabel);

    SceneObject* effect = look::Make(world, "text_Effect", face);
    // The insets keep the text clear of its neighbours: the button below reaches up to 14 + 84 =
    // 98, under the 104 left free, and the icon above takes 14 + 68 = 82, under the 86. Moving
    // either one means changing these numbers too.
    effect->layout().Stretch(12, 104, 12, 86);
    TextLabel* effectLabel =
        FitLabel(effect, "", 28, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
    effectLabel->wrap = true;
    bonus->text_Effect = MakeRef(effectLabel);

    look::PressButton buy =
        look::MakeButton(world, "button_Buy", face, "", Colours::colours_Blue, 34);
    buy.root->layout().Place({0.5f, 0}, {0, 14}, {kCardWidth - 24, 84});
    auto* priced = buy.root->AddComponent<ButtonWithCost>(context);
    priced->text_Cost = MakeRef(buy.caption);
    MarkAmountLabel(buy.caption);
    Image* buyEdge = buy.root->GetComponent<Image>();
    // The caption is left out of the fade list, so the price does not fade with the button's edge
    // and face.
    priced->alphaSetter.toFade = {MakeRef<Graphic>(buyEdge), MakeRef<Graphic>(buy.faceImage)};
    colours->images_Colour4.push_back(MakeRef<Graphic>(buyEdge));
    AddAffordableBadge(world, *priced, *buy.root, 36);
    colours->images_Colour3.push_back(MakeRef<Graphic>(buy.faceImage));
    bonus->button = MakeRef(priced);

    // The tick has the same anchor, offset and height as the buy button and so takes its place; a
    // card shows one or the other, or neither while it is locked.
    SceneObject* tick = look::At(world, "tick", face, {0.5f, 0}, {0, 14}, {84, 84});
    look::Shape(tick, look::Shade(Colours::colours_Green, 3), ShapeKind::Circle);
    look::Label(look::Make(world, "Glyph", tick), kIconTick, 48, look::White(), look::kBodyFace,
                TextAlign::MiddleCenter)
        ->object()
        .layout()
        .Stretch();
    tick->SetActive(false);
    bonus->tick = MakeRef(tick);

    // The cover dims the card while the phase is below the bonus's level.
    SceneObject* locked = look::Make(world, "locked", root);
    locked->layout().Stretch();
    Image* cover =
        look::Shape(locked, look::Shade(Colours::colours_Neutral, 2), ShapeKind::RoundedRect, 22);
    SceneObject* lockGlyph = look::At(world, "Lock", locked, {0.5f, 0}, {0, 10}, {90, 90});
    look::Label(lockGlyph, kIconLock, 60, look::White(), look::kBodyFace, TextAlign::MiddleCenter);
    bonus->locked = MakeRef(locked);
    bonus->lockedAlphaSetter.toFade = {MakeRef<Graphic>(cover)};

    rowColours.images_Colour4.push_back(MakeRef<Graphic>(edge));
    root->SetActive(true);
    return bonus;
}

// A row: the phase's colour as the card, its number, the bar with a marker per bonus level
// and the four cards; a grey cover with a lock until the phase is bought.
void BuildRow(SceneObject& root, const GameContext& context) {
    World& world = root.world();
    root.SetActive(false);
    root.layout().sizeOffset = {0, kRowHeight};
    auto* row = root.AddComponent<PhaseBonuses>(context);
    // A pointer into the context's balance, not a copy, so the balance has to stay in place as
    // long as the row does.
    row->phaseDataList = &context.balance.phaseData;
    auto* colours = root.AddComponent<ColourSetter>();
    row->colourSetter = MakeRef(colours);

    Image* edge = look::Shape(&root, look::Shade(Colours::colours_Blue, 4));
    colours->images_Colour4.push_back(MakeRef<Graphic>(edge));
    SceneObject* face = look::Make(world, "Face", &root);
    // The 8 units left free at the bottom let the darker edge behind show as a rim.
    face->layout().Stretch(0, 8, 0, 0);
    Image* body = look::Shape(face, look::Shade(Colours::colours_Blue, 2));
    colours->images_Colour2.push_back(MakeRef<Graphic>(body));

    SceneObject* number = look::At(world, "text_PhaseNumber", face, {0, 1}, {32, -16}, {260, 70});
    row->text_PhaseNumber = MakeRef(
        FitLabel(number, "Phase", 46, look::White(), look::kTitleFace, TextAlign::MiddleLeft));

    // The bar and the cards hang below this object, so switching it hides or shows them together.
    // The phase number sits on the face itself and stays visible in both looks.
    SceneObject* available = look::Make(world, "available", face);
    available->layout().Stretch();
    row->available = MakeRef(available);
    SceneObject* track =
        look::At(world, "Bar", available, {1, 1}, {-48, -38}, {kBarWidth, kBarHeight});
    Image* trackImage = look::Shape(track, look::Shade(Colours::colours_Blue, 4),
                                    ShapeKind::RoundedRect, kBarHeight / 2);
    colours->images_Colour4.push_back(MakeRef<Graphic>(trackImage));
    SceneObject* fill = look::Make(world, "bar", track);
    fill->layout().Stretch();
    Image* fillImage = look::Shape(fill, look::Shade(Colours::colours_Yellow, 2),
                                   ShapeKind::RoundedRect, kBarHeight / 2);
    fillImage->fillMethod = FillMethod::Horizontal;
    // Starts empty; the row moves it towards the fill for the phase's level.
    fillImage->fillAmount = 0;
    row->bar = MakeRef(fillImage);
    // A marker where each bonus level sits along the bar.
    for (size_t k = 0; k < row->levelPositions.size(); ++k) {
        // Taking off 18, half the marker's width, centres it on its level: a position of 0.5 gives
        // 280 - 18 = 262, and a position of 1 centres it on the bar's end. The positions come from
        // the row component, which is why that is added before the bar is drawn.
        SceneObject* marker = look::At(world, "Marker " + std::to_string(k + 1), track, {0, 0.5f},
                                       {row->levelPositions[k] * kBarWidth - 18, 0}, {36, 36});
        look::Shape(marker, look::White(), ShapeKind::Circle);
    }

    SceneObject* cards = look::Make(world, "Cards", available);
    cards->layout().Stretch(24, 0, 24, 100);
    for (int k = 0; k < kBonusesPerPhase; ++k) {
        // Slot k must hold the card for the phase's bonus k, the same index as its saved purchase
        // flag; only the object names count from 1.
        row->bonuses[static_cast<size_t>(k)] =
            MakeRef(BuildBonusCard(world, context, cards, k, *colours));
    }

    // Covers the area below the number, as the cards do, and takes their place until the phase is
    // bought. It starts hidden, and the row switches between the two looks once it runs.
    SceneObject* dim = look::Make(world, "preAvailable", face);
    dim->layout().Stretch(0, 0, 0, 100);
    SceneObject* dimLock = look::At(world, "Lock", dim, {0.5f, 0.5f}, {0, 40}, {110, 110});
    look::Label(dimLock, kIconLock, 80, look::White(), look::kBodyFace, TextAlign::MiddleCenter);
    SceneObject* dimText = look::At(world, "text_Locked", dim, {0.5f, 0.5f}, {0, -60}, {800, 70});
    FitLabel(dimText, "Unlock this phase to reach its bonuses", 38, look::White(), look::kBodyFace,
             TextAlign::MiddleCenter);
    row->preAvailable = MakeRef(dim);
    dim->SetActive(false);
    root.SetActive(true);
}

}  // namespace

ObjectTemplate BonusListOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("BonusesOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        // Activation is what makes the list build its rows, so the container, the balance and the
        // row template must all be in place before the root is switched on again.
        root.SetActive(false);
        look::OverlayPanelStyle style;
        style.size = {kPanelWidth, kPanelHeight};
        // Keeps the list above the "Buy All" button, which reaches up to 36 + 120 = 156 from the
        // panel's bottom.
        style.listBottom = 180;
        const look::OverlayPanel parts =
            look::MakeOverlayPanel(world, root, context, "Phase Bonuses", style);
        SceneObject* panel = parts.panel;
        SceneObject* content = parts.content;

        look::PressButton buyAll = look::MakeButton(world, "button_PurchaseAll", panel, "Buy All",
                                                    Colours::colours_Green, 50);
        buyAll.root->layout().Place({0.5f, 0}, {0, 36}, {520, 120});

        auto* list = root.AddComponent<BonusList>(context);
        list->projectDataList = &context.balance.projectData;
        list->phaseBonusesPrefab = PhaseBonusesTemplate(context);
        list->container = MakeRef(content);
        list->button_PurchaseAll = MakeRef(buyAll.button);

        root.SetActive(true);
    });
}

ObjectTemplate PhaseBonusesTemplate(const GameContext& context) {
    return ObjectTemplate("PhaseBonuses", [&context](SceneObject& row) { BuildRow(row, context); });
}

ObjectTemplate BonusAmountDisplayTemplate() {
    return ObjectTemplate("BonusAmountDisplay", [](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().Stretch();
        DrawOn(root, DrawLayer::BonusAmounts);
        auto* display = root.AddComponent<BonusAmountDisplay>();

        SceneObject* text = look::At(world, "text_Amount", &root, {0.5f, 0.5f}, {0, 0}, {520, 90});
        // Sparks first, so the amount draws over them.
        SceneObject* sparks = look::Make(world, "sparks", text);
        sparks->layout().Stretch();
        // SparksOnShow looks for the burst on its own object and does nothing without it, so the
        // two belong together here.
        sparks->AddComponent<ParticleBurst>();
        sparks->AddComponent<SparksOnShow>();
        // Hidden from the start, so the sparks fly only when the display switches this object on
        // and not for every amount.
        sparks->SetActive(false);
        // Bright gold inside a dark outline, so the amount reads over sky, ground and the
        // phase list alike.
        auto* label = text->AddComponent<OutlinedTextLabel>();
        label->SetText("+");
        label->fontSize = label->maxSize = 60;
        label->color = look::Shade(Colours::colours_Yellow, 2);
        label->outlineColor = look::Shade(Colours::colours_Neutral, 4);
        label->outlineWidth = 5;
        label->face = look::kTitleFace;
        label->alignment = TextAlign::MiddleCenter;
        label->wrap = false;
        // The amount takes no presses, so a tap that lands on it can still reach the window below.
        label->hitTarget = false;
        MarkAmountLabel(label);
        display->text_Amount = MakeRef(label);
        display->sparks = MakeRef(sparks);
        root.SetActive(true);
    });
}

ObjectTemplate TapAnimTemplate() {
    return ObjectTemplate("TapAnim", [](SceneObject& root) {
        World& world = root.world();
        root.layout().Place({0.5f, 0.5f}, {0, 0}, {150, 150});
        // A soft disc that grows and fades, and a brighter inner one just behind it.
        SceneObject* outer = look::Make(world, "Ring", &root);
        outer->layout().Stretch();
        look::Shape(outer, Color{1, 1, 1, 0.55f}, ShapeKind::Circle);
        auto* ripple = outer->AddComponent<TapRipple>();
        // The outer ripple lasts longest, 0.4 seconds, and removes the root with everything below
        // it. A core set to last longer than that would be cut off. The disc grows from 150 x 0.3
        // = 45 to 150 x 1.2 = 180.
        ripple->removeWhenDone = MakeRef(&root);
        SceneObject* inner = look::Make(world, "Core", &root);
        // The insets leave a disc of 150 - 90 = 60, which grows from 36 to 84. With removeWhenDone
        // unset, this ripple removes just its own object, after 0.3 seconds.
        inner->layout().Stretch(45, 45, 45, 45);
        look::Shape(inner, Color{1, 1, 1, 0.6f}, ShapeKind::Circle);
        auto* core = inner->AddComponent<TapRipple>();
        core->seconds = 0.3f;
        core->startScale = 0.6f;
        core->endScale = 1.4f;
    });
}

MainTapHandler* AddMainTapHandler(SceneObject* mainWindow, const GameContext& context) {
    if (mainWindow == nullptr) {
        return nullptr;
    }
    // The window's own pictures take no presses; an invisible face over its whole area does.
    if (mainWindow->GetComponent<Graphic>() == nullptr) {
        Image* face = mainWindow->AddComponent<Image>();
        face->color = Color{1, 1, 1, 0};
        face->hitTarget = true;
    }
    auto* handler = mainWindow->AddComponent<MainTapHandler>(context);
    // The handler gets its own template for the amounts, so taps need no BonusDisplayHandler in
    // the scene.
    handler->bonusDisplayPrefab = BonusAmountDisplayTemplate();
    handler->phaseDataList = &context.balance.phaseData;
    return handler;
}

TapHandler* BuildTapAnimations(World& world, SceneObject* parent) {
    SceneObject* layer = look::Make(world, "TapAnimations", parent);
    layer->layout().Stretch();
    // A draw layer of its own sets the ripples' depth apart from that of the parent's other
    // children.
    DrawOn(*layer, DrawLayer::TapAnimations);
    auto* taps = layer->AddComponent<TapHandler>();
    taps->tapAnimPrefab = TapAnimTemplate();
    return taps;
}

BonusDisplayHandler* BuildBonusDisplayHandler(World& world, SceneObject* parent) {
    SceneObject* layer = look::Make(world, "BonusDisplays", parent);
    layer->layout().Stretch();
    // The same layer that each amount's root sets for itself, so amounts draw at one depth whether
    // they stand under this holder or at top level.
    DrawOn(*layer, DrawLayer::BonusAmounts);
    auto* handler = layer->AddComponent<BonusDisplayHandler>();
    handler->bonusDisplayPrefab = BonusAmountDisplayTemplate();
    return handler;
}

}  // namespace orvane
