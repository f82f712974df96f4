/*
 * Builds the settings overlay and its two save confirmations as object templates, and wires their
 * widgets to the components that do the work. The settings panel has one holder shared by its
 * menus: the main menu is built first, then the sub-menus, whose opening and back buttons go to
 * GameSettingNewMenu. The helpers return the parts they make so that callers can attach components
 * and pass on references. The templates keep their root inactive until the wiring is done, because
 * components such as GameSettingToggle read their fields on creation.
 */
#include "game/screens/settings/SettingsScreens.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ModalCard.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/anim/SimpleEntryAnimHoriz.h"
#include "game/kit/look/Look.h"
#include "game/screens/settings/BackupsMenu.h"
#include "game/screens/settings/Cheat.h"
#include "game/screens/settings/CheatToggle.h"
#include "game/screens/settings/DebugEnabler.h"
#include "game/screens/settings/DeleteSave.h"
#include "game/screens/settings/DeleteSaveOverlay.h"
#include "game/screens/settings/GameSetting.h"
#include "game/screens/settings/GameSettingMultiToggle.h"
#include "game/screens/settings/GameSettingNewMenu.h"
#include "game/screens/settings/GameSettingToggle.h"
#include "game/screens/settings/GameSettings.h"
#include "game/screens/settings/GameSettingsSection.h"
#include "game/screens/settings/NumbersChart.h"
#include "game/screens/settings/RestoreBackupOverlay.h"

namespace orvane {

namespace {

constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 1560;
// The list area of the panel, which the menus share.
constexpr float kMenusHeight = 1320;
// Sized so the main menu's every row and entry fit the list area without scrolling.
constexpr float kRowHeight = 126;
constexpr float kButtonHeight = 108;
// The fullest built-in main menu has four setting rows and five buttons: 4 * 126 + 5 * 108 + 8 *
// 18 = 1188 of the 1320 available. One extra entry adds 108 + 18 and makes 1314; a second would no
// longer fit, so check this sum before adding a row or raising a height.
constexpr float kSpacing = 18;
// Shared by the control and by the title's right inset, so widening the switch also narrows the
// room for the title.
constexpr float kSwitchWidth = 300;

// A menu or sub-menu: the whole list area, its rows stacked from the top.
SceneObject* Menu(World& world, SceneObject* parent, const std::string& name) {
    SceneObject* menu = look::Make(world, name, parent);
    menu->layout().Stretch();
    menu->AddComponent<GameSettingsSection>();
    auto* rows = menu->AddComponent<VerticalList>();
    rows->spacing = kSpacing;
    // The menu keeps the height it gets from stretching over the holder, so the list must not fit
    // that height to its rows.
    rows->fitHeight = false;
    return menu;
}

// A light card with the setting's name at its left; the control goes at its right.
SceneObject* SettingRow(World& world, SceneObject* menu, const std::string& name,
                        const std::string& icon, const std::string& title) {
    SceneObject* row = look::Make(world, name, menu);
    row->layout().sizeOffset = {0, kRowHeight};
    row->AddComponent<GameSetting>();
    look::Shape(row, look::Shade(Colours::colours_Blue, 1));
    SceneObject* iconObject = look::At(world, "Icon", row, {0, 0.5f}, {36, 0}, {84, 84});
    look::Picture(iconObject, icon);
    SceneObject* text = look::Make(world, "text_Name", row);
    // The right inset is 360. The control takes 300 plus its 28 margin, which leaves 32 between
    // the title and the control.
    text->layout().Stretch(150, 0, kSwitchWidth + 60, 0);
    TextLabel* label = look::Label(text, title, 52, look::DarkText(), look::kTitleFace);
    // A long title shrinks from 52 down to 30 on its single line, so it does not wrap out of the
    // fixed row height.
    label->autoFit = true;
    label->minSize = 30;
    label->wrap = false;
    return row;
}

look::PressButton RowControl(World& world, SceneObject* row, const std::string& name,
                             const Colours::Shades& shades) {
    // The caption starts empty because the caller supplies what the button shows: ToggleRow covers
    // it with two faces, and GameSettingMultiToggle writes the chosen option into it.
    look::PressButton b = look::MakeButton(world, name, row, "", shades, 48);
    b.root->layout().Place({1, 0.5f}, {-28, 0}, {kSwitchWidth, 100});
    // With the pivot on the right edge, the -28 is the margin to the row's edge whatever the
    // button's width.
    b.root->layout().pivot = {1, 0.5f};
    return b;
}

// One face of an on/off switch, covering the button's face.
SceneObject* SwitchFace(World& world, SceneObject* face, const std::string& name,
                        const std::string& caption, const Colours::Shades& shades) {
    // The on and off faces fill the same area, so exactly one should be active at a time;
    // GameSettingToggle::UpdateDisplay sees to that.
    SceneObject* o = look::Make(world, name, face);
    o->layout().Stretch();
    look::Shape(o, look::Shade(shades, 3), ShapeKind::RoundedRect, look::kButtonRadius);
    look::Label(o, caption, 48, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    return o;
}

void ToggleRow(World& world, SceneObject* menu, const GameContext& context,
               PlayerPrefSetting setting, const std::string& name, const std::string& icon,
               const std::string& title) {
    SceneObject* row = SettingRow(world, menu, name, icon, title);
    look::PressButton b = RowControl(world, row, "button_Toggle", Colours::colours_Neutral);
    SceneObject* on = SwitchFace(world, b.face, "on", "On", Colours::colours_Green);
    SceneObject* off = SwitchFace(world, b.face, "off", "Off", Colours::colours_Neutral);
    auto* toggle = row->AddComponent<GameSettingToggle>(context);
    // GameSettingToggle::OnCreate reads toToggle to choose the preference and then updates both
    // faces, so these fields have to be set while the overlay's root is still inactive. Otherwise
    // the row would load the default setting, Music.
    toggle->toToggle = setting;
    toggle->button = MakeRef(b.button);
    toggle->on = MakeRef(on);
    toggle->off = MakeRef(off);
}

// The options of the quality selector: the engine's level names from level 1 on, since
// option k selects level k and level 0 is the platform's own.
std::vector<std::string> QualityOptions(const GameContext& context) {
    // Declared at function scope because names may refer into it for the rest of the function when
    // the context has no quality object.
    const QualitySettings fallback;
    const std::vector<std::string>& names =
        context.quality != nullptr ? context.quality->names() : fallback.names();
    // A list of one name is returned whole, since dropping its first would leave nothing to show.
    // With names A, B and C the result is B and C, so option 1 shows B and selects level 1.
    if (names.size() < 2) {
        return names;
    }
    return std::vector<std::string>(names.begin() + 1, names.end());
}

// A setting row whose button steps through `values`, showing the one chosen.
void ChoiceRow(World& world, SceneObject* menu, const GameContext& context,
               PlayerPrefSetting setting, const std::string& name, const std::string& icon,
               const std::string& title, const std::string& buttonName,
               std::vector<std::string> values) {
    SceneObject* row = SettingRow(world, menu, name, icon, title);
    look::PressButton b = RowControl(world, row, buttonName, Colours::colours_Blue);
    b.caption->maxSize = 48;
    b.caption->wrap = false;
    auto* selector = row->AddComponent<GameSettingMultiToggle>(context);
    selector->toToggle = setting;
    selector->button = MakeRef(b.button);
    // The button's own caption is the display, so a press changes the text on the button that was
    // pressed.
    selector->display = MakeRef(b.caption);
    // The selector clamps the stored number against this list in OnCreate, so the list must be in
    // place before the overlay becomes active.
    selector->values = std::move(values);
}

// A full-width button of the main menu or a sub-menu.
look::PressButton MenuButton(World& world, SceneObject* menu, const std::string& name,
                             const std::string& caption, const Colours::Shades& shades) {
    look::PressButton b = look::MakeButton(world, name, menu, caption, shades, 52);
    b.root->layout().sizeOffset = {0, kButtonHeight};
    return b;
}

// The sub-menus' way back, with the sub-menu's title beside it.
Button* SubMenuHeader(World& world, SceneObject* menu, const std::string& title) {
    SceneObject* header = look::Make(world, "Header", menu);
    header->layout().sizeOffset = {0, 110};
    look::PressButton back =
        look::MakeButton(world, "button_Back", header, "\xE2\x80\xB9 Back", Colours::colours_Blue);
    back.root->layout().Place({0, 0.5f}, {0, 0}, {260, 104});
    back.root->layout().pivot = {0, 0.5f};
    SceneObject* text = look::Make(world, "text_Title", header);
    // The title starts at 290, which is 30 past the right edge of the 260 wide back button.
    text->layout().Stretch(290, 0, 0, 0);
    look::Label(text, title, 52, look::DarkText(), look::kTitleFace, TextAlign::MiddleLeft);
    // The button is returned unconnected. The sub-menu builders pass it out through their back
    // parameter, and the overlay template adds it to GameSettingNewMenu::backButtons, which
    // connects it to ShowMainMenu.
    return back.button;
}

// Easier reading and calmer screens: the text size and reduced motion.
SceneObject* AccessibilityMenu(World& world, SceneObject* menus, const GameContext& context,
                               Button*& back) {
    SceneObject* menu = Menu(world, menus, "AccessibilityMenu");
    back = SubMenuHeader(world, menu, "Accessibility");
    // Both settings on this menu take effect on the press that changes them, through
    // options::ApplyDisplayPreferences.
    ChoiceRow(world, menu, context, PlayerPrefSetting::TextScale, "TextSize",
              "emoji:\xF0\x9F\x94\xA0", "Text size", "button_TextSize", options::TextScaleNames());
    ToggleRow(world, menu, context, PlayerPrefSetting::ReducedMotion, "ReducedMotion",
              "emoji:\xF0\x9F\x90\xA2", "Reduced motion");
    return menu;
}

SceneObject* NumbersMenu(World& world, SceneObject* menus, Button*& back) {
    SceneObject* menu = Menu(world, menus, "NumbersMenu");
    back = SubMenuHeader(world, menu, "Number names");
    SceneObject* card = look::Make(world, "Chart", menu);
    // The header takes 110 and the gap 18, so the card's 1180 ends at 1308 and stays within the
    // 1320 of the list area.
    card->layout().sizeOffset = {0, kMenusHeight - 140};
    look::Shape(card, look::Shade(Colours::colours_Blue, 1));
    SceneObject* text = look::Make(world, "text_Chart", card);
    text->layout().Stretch(48, 20, 48, 20);
    TextLabel* label =
        look::Label(text, "", 40, look::DarkText(), look::kBodyFace, TextAlign::MiddleLeft);
    // The text is empty here and is written by NumbersChart on creation; the label then shrinks it
    // from 40 towards 24 to fit the card.
    label->autoFit = true;
    label->minSize = 24;
    label->maxSize = 40;
    card->AddComponent<NumbersChart>()->text = MakeRef(label);
    return menu;
}

// A button-high row split into a left and a right half with a gap between them.
struct Halves {
    // These point at objects that belong to the scene under the menu; the struct only carries them
    // back to the caller, which fills the two halves and may hide the whole row.
    SceneObject* row = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

Halves HalvesRow(World& world, SceneObject* menu, const std::string& name) {
    Halves halves;
    halves.row = look::Make(world, name, menu);
    halves.row->layout().sizeOffset = {0, kButtonHeight};
    halves.left = look::Make(world, "Left", halves.row);
    // Each half is inset by 14 on its inner side and its anchors meet at the middle of the row,
    // which makes a gap of 28 between them at any row width.
    halves.left->layout().Stretch(0, 0, 14, 0);
    halves.left->layout().anchorMax.x = 0.5f;
    halves.right = look::Make(world, "Right", halves.row);
    halves.right->layout().Stretch(14, 0, 0, 0);
    halves.right->layout().anchorMin.x = 0.5f;
    return halves;
}

// The save's backups: export and import side by side, a line for what they did, and the
// scrolling list of backups (or of the files to import).
SceneObject* BackupsMenuObject(World& world, SceneObject* menus, const GameContext& context,
                               SceneObject& overlayRoot, Button*& back) {
    SceneObject* menu = Menu(world, menus, "BackupsMenu");
    back = SubMenuHeader(world, menu, "Backups");
    const Halves actions = HalvesRow(world, menu, "Actions");
    look::PressButton exportButton =
        look::MakeButton(world, "button_Export", actions.left, "Export", Colours::colours_Blue, 48);
    exportButton.root->layout().Stretch();
    look::PressButton importButton = look::MakeButton(world, "button_Import", actions.right,
                                                      "Import", Colours::colours_Blue, 48);
    importButton.root->layout().Stretch();
    SceneObject* status = look::Make(world, "text_Status", menu);
    status->layout().sizeOffset = {0, 90};
    TextLabel* statusLabel =
        look::Label(status, "", 34, look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
    // Status messages differ in length while the line keeps its height of 90, so the text shrinks
    // from 34 down to 22 when it has to.
    statusLabel->autoFit = true;
    statusLabel->minSize = 22;
    statusLabel->maxSize = 34;

    SceneObject* view = look::Make(world, "Scroll", menu);
    // The list gets what the header, the actions and the status line leave, less the three gaps
    // between the four rows: 1320 - 110 - 108 - 90 - 54 = 958. A row added to this menu must be
    // subtracted here as well, with one more gap.
    view->layout().sizeOffset = {0, kMenusHeight - 110 - kButtonHeight - 90 - 3 * kSpacing};
    view->AddComponent<ClipRect>();
    // The shape is fully transparent and exists to be hit, so that a drag starting between the
    // list's rows still lands on the scroll view.
    look::Shape(view, Color{1, 1, 1, 0}, ShapeKind::Rect, 0)->hitTarget = true;
    auto* scroll = view->AddComponent<ScrollView>();
    SceneObject* content = look::Make(world, "Content", view);
    // The content spans the view's width and hangs from its top edge. With the pivot at the top as
    // well, added height extends downwards and the first row keeps its place. It starts with no
    // height of its own.
    content->layout().anchorMin = {0, 1};
    content->layout().anchorMax = {1, 1};
    content->layout().pivot = {0.5f, 1};
    content->layout().sizeOffset = {0, 0};
    content->AddComponent<VerticalList>()->spacing = 20;
    scroll->content = MakeRef(content);

    auto* backups = menu->AddComponent<BackupsMenu>(context);
    backups->content = MakeRef(content);
    backups->text_Status = MakeRef(statusLabel);
    backups->button_Export = MakeRef(exportButton.button);
    backups->button_Import = MakeRef(importButton.button);
    backups->importCaption = MakeRef(importButton.caption);
    backups->restoreOverlayPrefab = RestoreBackupOverlayTemplate(context);
    // The parent given for the confirmation is the settings root, not this menu, which puts it
    // outside the list's clipping and the menu's row layout.
    backups->overlayParent = MakeRef(&overlayRoot);
    return menu;
}

// A developer button for `money` and `seconds`.
void CheatButton(World& world, SceneObject* parent, const GameContext& context,
                 const std::string& name, const std::string& caption, double money,
                 int32_t seconds) {
    look::PressButton b =
        look::MakeButton(world, name, parent, caption, Colours::colours_Yellow, 44);
    b.root->layout().Stretch();
    auto* cheat = b.root->AddComponent<Cheat>(context);
    // The buttons built in this document set one of the two amounts and leave the other at 0: a
    // money button skips no time, and a skip has no fixed sum but earns what the project makes in
    // that time.
    cheat->money = money;
    cheat->seconds = seconds;
    cheat->button = MakeRef(b.button);
}

// Two developer buttons side by side.
SceneObject* CheatPair(World& world, SceneObject* menu, const GameContext& context,
                       const std::string& rowName, const std::string& leftName,
                       const std::string& leftCaption, double leftMoney, int32_t leftSeconds,
                       const std::string& rightName, const std::string& rightCaption,
                       double rightMoney, int32_t rightSeconds) {
    const Halves row = HalvesRow(world, menu, rowName);
    CheatButton(world, row.left, context, leftName, leftCaption, leftMoney, leftSeconds);
    CheatButton(world, row.right, context, rightName, rightCaption, rightMoney, rightSeconds);
    // The row is returned so that DeveloperMenu can hide it and hand it to the enabler.
    return row.row;
}

void UnlimitedMoneyRow(World& world, SceneObject* menu) {
    SceneObject* row = look::Make(world, "UnlimitedMoney", menu);
    row->layout().sizeOffset = {0, kRowHeight};
    look::Shape(row, look::Shade(Colours::colours_Blue, 1));
    SceneObject* text = look::Make(world, "text_Name", row);
    // The right inset of 200 clears the box, which is 110 wide and stands 40 from the edge, and
    // leaves 50 between them.
    text->layout().Stretch(36, 0, 200, 0);
    look::Label(text, "Unlimited money", 52, look::DarkText(), look::kTitleFace);
    SceneObject* box =
        look::At(world, "toggle_InfiniteMoney", row, {1, 0.5f}, {-40, 0}, {110, 110});
    box->layout().pivot = {1, 0.5f};
    Image* edge = look::Shape(box, look::Shade(Colours::colours_Neutral, 3), ShapeKind::RoundedRect,
                              look::kButtonRadius);
    // The outer shape covers the whole box, so a press anywhere on the 110 square reaches the
    // toggle and not just one on the tick.
    edge->hitTarget = true;
    SceneObject* inner = look::Make(world, "Box", box);
    inner->layout().Stretch(10, 10, 10, 10);
    look::Shape(inner, look::White(), ShapeKind::RoundedRect, look::kButtonRadius - 8);
    SceneObject* tick = look::Make(world, "checkmark", box);
    // The tick's inset of 14 against the white square's 10 leaves a white rim of 4 around it. The
    // corner radii shrink along with the insets so that the nested corners stay in line.
    tick->layout().Stretch(14, 14, 14, 14);
    look::Shape(tick, look::Shade(Colours::colours_Green, 2), ShapeKind::RoundedRect,
                look::kButtonRadius - 10);
    look::Label(tick, "\xE2\x9C\x93", 64, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    // This is a plain Toggle with CheatToggle beside it, not a GameSettingToggle, because the
    // switch sets a flag for the running process and must not be written to the preferences.
    auto* toggle = box->AddComponent<Toggle>();
    toggle->checkmark = MakeRef(tick);
    box->AddComponent<CheatToggle>()->toggle = MakeRef(toggle);
}

// Captions are made from the same amount that the button grants, so pass the same value to both
// when changing one.
std::string Plus(double money) {
    return "+" + MyUtils::FormatLargeNumber(money) + " coins";
}

// The developer switches: money, time skips, unlimited money, and more behind a button that
// reveals them one press at a time.
SceneObject* DeveloperMenu(World& world, SceneObject* menus, const GameContext& context,
                           Button*& back) {
    SceneObject* menu = Menu(world, menus, "DeveloperMenu");
    back = SubMenuHeader(world, menu, "Developer");
    CheatPair(world, menu, context, "Money", "cheat_Money", Plus(1e6), 1e6, 0, "cheat_MoneyBig",
              Plus(1e12), 1e12, 0);
    CheatPair(world, menu, context, "Time", "cheat_Hour", "Skip 1 hour", 0, 3600, "cheat_Day",
              "Skip 1 day", 0, 86400);
    UnlimitedMoneyRow(world, menu);
    look::PressButton more =
        MenuButton(world, menu, "debugEnabler", "More switches", Colours::colours_Neutral);
    SceneObject* huge = CheatPair(world, menu, context, "MoreMoney", "cheat_MoneyHuge", Plus(1e30),
                                  1e30, 0, "cheat_MoneyVast", Plus(1e60), 1e60, 0);
    // Skips are given in seconds as 32-bit integers: a week is 604800 and 30 days are 2592000, far
    // below the limit of about 2.1 billion.
    SceneObject* longSkip = CheatPair(world, menu, context, "MoreTime", "cheat_Week", "Skip 1 week",
                                      0, 7 * 86400, "cheat_Month", "Skip 30 days", 0, 30 * 86400);
    // Both rows start hidden, and the enabler shows them in the order of toEnable: the first press
    // brings MoreMoney, the second MoreTime, and the third removes the button. With both shown the
    // menu is 884 high and still fits the list area.
    huge->SetActive(false);
    longSkip->SetActive(false);
    auto* enabler = more.root->AddComponent<DebugEnabler>();
    enabler->button = MakeRef(more.button);
    enabler->toEnable = {MakeRef(huge), MakeRef(longSkip)};
    return menu;
}

// The layout the save confirmations share: a warning-sized icon, a body text that shrinks
// to fit and two answers, cancelling on the left.
struct ConfirmationCard {
    // Holds the parts a caller needs to wire its own overlay component; the objects themselves
    // belong to the scene under the overlay's root.
    TextLabel* text = nullptr;
    look::PressButton cancel;
    look::PressButton confirm;
};

ConfirmationCard MakeConfirmationCard(SceneObject& root, const std::string& icon,
                                      const std::string& body, const std::string& confirmName,
                                      const std::string& confirmCaption,
                                      const Colours::Shades& confirmShades) {
    // Only the appearance is built here. Neither answer does anything until the caller's component
    // connects to the returned buttons.
    World& world = root.world();
    look::ModalBackdrop(root);
    DrawOn(root, DrawLayer::Confirmation);
    SceneObject* card = look::ModalCard(world, root, {900, 720}, true);
    SceneObject* picture = look::Make(world, "icon", card);
    picture->layout().Place({0.5f, 1}, {0, -40}, {136, 128});
    look::Picture(picture, icon);
    ConfirmationCard made;
    made.text = look::ModalCardText(world, card, "text_Main", body, 190, 300, 46, look::kBodyFace);
    // The body may be replaced after the card is built, as with a restore's description or error,
    // so its size adapts between 46 and 30 instead of relying on one wording.
    made.text->autoFit = true;
    made.text->minSize = 30;
    made.text->maxSize = 46;
    // The buttons are 380 wide and centred 215 either side of the middle. They span -405 to -25
    // and 25 to 405, which leaves 50 between them and 45 to each edge of the 900 wide card.
    made.cancel = look::ModalCardButton(world, card, "button_Cancel", "Cancel",
                                        Colours::colours_Blue, -215, 380);
    made.confirm =
        look::ModalCardButton(world, card, confirmName, confirmCaption, confirmShades, 215, 380);
    return made;
}

}  // namespace

ObjectTemplate SettingsOverlayTemplate(const GameContext& context) {
    return SettingsOverlayTemplate(context, {});
}

ObjectTemplate SettingsOverlayTemplate(const GameContext& context,
                                       std::vector<SettingsMenuEntry> entries) {
    // The context is captured by reference, and the components built here keep that reference too,
    // so it must outlive both the template and its overlays. The entries are copied, because the
    // caller's vector may be gone when the template is used.
    return ObjectTemplate("SettingsOverlay", [&context, entries](SceneObject& root) {
        World& world = root.world();
        // Keeping the root inactive during the build holds back the components until their
        // settings and references are in place.
        root.SetActive(false);
        root.AddComponent<GameSettings>();
        look::OverlayPanelStyle style;
        style.size = {kPanelWidth, kPanelHeight};
        const look::OverlayPanel parts =
            look::MakeOverlayPanel(world, root, context, "Settings", style);
        // The menus take turns in the same place: one holder the list area's height.
        SceneObject* menus = look::Make(world, "Menus", parts.content);
        menus->layout().sizeOffset = {0, kMenusHeight};

        SceneObject* main = Menu(world, menus, "MainMenu");
        ToggleRow(world, main, context, PlayerPrefSetting::Music, "Music", "emoji:\xF0\x9F\x8E\xB5",
                  "Music");
        ToggleRow(world, main, context, PlayerPrefSetting::SFX, "SoundEffects",
                  "emoji:\xF0\x9F\x94\x94", "Sound effects");
        ChoiceRow(world, main, context, PlayerPrefSetting::Graphics, "Graphics",
                  "emoji:\xF0\x9F\x96\xBC\xEF\xB8\x8F", "Graphics", "button_Quality",
                  QualityOptions(context));
        // Without a notifier there is nothing for the switch to control, so the row is left out
        // and the rows below move up.
        if (context.notify != nullptr) {
            ToggleRow(world, main, context, PlayerPrefSetting::Notifications, "Notifications",
                      "emoji:\xF0\x9F\x93\xAC", "Notifications");
        }
        look::PressButton numbers =
            MenuButton(world, main, "button_Numbers", "Number names", Colours::colours_Blue);
        look::PressButton backups =
            MenuButton(world, main, "button_Backups", "Backups", Colours::colours_Blue);
        // Extra entries call their own callback and are not added to GameSettingNewMenu, so
        // pressing one leaves the main menu where it is. An entry with an empty callback still
        // gets a button, which then does nothing.
        for (const SettingsMenuEntry& entry : entries) {
            look::PressButton b =
                MenuButton(world, main, entry.name, entry.caption, Colours::colours_Blue);
            // The connection lives as long as the button.
            b.button->onClick.Connect([open = entry.open] {
                if (open) {
                    open();
                }
            });
        }
        look::PressButton access =
            MenuButton(world, main, "button_Accessibility", "Accessibility", Colours::colours_Blue);
        // Stays empty unless the developer switches are on. The same condition guards its use
        // further down, and the two tests must stay alike or an unset button would be registered.
        look::PressButton developer{};
        if (context.developer) {
            developer =
                MenuButton(world, main, "button_Developer", "Developer", Colours::colours_Yellow);
        }
        look::PressButton remove =
            MenuButton(world, main, "button_DeleteSave", "Delete save", Colours::colours_Red);
        auto* deleteSave = remove.root->AddComponent<DeleteSave>();
        deleteSave->button = MakeRef(remove.button);
        deleteSave->deleteSaveOverlayPrefab = DeleteSaveOverlayTemplate(context);
        // The delete confirmation also gets the overlay's root as its parent, so it is not tied to
        // the main menu, which slides away and is hidden.
        deleteSave->overlayParent = MakeRef(&root);
        auto* slide = main->AddComponent<SimpleEntryAnimHoriz>();
        // The offset is larger than the panel's width of 980, so the main menu has left the panel
        // completely before it is hidden. It slows down as it arrives and speeds up as it leaves.
        slide->offset = 1100;
        slide->time = 0.35f;
        slide->easing = Ease::CubicOut;
        slide->easingOut = Ease::CubicIn;

        auto* menu = root.AddComponent<GameSettingNewMenu>(context.sound);
        menu->mainMenuAnim = MakeRef<EntryAnimBase>(slide);
        // Each builder below overwrites this variable, so it has to be pushed in a separate
        // statement after the builder has run and before the next one starts. That keeps
        // backButtons in the same order as menus.
        Button* back = nullptr;
        menu->menus.push_back({MakeRef(numbers.button), MakeRef(NumbersMenu(world, menus, back))});
        menu->backButtons.push_back(MakeRef(back));
        menu->menus.push_back({MakeRef(backups.button),
                               MakeRef(BackupsMenuObject(world, menus, context, root, back))});
        menu->backButtons.push_back(MakeRef(back));
        menu->menus.push_back(
            {MakeRef(access.button), MakeRef(AccessibilityMenu(world, menus, context, back))});
        menu->backButtons.push_back(MakeRef(back));
        // Built last, so the developer menu takes the final index and the indices of the other
        // sub-menus are the same with or without it.
        if (context.developer) {
            SceneObject* dev = DeveloperMenu(world, menus, context, back);
            menu->menus.push_back({MakeRef(developer.button), MakeRef(dev)});
            menu->backButtons.push_back(MakeRef(back));
        }
        // Activation comes last. GameSettingNewMenu::OnCreate then finds the full list of
        // sub-menus, which were built active, and closes them so that the main menu shows alone.
        root.SetActive(true);
    });
}

ObjectTemplate DeleteSaveOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("DeleteSaveOverlay", [&context](SceneObject& root) {
        // As with the settings overlay, the component gets its buttons and labels while the root
        // is inactive and is activated once it has them.
        root.SetActive(false);
        ConfirmationCard card = MakeConfirmationCard(
            root, "emoji:\xE2\x9A\xA0\xEF\xB8\x8F",  // warning sign
            "Delete your saved game? Every project and all your KelmoCoin will be gone, and you "
            "start again from the beginning. Your KelmoGems, items and settings are kept.",
            "button_Delete", "Delete", Colours::colours_Red);
        card.confirm.caption->wrap = true;
        auto* overlay = root.AddComponent<DeleteSaveOverlay>(context);
        overlay->button_Cancel = MakeRef(card.cancel.button);
        overlay->button_Delete = MakeRef(card.confirm.button);
        overlay->mainText = MakeRef(card.text);
        overlay->deleteText = MakeRef(card.confirm.caption);
        root.SetActive(true);
    });
}

ObjectTemplate RestoreBackupOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("RestoreBackupOverlay", [&context](SceneObject& root) {
        root.SetActive(false);
        // The body is left empty because RestoreBackupOverlay::Init writes it once the file is
        // known. Init also changes the confirm caption to Import for a file from the exports
        // folder.
        ConfirmationCard card =
            MakeConfirmationCard(root, "emoji:\xE2\x8F\xAA",  // rewind
                                 "", "button_Restore", "Restore", Colours::colours_Green);
        auto* overlay = root.AddComponent<RestoreBackupOverlay>(context);
        overlay->button_Cancel = MakeRef(card.cancel.button);
        overlay->button_Restore = MakeRef(card.confirm.button);
        overlay->mainText = MakeRef(card.text);
        overlay->restoreText = MakeRef(card.confirm.caption);
        // The cancel caption is passed on too, since a failed restore changes it to OK.
        overlay->cancelText = MakeRef(card.cancel.caption);
        root.SetActive(true);
    });
}

}  // namespace orvane
