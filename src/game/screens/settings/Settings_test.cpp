#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/settings/GameSettingMultiToggle.h"
#include "game/screens/settings/GameSettingNewMenu.h"
#include "game/screens/settings/GameSettingToggle.h"
#include "game/screens/settings/SettingsFixture_test.h"
#include "platform/notify/RecordingNotifier.h"

namespace orvane {
namespace {

const std::string kMain = "Panel/Scroll/Content/Menus/MainMenu/";

class SettingsTest : public SettingsFixture {};

// Each switch starts on when nothing is stored, stores every press at once (as the next start
// reads it) and sets its volume: music at half of half volume, effects at full.
TEST_F(SettingsTest, SwitchesStoreTheirKeyAndSetTheirVolumeAtOnce) {
    struct Case {
        const char* row;
        const char* key;
        float onVolume;
    };
    for (const Case c : {Case{"Music", "Music", 0.25f}, Case{"SoundEffects", "SFX", 1.0f}}) {
        SCOPED_TRACE(c.row);
        OpenSettings();
        auto* toggle = overlay->Find(kMain + c.row)->GetComponent<GameSettingToggle>();
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->isOn);
        EXPECT_TRUE(toggle->on->activeInHierarchy());
        EXPECT_FALSE(toggle->off->activeInHierarchy());
        const auto volume = [&] {
            return std::string(c.key) == "Music" ? sound().musicSource.volume()
                                                 : sound().efxSource.volume();
        };

        Press(kMain + c.row + "/button_Toggle");
        EXPECT_FALSE(toggle->isOn);
        EXPECT_FALSE(toggle->on->activeInHierarchy());
        EXPECT_TRUE(toggle->off->activeInHierarchy());
        EXPECT_EQ(StoredPrefs().GetInt(c.key, -1), 0);
        EXPECT_FLOAT_EQ(volume(), 0.0f);

        Press(kMain + c.row + "/button_Toggle");
        EXPECT_TRUE(toggle->isOn);
        EXPECT_EQ(StoredPrefs().GetInt(c.key, -1), 1);
        EXPECT_FLOAT_EQ(volume(), c.onVolume);
        world->Destroy(overlay);
        Ticks(1);
    }
}

// The first-start question stored "no music": the switch shows it and changes the answer,
// under the same key the question looks for.
TEST_F(SettingsTest, TheMusicSwitchChangesTheFirstStartAnswer) {
    prefs.SetInt("Music", 0);
    OpenSettings();
    auto* toggle = overlay->Find(kMain + "Music")->GetComponent<GameSettingToggle>();
    EXPECT_FALSE(toggle->isOn);
    Press(kMain + "Music/button_Toggle");
    EXPECT_EQ(StoredPrefs().GetInt("Music", -1), 1);
    EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.5f);
    EXPECT_FLOAT_EQ(sound().musicSource.volume(), 0.25f);
}

// The selector offers the engine's level names from level 1 on; with nothing stored it shows
// the last; each press stores the next option, sets that quality level and logs its name.
TEST_F(SettingsTest, TheQualitySelectorCyclesTheEngineLevels) {
    OpenSettings();
    auto* selector = overlay->Find(kMain + "Graphics")->GetComponent<GameSettingMultiToggle>();
    ASSERT_NE(selector, nullptr);
    const std::vector<std::string> names = quality.names();
    const std::vector<std::string> expected(names.begin() + 1, names.end());
    ASSERT_EQ(selector->values, expected);
    const int count = static_cast<int>(expected.size());
    EXPECT_EQ(selector->value, count);
    EXPECT_EQ(selector->display->text(), expected.back());

    for (int press = 1; press <= count + 1; ++press) {
        const int option = (press - 1) % count + 1;
        SCOPED_TRACE(press);
        log.Clear();
        Press(kMain + "Graphics/button_Quality");
        EXPECT_EQ(selector->value, option);
        EXPECT_EQ(selector->display->text(), expected[static_cast<size_t>(option - 1)]);
        EXPECT_EQ(StoredPrefs().GetInt("Graphics", -1), option);
        EXPECT_EQ(quality.level(), option);
        EXPECT_TRUE(log.Contains("Quality set to " + quality.names()[static_cast<size_t>(option)]))
            << ::testing::PrintToString(log.Texts());
    }
}

// A stored option outside the options (a damaged or hand-edited file) is taken as the nearest
// option: shown by its name, and the next press goes on from there.
TEST_F(SettingsTest, AStoredQualityOutsideTheOptionsIsClamped) {
    struct Case {
        int stored;
        int shown;
        int afterPress;
    };
    for (const Case c : {Case{7, 3, 1}, Case{-2, 1, 2}, Case{0, 1, 2}, Case{2, 2, 3}}) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt("Graphics", c.stored);
        OpenSettings();
        auto* selector = overlay->Find(kMain + "Graphics")->GetComponent<GameSettingMultiToggle>();
        EXPECT_EQ(selector->value, c.shown);
        EXPECT_EQ(selector->display->text(), quality.names()[static_cast<size_t>(c.shown)]);
        Press(kMain + "Graphics/button_Quality");
        EXPECT_EQ(selector->value, c.afterPress);
        EXPECT_EQ(quality.level(), c.afterPress);
        world->Destroy(overlay);
        Ticks(1);
    }
}

// An entry opens its sub-menu with a whoosh while the main menu slides away; the sub-menu's
// back button brings the main menu back.
TEST_F(SettingsTest, TheMainMenuOpensASubMenuAndComesBack) {
    OpenSettings();
    SceneObject* main = overlay->Find("Panel/Scroll/Content/Menus/MainMenu");
    SceneObject* numbers = overlay->Find("Panel/Scroll/Content/Menus/NumbersMenu");
    ASSERT_NE(numbers, nullptr);
    EXPECT_FALSE(numbers->active());
    EXPECT_TRUE(main->activeInHierarchy());
    // Without the developer switches there is no developer menu at all.
    EXPECT_EQ(overlay->Find("Panel/Scroll/Content/Menus/DeveloperMenu"), nullptr);
    EXPECT_EQ(overlay->Find(kMain + "button_Developer"), nullptr);

    out.ClearRecord();
    Press(kMain + "button_Numbers");
    EXPECT_TRUE(numbers->activeInHierarchy());
    const auto played = out.Clips(PlayedSound::Kind::OnTop);
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const std::string& clip) {
        return clip.ends_with("whoosh.ogg");
    })) << ::testing::PrintToString(played);
    Ticks(60);
    EXPECT_FALSE(main->active()) << "the main menu hides once it has slid out";

    Press("Panel/Scroll/Content/Menus/NumbersMenu/Header/button_Back");
    EXPECT_FALSE(numbers->active());
    EXPECT_TRUE(main->activeInHierarchy());
}

// A screen of another area opens from its entry in the main menu, once a press.
TEST_F(SettingsTest, AnEntryOfAnotherAreaOpensItsScreen) {
    int opened = 0;
    overlay = world->CreateFromTemplate(SettingsOverlayTemplate(
        Context(false), {{"button_Elsewhere", "Elsewhere", [&opened] { ++opened; }}}));
    Ticks(2);
    EXPECT_EQ(overlay->Find(kMain + "button_Elsewhere")->FindComponentBelow<TextLabel>()->text(),
              "Elsewhere");
    Press(kMain + "button_Elsewhere");
    Press(kMain + "button_Elsewhere");
    EXPECT_EQ(opened, 2);
}

// Notifications and reduced motion start off, text at 100 %; each press is stored at once and
// the display settings reach the world's labels and animations straight away.
TEST_F(SettingsTest, ComfortSettingsStartOffAndApplyAtOnce) {
    notify::RecordingNotifier device;
    notifier = &device;
    OpenSettings();
    const std::string access = "Panel/Scroll/Content/Menus/AccessibilityMenu/";
    auto* notifications = overlay->Find(kMain + "Notifications")->GetComponent<GameSettingToggle>();
    ASSERT_NE(notifications, nullptr);
    EXPECT_FALSE(notifications->isOn);
    Press(kMain + "Notifications/button_Toggle");
    EXPECT_EQ(StoredPrefs().GetInt("Notifications", -1), 1);
    EXPECT_EQ(StoredPrefs().GetInt("NotificationsAsked", -1), 1) << "no question after this";

    Press(kMain + "button_Accessibility");
    auto* motion = overlay->Find(access + "ReducedMotion")->GetComponent<GameSettingToggle>();
    auto* size = overlay->Find(access + "TextSize")->GetComponent<GameSettingMultiToggle>();
    ASSERT_NE(motion, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(motion->isOn);
    EXPECT_EQ(size->display->text(), "100 %");
    Press(access + "ReducedMotion/button_Toggle");
    EXPECT_TRUE(world->display.reducedMotion.Value);
    EXPECT_EQ(StoredPrefs().GetInt("ReducedMotion", -1), 1);

    struct Step {
        const char* shown;
        float scale;
    };
    for (const Step step : {Step{"115 %", 1.15f}, Step{"130 %", 1.3f}, Step{"100 %", 1.0f}}) {
        SCOPED_TRACE(step.shown);
        Press(access + "TextSize/button_TextSize");
        EXPECT_EQ(size->display->text(), step.shown);
        EXPECT_FLOAT_EQ(world->display.textScale.Value, step.scale);
    }
    EXPECT_EQ(StoredPrefs().GetInt("TextScale", -1), 1);
}

// Without notifications on the device the settings do not offer them.
TEST_F(SettingsTest, NoNotificationSwitchWithoutNotifications) {
    OpenSettings();
    EXPECT_EQ(overlay->Find(kMain + "Notifications"), nullptr);
    EXPECT_NE(overlay->Find(kMain + "button_Accessibility"), nullptr);
}

// The chart of number names is the formatting's own table, shown from the settings.
TEST_F(SettingsTest, TheNumberNamesShowTheSuffixTable) {
    OpenSettings();
    Press(kMain + "button_Numbers");
    SceneObject* chart = overlay->Find("Panel/Scroll/Content/Menus/NumbersMenu/Chart/text_Chart");
    ASSERT_NE(chart, nullptr);
    const std::string text = chart->GetComponent<TextLabel>()->text();
    EXPECT_TRUE(text.starts_with("1K - 1 Thousand\n1M - 1 Million\n")) << text;
    // The fifth line: 1, the Arabic-Indic digit four, Quadrillion.
    EXPECT_NE(text.find("1\xD9\xA4 - 1 Quadrillion"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Quinquavigintillion")) << text;
}

}  // namespace
}  // namespace orvane
