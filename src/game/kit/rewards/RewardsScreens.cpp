/*
 * Describes the reward presentation as three templates: a full-screen overlay, a gem card and a
 * boost card. The overlay gives both card templates to its RewardsContainer, which creates a card
 * for a reward and fills it through the component on the card's root. Each template builds with
 * its root inactive and activates it last, so components start with their references in place. The
 * boost and overlay templates refer to the context without copying it, so it must outlive them.
 */
#include "game/kit/rewards/RewardsScreens.h"

#include <string>

#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/data/CurrencyNames.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/kit/rewards/DisasterRewardBoost.h"
#include "game/kit/rewards/DisasterRewardGems.h"
#include "game/kit/rewards/RewardsContainer.h"

namespace orvane {

namespace {

constexpr Vector2 kCardSize{760, 720};
constexpr const char* kGem = "emoji:\xF0\x9F\x92\x8E";  // gem stone

// Adds a centred line of text whose upper edge lies top units below the upper edge of its parent.
TextLabel* Line(World& world, SceneObject* card, const std::string& name, float top, float height,
                float size, Color color, int face) {
    SceneObject* o = look::Make(world, name, card);
    o->layout().anchorMin = {0, 1};
    o->layout().anchorMax = {1, 1};
    o->layout().pivot = {0.5f, 1};
    o->layout().anchoredPosition = {0, -top};
    // The width is relative to the parent: -80 leaves 40 units free on each side, so a line on a
    // 760 wide card is 680 wide.
    o->layout().sizeOffset = {-80, height};
    TextLabel* label = look::Label(o, "", size, color, face, TextAlign::MiddleCenter);
    label->autoFit = true;
    // Long text shrinks to half size at most, for example from 150 to 75.
    label->minSize = size * 0.5f;
    label->maxSize = size;
    return label;
}

// A reward card that pops in at the middle of the presentation, its shadow with it.
SceneObject* RewardCard(World& world, SceneObject& root) {
    // The position is provisional, as RewardsContainer moves the root after creating it.
    root.layout().Place({0.5f, 0.5f}, {0, 0}, kCardSize);
    auto* pop = root.AddComponent<SimpleEntryAnimScale>();
    pop->animateOnEnable = true;
    // The visible card is a child of the root, so that its shadow can be a sibling and the root's
    // scaling carries both.
    SceneObject* card = look::Make(world, "Card", &root);
    card->layout().Stretch();
    // Comes after Stretch because the shadow copies the card's layout as it is now.
    look::CardShadow(world, card);
    return card;
}

}  // namespace

ObjectTemplate DisasterRewardGemsTemplate() {
    return ObjectTemplate("DisasterRewardGems", [](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        SceneObject* card = RewardCard(world, root);
        look::Shape(card, look::White());
        // The anchor serves as pivot too, so the picture hangs from the card's top and spans 50 to
        // 310 units down. The amount starts below it at 320.
        SceneObject* gem = look::At(world, "icon", card, {0.5f, 1}, {0, -50}, {260, 260});
        look::Picture(gem, kGem);
        TextLabel* amount = Line(world, card, "text_Amount", 320, 170, 150,
                                 look::Shade(Colours::colours_Purple, 3), look::kTitleFace);
        TextLabel* caption =
            Line(world, card, "text_Currency", 600, 80, 56, look::DarkText(), look::kBodyFace);
        caption->SetText(CurrencyNames::superCurrency);
        root.AddComponent<DisasterRewardGems>()->text_Amount = MakeRef(amount);
        root.SetActive(true);
    });
}

ObjectTemplate DisasterRewardBoostTemplate(const GameContext& context) {
    // The builder runs whenever an object is created from the template, which can be long after
    // this function has returned.
    return ObjectTemplate("DisasterRewardBoost", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        SceneObject* card = RewardCard(world, root);
        auto* colours = root.AddComponent<ColourSetter>();
        // Blue is a starting colour. DisasterRewardBoost::Init passes the boost's own colour to
        // the ColourSetter, which is why the edge and the face are registered with it.
        colours->images_Colour4.push_back(
            MakeRef<Graphic>(look::Shape(card, look::Shade(Colours::colours_Blue, 4))));
        SceneObject* face = look::Make(world, "Face", card);
        // Leaves 12 units of the darker card uncovered at the bottom as a visible lower edge.
        face->layout().Stretch(0, 12, 0, 0);
        colours->images_Colour2.push_back(
            MakeRef<Graphic>(look::Shape(face, look::Shade(Colours::colours_Blue, 2))));
        SceneObject* circle = look::At(world, "IconCircle", face, {0.5f, 1}, {0, -48}, {260, 260});
        circle->layout().pivot = {0.5f, 1};
        look::Shape(circle, look::White(), ShapeKind::Circle);
        SceneObject* iconObject = look::At(world, "icon", circle, {0.5f, 0.5f}, {0, 0}, {180, 180});
        Image* icon = look::Picture(iconObject, "");
        // The three lines span 320 to 460, 460 to 536 and 556 to 686, within a face 708 units
        // high. A taller line means moving those below it.
        TextLabel* multiplier =
            Line(world, face, "text_Multiplier", 320, 140, 120, look::White(), look::kTitleFace);
        TextLabel* duration =
            Line(world, face, "text_Duration", 460, 76, 56, look::White(), look::kTitleFace);
        TextLabel* help =
            Line(world, face, "text_Help", 556, 130, 44, look::White(), look::kBodyFace);
        auto* boost = root.AddComponent<DisasterRewardBoost>();
        boost->colourSetter = MakeRef(colours);
        // Points into the context's balance data; Init looks up the boost there by item id.
        boost->boostData = &context.balance.timedBoostData;
        boost->icon = MakeRef(icon);
        boost->text_Multiplier = MakeRef(multiplier);
        boost->text_Duration = MakeRef(duration);
        boost->text_Help = MakeRef(help);
        root.SetActive(true);
    });
}

ObjectTemplate RewardsOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("RewardsOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        root.layout().Stretch();
        Image* dim = look::Shape(&root, Color{0, 0, 0, 0.8f}, ShapeKind::Rect, 0);
        // The dimmed background takes hits for the whole screen, which keeps presses off the
        // controls beneath. Taps still advance the rewards, because the container reads the
        // world's input directly.
        dim->hitTarget = true;
        dim->modal = true;
        DrawOn(root, DrawLayer::Rewards);
        // Starts 300 units above the bottom edge. On a 1920 high canvas it ends at 390, well clear
        // of the card, which begins at 900 once the container has placed it.
        SceneObject* hint = look::At(world, "text_Hint", &root, {0.5f, 0}, {0, 300}, {900, 90});
        look::Label(hint, "Tap anywhere to continue", 48, look::White(), look::kBodyFace,
                    TextAlign::MiddleCenter);
        // The creator still has to call Init on this component. Until then it has no list, and a
        // tap does nothing.
        auto* container = root.AddComponent<RewardsContainer>(context);
        container->disasterRewardGemsPrefab = DisasterRewardGemsTemplate();
        container->disasterRewardBoostPrefab = DisasterRewardBoostTemplate(context);
        root.SetActive(true);
    });
}

}  // namespace orvane
