/*
 * Builds the phase card and the scrolling list that holds the cards entirely in code: objects,
 * layout, pictures and the references between components. BuildCard adds the Phase and
 * ColourSetter components first, because the face builders store references in the one and append
 * images to the colour lists of the other. It then adds the shadow, the pre-available look and the
 * locked and unlocked faces, with the number and name labels over both. Card and list are built
 * inactive and switched on once wired. PhaseCardTemplate wraps BuildCard, and BuildPhaseList hands
 * that template to PhaseList.
 */
#include "game/screens/phases/PhaseCard.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/motion/SkeletonDefinition.h"
#include "engine/motion/SkeletonView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/AmountLabel.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/look/ColourSetter.h"
#include "game/kit/look/Look.h"
#include "game/screens/phases/HelperScreens.h"
#include "game/screens/phases/LevelBar.h"
#include "game/screens/phases/LockedPhase.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseFiguresLine.h"
#include "game/screens/phases/PhaseList.h"
#include "game/screens/phases/PhaseUpgradeButton.h"
#include "game/screens/phases/TapCircle.h"
#include "game/screens/phases/UnlockedPhase.h"

namespace orvane {

namespace {

using look::Make;
using look::Shape;

// Measured down from the top of the 300-unit card, the text column stacks as number 24-68, name
// 70-140, output 150-210, level bar 212-246 and figure chips 249-287, and the body ends at 290.
// Changing the height or one row means checking its neighbours.
constexpr float kCardHeight = 300;
constexpr float kListSpacing = 24;
constexpr float kEdge = 10;  // the darker lower edge under a card's body
constexpr float kCircleSize = 210;
// The circle starts at 36 and is 210 wide, so it ends at 246; the level badge over its edge
// reaches 274, leaving 6 units before the texts.
constexpr float kTextLeft = 280;  // where the texts start, right of the circle
constexpr Vector2 kButtonSize{330, 170};
constexpr float kBurstDuration = 0.6f;
constexpr int kBurstHearts = 8;

// The tap circle's burst: hearts in the phase's colour flying out of the circle and fading.
std::shared_ptr<const SkeletonDefinition> BurstSkeleton() {
    // Built on the first call and kept in a function static, so the cards share one read-only
    // definition instead of each building its own.
    static const std::shared_ptr<const SkeletonDefinition> burst = [] {
        auto d = std::make_shared<SkeletonDefinition>();
        d->source = "phase card burst";
        d->bones.push_back({"root", -1, {}});
        const char* const skins[][2] = {{"Blue", "emoji:\xf0\x9f\x92\x99"},
                                        {"Green", "emoji:\xf0\x9f\x92\x9a"},
                                        {"Red", "emoji:\xe2\x9d\xa4\xef\xb8\x8f"},
                                        {"Yellow", "emoji:\xf0\x9f\x92\x9b"}};
        // The order of the rows matters: a picture's index here is the row number that the skins
        // refer to further down.
        for (const auto& skin : skins) {
            d->pictures.push_back({std::string("heart") + skin[0], skin[1], {}, 0, {60, 60}});
        }
        AnimationDefinition animation{"animation", kBurstDuration, {}, {}, {}};
        const Color fadeOut{1, 1, 1, 0};
        for (int i = 0; i < kBurstHearts; ++i) {
            const std::string n = std::to_string(i);
            // Eight hearts are 45 degrees apart. The extra 0.39 radians is about half a step, so
            // heart 0 leaves at roughly 22 degrees and none flies straight up, down or sideways.
            const float angle = 6.2831853f * static_cast<float>(i) / kBurstHearts + 0.39f;
            // The root is bone 0, so heart i gets bone i + 1 while its slot index stays i. The
            // movement and scale keys below need the bone index, the colour keys the slot index.
            const int bone = static_cast<int>(d->bones.size());
            d->bones.push_back({"heart" + n, 0, {}});
            d->slots.push_back({"heart" + n, bone, 0, Color{}});
            // The tap circle's radius is 105, so a heart that travels 175 from the centre ends 70
            // units outside it.
            const Vector2 out{std::cos(angle) * 175, std::sin(angle) * 175};
            animation.bones.push_back(
                {bone, BoneChannel::Translate, {{0, {0, 0}}, {kBurstDuration, out}}});
            animation.bones.push_back(
                {bone, BoneChannel::Scale, {{0, {0.4f, 0.4f}}, {kBurstDuration, {1.1f, 1.1f}}}});
            // The colour holds until 0.24 s (0.4 of 0.6 s) and then fades to nothing at 0.6 s, so
            // the hearts are well on their way before they start to vanish.
            animation.slots.push_back(
                {i,
                 {},
                 {{0, Color{}}, {kBurstDuration * 0.4f, Color{}}, {kBurstDuration, fadeOut}}});
        }
        // Each skin points all eight slots at the picture of its own colour, so picking a skin
        // recolours the whole burst while bones and animation stay shared.
        for (size_t s = 0; s < std::size(skins); ++s) {
            SkinDefinition skin{skins[s][0], {}};
            for (int i = 0; i < kBurstHearts; ++i) {
                skin.pictures.push_back({i, static_cast<int>(s)});
            }
            d->skins.push_back(std::move(skin));
        }
        d->animations.push_back(std::move(animation));
        return d;
    }();
    return burst;
}

TextLabel* WhiteLabel(World& world, const std::string& name, SceneObject* parent,
                      const std::string& text, float size, int face,
                      TextAlign alignment = TextAlign::MiddleLeft) {
    TextLabel* label =
        look::Label(Make(world, name, parent), text, size, look::White(), face, alignment);
    // Long text shrinks on its one line instead of wrapping, down to 60% of the requested size: a
    // label of size 48 may go as low as 28.8.
    label->autoFit = true;
    label->minSize = size * 0.6f;
    label->wrap = false;
    return label;
}

// A card-shaped face: the darker edge, the body above it.
struct Face {
    Image* edge = nullptr;
    Image* body = nullptr;
};
Face CardFace(World& world, SceneObject* parent, Color edge, Color body) {
    Face face;
    SceneObject* edgeObject = Make(world, "Edge", parent);
    edgeObject->layout().Stretch();
    face.edge = Shape(edgeObject, edge);
    // Made after the edge so that it lies over it. It stops kEdge units above the bottom, which is
    // the only strip of the edge left showing.
    SceneObject* bodyObject = Make(world, "Body", parent);
    bodyObject->layout().Stretch(0, kEdge, 0, 0);
    face.body = Shape(bodyObject, body);
    return face;
}

// Makes the object scale in from half size over 0.6 s. The delay staggers parts that appear
// together, such as the tap circle at 0 and the level-up button at 0.1.
SimpleEntryAnimScale* Pop(SceneObject* object, float delay) {
    auto* anim = object->AddComponent<SimpleEntryAnimScale>();
    anim->startScale = 0.5f;
    anim->time = 0.6f;
    anim->startDelay = delay;
    return anim;
}

// A priced button: a small caption over the price, coloured with the card.
struct PricedButton {
    look::PressButton look;
    ButtonWithCost* priced = nullptr;
    TextLabel* caption = nullptr;
};
PricedButton MakePricedButton(World& world, const GameContext& context, const std::string& name,
                              SceneObject* parent, const std::string& caption,
                              ColourSetter& colours) {
    PricedButton b;
    // The button's own caption is created empty because it serves as the price text. Blue is just
    // a starting colour, since edge and face join the card's colour lists below.
    b.look = look::MakeButton(world, name, parent, "", Colours::colours_Blue, 52);
    b.look.root->layout().Place({1, 0.5f}, {-36, 4}, kButtonSize);
    // The insets run left, bottom, right, top. The price therefore keeps 64 units free above it,
    // and the small caption stays 96 units clear of the bottom.
    b.look.caption->object().layout().Stretch(16, 12, 16, 64);
    b.caption = WhiteLabel(world, "text_Label", b.look.face, caption, 34, look::kBodyFace,
                           TextAlign::MiddleCenter);
    b.caption->object().layout().Stretch(16, 96, 16, 14);
    b.priced = b.look.root->AddComponent<ButtonWithCost>(context);
    b.priced->text_Cost = MakeRef(b.look.caption);
    MarkAmountLabel(b.look.caption);
    Image* edge = b.look.root->GetComponent<Image>();
    // Edge and face are separate images, so both are listed to fade as one button. This list
    // belongs to the button and is assigned whole; the colour lists belong to the card and must be
    // appended to.
    b.priced->alphaSetter.toFade = {MakeRef<Graphic>(edge), MakeRef<Graphic>(b.look.faceImage)};
    colours.images_Colour4.push_back(MakeRef<Graphic>(edge));
    colours.images_Colour3.push_back(MakeRef<Graphic>(b.look.faceImage));
    AddAffordableBadge(world, *b.priced, *b.look.root);
    return b;
}

// Builds the look of a phase that is not yet on offer. It takes no ColourSetter, so the phase's
// colour does not reach it and the neutral tones stay.
void BuildPreAvailable(World& world, Phase& phase, SceneObject* parent) {
    SceneObject* pre = Make(world, "preAvailable", parent);
    pre->layout().Stretch();
    SceneObject* silhouette = Make(world, "Silhouette", pre);
    silhouette->layout().Stretch(0, kEdge, 0, 0);
    // A copy of the palette entry, so lowering its alpha leaves the shared neutral colour as it
    // was.
    Color dim = Colours::colours_Neutral[1];
    dim.a = 0.3f;
    Shape(silhouette, dim);
    SceneObject* circle = Make(world, "IconCircle", pre);
    // The 5 units upwards are half of kEdge, which centres the circle on the body rather than on
    // the whole card. The locked and unlocked faces use the same place and size, so the circle
    // does not jump when the state changes.
    circle->layout().Place({0, 0.5f}, {36, 5}, {kCircleSize, kCircleSize});
    Color circleColour = Colours::colours_Neutral[2];
    circleColour.a = 0.3f;
    Shape(circle, circleColour, ShapeKind::Circle);
    SceneObject* icon = Make(world, "image_PhaseIconLocked", circle);
    icon->layout().Stretch(48, 48, 48, 48);
    Image* iconImage = look::Picture(icon, "");
    iconImage->color.a = 0.35f;
    SceneObject* lock = Make(world, "Lock", pre);
    lock->layout().Place({0.5f, 0.5f}, {80, 5}, {120, 120});
    look::Picture(lock, "emoji:\xf0\x9f\x94\x92")->color.a = 0.8f;
    phase.preAvailable = MakeRef(pre);
    phase.image_PhaseIconLocked = MakeRef(iconImage);
}

void BuildLockedFace(World& world, const GameContext& context, Phase& phase, ColourSetter& colours,
                     SceneObject* parent) {
    SceneObject* face = Make(world, "lockedPhase", parent);
    face->layout().Stretch();
    // Fixed neutrals, kept out of the colour lists on purpose of staying grey; on this face the
    // unlock button alone takes the phase's colours.
    CardFace(world, face, Colours::colours_Neutral[3], Colours::colours_Neutral[1]);
    SceneObject* circle = Make(world, "IconCircle", face);
    circle->layout().Place({0, 0.5f}, {36, 5}, {kCircleSize, kCircleSize});
    Shape(circle, Colours::colours_Neutral[2], ShapeKind::Circle);
    SceneObject* icon = Make(world, "image_PhaseIconGrey", circle);
    icon->layout().Stretch(40, 40, 40, 40);
    // Empty at this point: Phase::Init puts in the greyscale icon through the reference stored in
    // the phase at the end.
    Image* iconImage = look::Picture(icon, "");
    // Locked is told by the padlock as well as the grey.
    SceneObject* padlock = Make(world, "Lock", circle);
    padlock->layout().Place({1, 0}, {-22, 22}, {64, 64});
    look::Picture(padlock, "emoji:\xf0\x9f\x94\x92");

    PricedButton unlock = MakePricedButton(world, context, "UnlockButton", face, "Unlock", colours);
    Pop(unlock.look.root, 0);

    auto* locked = face->AddComponent<LockedPhase>();
    // The links run both ways: the face knows the phase it belongs to, and the phase knows the
    // face. Both must be set before the card is switched on.
    locked->phase = MakeRef(&phase);
    locked->button_Unlock = MakeRef(unlock.priced);
    phase.lockedPhase = MakeRef(locked);
    phase.image_PhaseIconGrey = MakeRef(iconImage);
}

// Stacks the circle from back to front: back disc, radial fill, inner disc, icon, burst. The inner
// disc is inset by 16, so of the 210-unit fill only a 16-unit ring shows around a 178-unit centre,
// and that ring is the progress display.
void BuildTapCircle(World& world, const GameContext& context, Phase& phase, ColourSetter& colours,
                    SceneObject* parent) {
    SceneObject* circle = Make(world, "TapCircle", parent);
    circle->layout().Place({0, 0.5f}, {36, 5}, {kCircleSize, kCircleSize});
    Image* back = Shape(circle, Color{}, ShapeKind::Circle);
    // The back disc covers the full circle and takes the presses for the Button on the same
    // object.
    back->hitTarget = true;
    colours.images_Colour1.push_back(MakeRef<Graphic>(back));
    circle->AddComponent<Button>();
    SceneObject* fill = Make(world, "image_Fill", circle);
    fill->layout().Stretch();
    Image* fillImage = Shape(fill, Color{}, ShapeKind::Circle);
    fillImage->fillMethod = FillMethod::Radial;
    colours.images_Colour3.push_back(MakeRef<Graphic>(fillImage));
    SceneObject* inner = Make(world, "Inner", circle);
    inner->layout().Stretch(16, 16, 16, 16);
    // Same colour list as the back disc, so the unfilled part of the ring blends into the centre.
    colours.images_Colour1.push_back(MakeRef<Graphic>(Shape(inner, Color{}, ShapeKind::Circle)));
    SceneObject* icon = Make(world, "image_PhaseIcon", circle);
    icon->layout().Stretch(44, 44, 44, 44);
    Image* iconImage = look::Picture(icon, "");
    // Made after the icon so that the hearts fly over it.
    SceneObject* burst = Make(world, "Burst", circle);
    burst->layout().Stretch();
    auto* skeleton = burst->AddComponent<SkeletonView>(BurstSkeleton());
    Pop(circle, 0);

    auto* tap = circle->AddComponent<TapCircle>(context);
    tap->phase = MakeRef(&phase);
    tap->image = MakeRef(fillImage);
    tap->skeletonGraphic = MakeRef(skeleton);
    phase.image_PhaseIcon = MakeRef(iconImage);
}

// One figure of the line under the level bar: a small icon and its text, `left` units from
// the card's left edge and `width` wide.
TextLabel* FigureChip(World& world, SceneObject* parent, const std::string& name,
                      const std::string& icon, float left, float width) {
    // Between the body's lower edge and the level bar (44 units above it).
    constexpr float kHeight = 38;
    // The returned label must stay a direct child of the chip: PhaseFiguresLine hides the label's
    // parent to make text and icon disappear together.
    SceneObject* chip = Make(world, name + "Chip", parent);
    // Spans 13 to 51 units above the card's bottom; the level bar starts at 54.
    chip->layout().Place({0, 0}, {left, kEdge + 3}, {width, kHeight});
    SceneObject* iconObject = Make(world, "Icon", chip);
    iconObject->layout().Place({0, 0.5f}, {0, 0}, {30, 30});
    look::Picture(iconObject, icon);
    TextLabel* label = WhiteLabel(world, name, chip, "", 30, look::kBodyFace);
    // Leaves room for the 30-unit icon and a gap of 8.
    label->object().layout().Stretch(38, 0, 0, 0);
    return label;
}

// The running cycle's time left, the income per second and the levels to the next bonus, in
// the strip under the level bar and the level-up button.
void BuildFiguresLine(World& world, const GameContext& context, Phase& phase, SceneObject* face) {
    auto* line = face->AddComponent<PhaseFiguresLine>(context);
    line->phase = MakeRef(&phase);
    // The three chips span 280-470, 480-750 and 760-980, which leaves 10 units between neighbours.
    // Widening one means moving those to its right.
    line->text_TimeLeft =
        MakeRef(FigureChip(world, face, "text_TimeLeft", "emoji:\xe2\x8f\xb3", kTextLeft, 190));
    TextLabel* income =
        FigureChip(world, face, "text_Income", "emoji:\xf0\x9f\x93\x88", kTextLeft + 200, 270);
    MarkAmountLabel(income);
    line->text_Income = MakeRef(income);
    line->text_NextBonus = MakeRef(
        FigureChip(world, face, "text_NextBonus", "emoji:\xe2\xad\x90", kTextLeft + 480, 220));
}

void BuildUnlockedFace(World& world, Phase& phase, ColourSetter& colours,
                       const GameContext& context, const PhaseCardShared& shared,
                       SceneObject* parent) {
    SceneObject* faceObject = Make(world, "unlockedPhase", parent);
    faceObject->layout().Stretch();
    // Default colours stand in here; the two appends below hand edge and body to the ColourSetter.
    const Face face = CardFace(world, faceObject, Color{}, Color{});
    colours.images_Colour3.push_back(MakeRef<Graphic>(face.edge));
    colours.images_Colour2.push_back(MakeRef<Graphic>(face.body));

    BuildTapCircle(world, context, phase, colours, faceObject);

    SceneObject* badge = Make(world, "LevelBadge", faceObject);
    // Reaches from 190 to 274 and so overlaps the circle, which ends at 246. It is made after the
    // circle to lie on top.
    badge->layout().Place({0, 0.5f}, {190, -78}, {84, 84});
    colours.images_Colour4.push_back(MakeRef<Graphic>(Shape(badge, Color{}, ShapeKind::Circle)));
    TextLabel* level =
        WhiteLabel(world, "text_Level", badge, "", 40, look::kTitleFace, TextAlign::MiddleCenter);
    level->object().layout().Stretch(8, 8, 8, 8);

    TextLabel* output = WhiteLabel(world, "text_Output", faceObject, "", 46, look::kTitleFace);
    output->object().layout().Place({0, 1}, {kTextLeft, -150}, {360, 60});

    SceneObject* track = Make(world, "LevelBar", faceObject);
    track->layout().Place({0, 0}, {kTextLeft, 44 + kEdge}, {360, 34});
    // The corner radius is half the height of 34, giving fully round ends. The fill is inset by 5,
    // which makes it 24 high, and its radius of 12 keeps the same shape.
    colours.images_Colour4.push_back(
        MakeRef<Graphic>(Shape(track, Color{}, ShapeKind::RoundedRect, 17)));
    SceneObject* fill = Make(world, "image_Bar", track);
    fill->layout().Stretch(5, 5, 5, 5);
    Image* fillImage = Shape(fill, Color{}, ShapeKind::RoundedRect, 12);
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    colours.images_Colour1.push_back(MakeRef<Graphic>(fillImage));
    auto* bar = track->AddComponent<LevelBar>();
    bar->phase = MakeRef(&phase);
    bar->bar = MakeRef(fillImage);

    // The caption is left empty because PhaseUpgradeButton writes it, for example "Upgrade (x1)".
    PricedButton upgrade =
        MakePricedButton(world, context, "UpgradeButton", faceObject, "", colours);
    Pop(upgrade.look.root, 0.1f);
    SceneObject* ready = Make(world, "upgradeAvailable", upgrade.look.root);
    // Sticks out 12 units beyond the button's upper right corner.
    ready->layout().Place({1, 1}, {12, 12}, {56, 56});
    look::Picture(ready, "emoji:\xe2\xac\x86\xef\xb8\x8f");
    auto* levelUp = upgrade.look.root->AddComponent<PhaseUpgradeButton>(context);
    levelUp->purchaseCount = shared.purchaseCount;
    levelUp->upgradeAvailable = MakeRef(ready);
    levelUp->text_Upgrade = MakeRef(upgrade.caption);
    levelUp->button = MakeRef(upgrade.priced);
    levelUp->phase = MakeRef(&phase);

    // The helper area's place on the card; the helper tray fills it.
    SceneObject* helperArea = Make(world, "helperArea", faceObject);
    helperArea->layout().Stretch(0, kEdge, 0, 0);
    // Switched off before the helper parts are built into it, so a new card starts with the tray
    // closed.
    helperArea->SetActive(false);
    HelperSection* helpers = BuildHelperArea(*helperArea, phase, context);
    BuildFiguresLine(world, context, phase, faceObject);

    auto* unlocked = faceObject->AddComponent<UnlockedPhase>(context);
    unlocked->phase = MakeRef(&phase);
    unlocked->text_Output = MakeRef(output);
    MarkAmountLabel(output);
    unlocked->text_Level = MakeRef(level);
    unlocked->helperSection = MakeRef(helpers);
    phase.unlockedPhase = MakeRef(unlocked);
}

void BuildCard(SceneObject& root, const GameContext& context, const PhaseCardShared& shared) {
    const GameBalance& balance = context.balance;
    World& world = root.world();
    root.SetActive(false);  // shown once its parts are wired
    root.layout().sizeOffset = {0, kCardHeight};
    auto* phase = root.AddComponent<Phase>(context);
    phase->projectDataList = &balance.projectData;
    phase->phaseDataList = &balance.phaseData;
    phase->phaseUnlockedTrigger = shared.phaseUnlockedTrigger;
    phase->helperHiredTrigger = shared.helperHiredTrigger;
    auto* colours = root.AddComponent<ColourSetter>();
    phase->colourSetter = MakeRef(colours);

    SceneObject* shadow = Make(world, "Shadow", &root);
    // The bottom inset is negative, so the shadow sits 8 units lower than the card and shows
    // beneath it. It is made first to lie behind everything else.
    shadow->layout().Stretch(6, -8, 6, 8);
    Shape(shadow, Color{0, 0, 0, 0.18f});

    BuildPreAvailable(world, *phase, &root);
    // Keeps the card's own height when the helper tray below it makes the card taller.
    SceneObject* available = Make(world, "available", &root);
    // Both anchors lie on the card's top edge: the width follows the card, the height stays at
    // 300, and any height the card gains appears below.
    available->layout().anchorMin = {0, 1};
    available->layout().anchorMax = {1, 1};
    available->layout().pivot = {0.5f, 1};
    available->layout().sizeOffset = {0, kCardHeight};
    BuildLockedFace(world, context, *phase, *colours, available);
    BuildUnlockedFace(world, *phase, *colours, context, shared, available);
    // Number and name hang on "available" rather than on one face, so the locked and unlocked
    // states share them. They come after the faces so that neither body covers them.
    TextLabel* number = WhiteLabel(world, "text_PhaseNumber", available, "", 32, look::kBodyFace);
    number->object().layout().Place({0, 1}, {kTextLeft, -24}, {360, 44});
    TextLabel* name =
        WhiteLabel(world, "text_PhaseDescription", available, "", 48, look::kTitleFace);
    name->object().layout().Place({0, 1}, {kTextLeft, -70}, {360, 70});
    phase->available = MakeRef(available);
    phase->text_PhaseNumber = MakeRef(number);
    phase->text_PhaseDescription = MakeRef(name);
    root.SetActive(true);
}

}  // namespace

ObjectTemplate PhaseCardTemplate(const GameContext& context, const PhaseCardShared& shared) {
    // The context is captured by reference, while the struct of shared pointers is copied, so the
    // caller's PhaseCardShared may be a temporary such as the default argument. The assets it
    // points to are not copied.
    return ObjectTemplate(
        "PhaseCard", [&context, shared](SceneObject& root) { BuildCard(root, context, shared); });
}

SceneObject* BuildPhaseList(World& world, SceneObject* parent, const GameContext& context,
                            const PhaseCardShared& shared) {
    SceneObject* view = Make(world, "PhaseList", parent);
    view->SetActive(false);  // shown once its parts are wired
    view->layout().Stretch();
    view->AddComponent<ClipRect>();
    // Invisible, but catches drags between the cards.
    view->AddComponent<Image>()->color = Color{1, 1, 1, 0};
    auto* scroll = view->AddComponent<ScrollView>();
    SceneObject* content = Make(world, "Content", view);
    // Pinned to the top edge of the view with a top pivot, so height added to the content extends
    // downwards and the first card keeps its place.
    content->layout().anchorMin = {0, 1};
    content->layout().anchorMax = {1, 1};
    content->layout().pivot = {0.5f, 1};
    content->layout().sizeOffset = {0, 0};
    auto* stack = content->AddComponent<VerticalList>();
    // With 24 units of padding above and 24 between cards, the first card starts at 24 and the
    // second at 348 (24 + 300 + 24), as long as the first has its normal height.
    stack->spacing = kListSpacing;
    stack->paddingLeft = stack->paddingRight = 32;
    stack->paddingTop = 24;
    stack->paddingBottom = 48;
    scroll->content = MakeRef(content);

    auto* list = view->AddComponent<PhaseList>(context);
    list->projectList = &context.balance.projectData;
    list->phaseDataList = &context.balance.phaseData;
    list->phasePrefab = PhaseCardTemplate(context, shared);
    list->container = MakeRef(content);
    // Comes last, so PhaseList has its data, card template and container before the view goes
    // live.
    view->SetActive(true);
    return view;
}

}  // namespace orvane
