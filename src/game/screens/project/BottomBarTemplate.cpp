/*
 * Builds the bottom bar of the project screen in two steps. BuildBottomBar makes the bar with
 * eight equal slots and fills the last two with the world map and settings buttons;
 * BuildFeatureButtons then finds the other six by name and puts the feature buttons in them, with
 * their corner marks and shortcuts. The second step therefore needs the bar from the first, and
 * the slot names must agree between them. A slot that is not found gives a null button, and the
 * marks and shortcuts for that button become null too.
 */
#include "game/screens/project/BottomBarTemplate.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/SafeAreaBottom.h"
#include "game/screens/project/BottomBar.h"
#include "game/screens/project/FeatureShortcut.h"

namespace orvane {

namespace {

constexpr const char* kIconMap = "\xef\x89\xb9";      // icon font: map
constexpr const char* kIconCog = "\xef\x80\x93";      // icon font: settings
constexpr const char* kIconChart = "\xef\x88\x81";    // icon font: line chart
constexpr const char* kIconBolt = "\xef\x83\xa7";     // icon font: bolt
constexpr const char* kIconRocket = "\xef\x84\xb5";   // icon font: rocket
constexpr const char* kIconTrophy = "\xef\x82\x91";   // icon font: trophy
constexpr const char* kIconMedkit = "\xef\x83\xba";   // icon font: first-aid kit
constexpr const char* kIconRefresh = "\xef\x80\xa1";  // icon font: circling arrows
constexpr float kBarHeight = 180;
constexpr float kButtonSize = 104;
// Six feature slots plus the world map and the settings. It has to match the number of slots made
// in BuildBottomBar, or the row leaves a gap or runs past the bar's right edge.
constexpr float kSlotCount = 8;
// 1080 / 8 = 135. This only limits the caption width; the slots themselves are sized by anchors
// and follow the bar's real width.
constexpr float kSlotWidth = 1080 / kSlotCount;
constexpr float kCaptionSize = 21;
// The order here is the order on screen from left to right. BuildFeatureButtons looks the slots up
// by these same strings, so a renamed slot must be changed there as well.
constexpr const char* kFeatureSlots[] = {"bonusesSlot",  "abilitiesSlot",    "boostsSlot",
                                         "disasterSlot", "achievementsSlot", "prestigeSlot"};

// Makes a full-height column covering one eighth of the bar. Index 2, for instance, spans the
// anchors 0.25 to 0.375, and the zero size offset keeps it exactly on them.
SceneObject* Slot(World& world, const std::string& name, SceneObject* bar, int index) {
    SceneObject* slot = look::Make(world, name, bar);
    RectLayout& l = slot->layout();
    const auto at = static_cast<float>(index);
    l.anchorMin = {at / kSlotCount, 0};
    l.anchorMax = {(at + 1) / kSlotCount, 1};
    l.sizeOffset = {0, 0};
    return slot;
}

// A round pressable icon with its caption underneath.
SceneObject* RoundButton(World& world, const char* name, SceneObject* slot, const char* icon,
                         const char* caption, const Colours::Shades& shades) {
    // The icon is a character of the icon font, so it is passed as the button's own caption; the
    // readable caption is a separate label below.
    look::PressButton b = look::MakeButton(world, name, slot, icon, shades, 54);
    b.root->layout().Place({0.5f, 1}, {0, -16}, {kButtonSize, kButtonSize});
    // A radius of half the side turns the square into a circle: 52 for the 104 button, and 48 for
    // a face that is 8 smaller.
    b.root->GetComponent<Image>()->cornerRadius = kButtonSize / 2;
    b.faceImage->cornerRadius = (kButtonSize - 8) / 2;
    // Every caption at the one size the longest ("Achievements") fits the slot at, so the row
    // reads evenly; the fit only steps in for a caption longer still.
    SceneObject* text = look::Make(world, "text_Label", b.root);
    text->layout().Place({0.5f, 0}, {0, -46}, {kSlotWidth - 4, 34});
    TextLabel* label = look::Label(text, caption, kCaptionSize, look::DarkText(), look::kBodyFace,
                                   TextAlign::MiddleCenter);
    label->autoFit = true;
    label->minSize = 16;
    label->maxSize = kCaptionSize;
    label->wrap = false;
    return b.root;
}

// Returns null when the bar or the slot is missing, and the callers pass that on instead of
// failing.
SceneObject* FillSlot(World& world, SceneObject* bar, const char* slotName, const char* name,
                      const char* icon, const char* caption, const Colours::Shades& shades) {
    SceneObject* slot = bar != nullptr ? bar->Find(slotName) : nullptr;
    if (slot == nullptr) {
        return nullptr;
    }
    return RoundButton(world, name, slot, icon, caption, shades);
}

// A mark at the button's upper right corner: a red pill with white text, readable without
// its colour ("!" for something waiting, "NEW" for something new to buy or use).
SceneObject* CornerMark(World& world, const char* name, SceneObject* button, const char* text) {
    if (button == nullptr) {
        return nullptr;
    }
    // Counts bytes, not characters: "!" is 1 and gets the round form, "NEW" is 3 and gets the wide
    // one. A single character outside ASCII would also come out wide.
    const bool wide = std::string(text).size() > 1;
    const Vector2 size = wide ? Vector2{76, 40} : Vector2{50, 50};
    SceneObject* mark = look::At(world, name, button, {1, 1}, {0, 0}, size);
    // The mark is anchored to the button's upper right corner, and the pivot decides how far it
    // sticks out. At 0.7 the round mark reaches 0.3 x 50 = 15 beyond the corner each way; the wide
    // one reaches 19 to the right and 12 up.
    mark->layout().pivot = wide ? Vector2{0.75f, 0.7f} : Vector2{0.7f, 0.7f};
    SceneObject* edge = look::Make(world, "Edge", mark);
    // Negative insets make the edge 3 larger than the mark on each side, which leaves a white ring
    // around the red face. Its radius grows by the same 3 to stay parallel.
    edge->layout().Stretch(-3, -3, -3, -3);
    look::Shape(edge, look::White(), ShapeKind::RoundedRect, size.y / 2 + 3);
    SceneObject* face = look::Make(world, "Face", mark);
    face->layout().Stretch();
    look::Shape(face, look::Shade(Colours::colours_Red, 3), ShapeKind::RoundedRect, size.y / 2);
    // Kept clear of the pill's round ends, so a larger text size shrinks it back inside them.
    SceneObject* inner = look::Make(world, "Text", face);
    inner->layout().Stretch(wide ? 10 : 4, 0, wide ? 10 : 4, 0);
    TextLabel* label = look::Label(inner, text, wide ? 24 : 36, look::White(), look::kTitleFace,
                                   TextAlign::MiddleCenter);
    label->wrap = false;
    mark->SetActive(false);
    return mark;
}

// A small pressable pill over the button that does the feature's chore at once.
SceneObject* Shortcut(World& world, const char* name, SceneObject* button, const char* caption,
                      const Colours::Shades& shades, std::function<void()> action) {
    if (button == nullptr) {
        return nullptr;
    }
    look::PressButton b = look::MakeButton(world, name, button, caption, shades, 22);
    RectLayout& l = b.root->layout();
    l.anchorMin = {0.5f, 1};
    l.anchorMax = {0.5f, 1};
    // The pill's bottom centre is pinned to the button's top centre, so it sits 14 above the
    // button whatever its own height.
    l.pivot = {0.5f, 0};
    l.anchoredPosition = {0, 14};
    l.sizeOffset = {116, 50};
    if (b.caption != nullptr) {
        b.caption->autoFit = true;
        b.caption->minSize = 16;
        b.caption->maxSize = 22;
        b.caption->wrap = false;
    }
    // Wired while hidden, so its OnShow finds its action.
    b.root->SetActive(false);
    // The pill is left hidden on return; whoever shows the feature decides when it appears.
    b.root->AddComponent<FeatureShortcut>()->action = std::move(action);
    return b.root;
}

}  // namespace

// The buttons come first because the marks and shortcuts are created as their children. `context`
// must outlive the bar, since the shortcut actions hold it by reference until they are pressed.
FeatureButtons BuildFeatureButtons(World& world, SceneObject* bar, const GameContext& context) {
    FeatureButtons buttons;
    buttons.bonuses = FillSlot(world, bar, "bonusesSlot", "bonusButton", kIconChart, "Bonuses",
                               Colours::colours_Green);
    buttons.abilities = FillSlot(world, bar, "abilitiesSlot", "abilitiesButton", kIconBolt,
                                 "Abilities", Colours::colours_Purple);
    buttons.boosts = FillSlot(world, bar, "boostsSlot", "boostsButton", kIconRocket, "Boosts",
                              Colours::colours_Orange);
    buttons.disasters = FillSlot(world, bar, "disasterSlot", "disasterButton", kIconMedkit,
                                 "Relief", Colours::colours_Red);
    buttons.achievements = FillSlot(world, bar, "achievementsSlot", "achievementsButton",
                                    kIconTrophy, "Achievements", Colours::colours_Yellow);
    buttons.prestige = FillSlot(world, bar, "prestigeSlot", "prestigeButton", kIconRefresh,
                                "Prestige", Colours::colours_Purple);

    buttons.bonusNew = CornerMark(world, "bonusNew", buttons.bonuses, "NEW");
    buttons.abilityNew = CornerMark(world, "abilityNew", buttons.abilities, "NEW");
    buttons.disasterAlert = CornerMark(world, "disasterAlert", buttons.disasters, "!");
    buttons.achievementsAlert = CornerMark(world, "achievementsAlert", buttons.achievements, "!");
    buttons.prestigeAlert = CornerMark(world, "prestigeAlert", buttons.prestige, "!");
    buttons.bonusesBuyAll =
        Shortcut(world, "bonusesBuyAll", buttons.bonuses, "Buy all", Colours::colours_Green,
                 [&context] { BuyAllBonuses(context); });
    buttons.abilitiesActivateAll =
        Shortcut(world, "abilitiesActivateAll", buttons.abilities, "Use all",
                 Colours::colours_Purple, [&context] { ActivateAllAbilities(context); });

    // Hidden until the project heartbeat finds each feature available.
    for (SceneObject* button : {buttons.bonuses, buttons.abilities, buttons.boosts,
                                buttons.disasters, buttons.achievements, buttons.prestige}) {
        if (button != nullptr) {
            // Marks and shortcuts carry their own hidden state, so showing a button later does not
            // bring them up with it; each has to be shown separately.
            button->SetActive(false);
        }
    }
    return buttons;
}

SceneObject* BuildBottomBar(World& world, SceneObject* parent, const GameContext& context) {
    SceneObject* holder = parent;
    // A null parent counts as being outside a safe area, so the bar then gets a panel of its own.
    const bool insideSafeArea =
        parent != nullptr && parent->FindComponentAbove<SafeAreaBottom>() != nullptr;
    if (!insideSafeArea) {
        holder = look::Make(world, "BottomBarSafeArea", parent);
        holder->layout().Stretch();
        holder->AddComponent<SafeAreaBottom>();
    }
    SceneObject* root = look::Make(world, "BottomBarPanel", holder);
    root->SetActive(false);
    if (insideSafeArea) {
        // The panel above already defines the area, so the bar just fills its parent. Otherwise it
        // becomes a strip 180 high along the bottom of the new safe-area panel.
        root->layout().Stretch();
    } else {
        RectLayout& l = root->layout();
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 0};
        l.pivot = {0.5f, 0};
        l.anchoredPosition = {0, 0};
        l.sizeOffset = {0, kBarHeight};
    }

    // Reaches below the bottom edge so only the upper corners show rounded.
    SceneObject* band = look::Make(world, "Band", root);
    band->layout().Stretch(0, -40, 0, 0);
    SceneObject* shadow = look::CardShadow(world, band, -6);
    shadow->GetComponent<Image>()->color = Color{0, 0, 0, 0.10f};
    // The radius of 40 equals the distance the band reaches below the bar, so the lower curves
    // fall entirely outside it.
    look::Shape(band, look::White(), ShapeKind::RoundedRect, 40);

    // Runs on through all the slots: 0 to 5 for the features, 6 for the world map and 7 for the
    // settings.
    int index = 0;
    for (const char* name : kFeatureSlots) {
        Slot(world, name, root, index++);
    }
    SceneObject* map =
        RoundButton(world, "worldMapButton", Slot(world, "worldMapSlot", root, index++), kIconMap,
                    "World map", Colours::colours_WorldMapGreen);
    // Starts hidden; BottomBar::OnFrame shows it from the first completed project on.
    map->SetActive(false);
    RoundButton(world, "settingsButton", Slot(world, "settingsSlot", root, index++), kIconCog,
                "Settings", Colours::colours_Neutral);

    // Set before the bar is activated, so the component has its button when its first frame comes.
    root->AddComponent<BottomBar>(context)->worldMapButton = MakeRef(map);
    root->SetActive(true);
    return root;
}

}  // namespace orvane
