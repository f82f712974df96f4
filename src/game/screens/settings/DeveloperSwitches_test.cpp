#include <string>

#include <gtest/gtest.h>

#include "game/data/BalanceLoader.h"
#include "game/screens/settings/Cheat.h"
#include "game/screens/settings/CheatToggle.h"
#include "game/screens/settings/DebugEnabler.h"
#include "game/screens/settings/SettingsFixture_test.h"

namespace orvane {
namespace {

const std::string kDev = "Panel/Scroll/Content/Menus/DeveloperMenu/";

// The developer menu on the shipped balance, with phase 1 worked by its helper.
class DeveloperSwitchesTest : public SettingsFixture {
protected:
    DeveloperSwitchesTest() {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        save->GetProject(1).phases[0].level = 10;
        save->GetProject(1).phases[0].helperLevel = 1;
    }

    SceneObject* OpenDeveloperMenu() {
        OpenSettings(true);
        Press("Panel/Scroll/Content/Menus/MainMenu/button_Developer");
        return overlay->Find("Panel/Scroll/Content/Menus/DeveloperMenu");
    }
};

// Money buttons grant their amount and nothing else; time skips earn what the project earns
// over the time, run the global timers down by it and age running boosts by it.
TEST_F(DeveloperSwitchesTest, MoneyAndTimeSkips) {
    ASSERT_NE(OpenDeveloperMenu(), nullptr);
    save->data.timeRemainingBeforeDisastersRepopulate = 5000;
    save->StartBoost(0, 0, false);
    const int64_t started = save->data.activeBoosts[0].timeStartedConvertedForSaving.value;
    const double before = save->data.currentProjectCurrency();

    Press(kDev + "Money/Left/cheat_Money");
    Press(kDev + "Money/Right/cheat_MoneyBig");
    EXPECT_DOUBLE_EQ(save->data.currentProjectCurrency() - before, 1e6 + 1e12);
    EXPECT_EQ(save->data.activeBoosts[0].timeStartedConvertedForSaving.value, started)
        << "money alone does not age boosts";

    const double beforeSkip = save->data.currentProjectCurrency();
    Press(kDev + "Time/Left/cheat_Hour");
    EXPECT_GT(save->data.currentProjectCurrency(), beforeSkip) << "the helper worked the hour";
    // The frame that followed runs nothing down: no heartbeat in this world.
    EXPECT_NEAR(save->data.timeRemainingBeforeDisastersRepopulate, 1400, 1);
    EXPECT_EQ(save->data.activeBoosts[0].timeStartedConvertedForSaving.value,
              started - 3600LL * 10'000'000);
}

// A skip earns what the calculator says the project earns over that time.
TEST_F(DeveloperSwitchesTest, ASkipEarnsTheCalculatorsAmount) {
    auto expected = PlayerSaveData::NewGame();
    expected->GetProject(1).phases[0] = save->GetProject(1).phases[0];
    ProjectCalculator calculator(balance.projectData, balance.phaseData, balance.timedBoostData,
                                 *expected, [](const std::string&) { return false; });
    const double predicted = calculator.GetCurrencyEarnedAndReduceTimers(86400, true);
    ASSERT_GT(predicted, 0);

    OpenDeveloperMenu();
    const double before = save->data.currentProjectCurrency();
    Press(kDev + "Time/Right/cheat_Day");
    EXPECT_NEAR(save->data.currentProjectCurrency() - before, predicted, predicted * 1e-6);
}

// Unlimited money makes every price affordable for the process and is stored nowhere.
TEST_F(DeveloperSwitchesTest, UnlimitedMoneyLastsForTheProcessOnly) {
    OpenDeveloperMenu();
    SceneObject* box = overlay->Find(kDev + "UnlimitedMoney/toggle_InfiniteMoney");
    ASSERT_NE(box, nullptr);
    auto* toggle = box->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(save->CanAfford(1e300));

    toggle->SetIsOn(true);
    EXPECT_TRUE(Globals::infiniteMoney);
    EXPECT_TRUE(save->CanAfford(1e300));
    EXPECT_TRUE(toggle->checkmark->active());
    prefs.Save();
    const FilePreferences stored = StoredPrefs();
    for (const char* key : {"infiniteMoney", "InfiniteMoney", "UnlimitedMoney"}) {
        EXPECT_FALSE(stored.HasKey(key)) << key;
    }

    // A settings screen opened later shows the flag as it stands.
    world->Destroy(overlay);
    Ticks(1);
    OpenDeveloperMenu();
    EXPECT_TRUE(overlay->Find(kDev + "UnlimitedMoney/toggle_InfiniteMoney")
                    ->GetComponent<Toggle>()
                    ->isOn());
    overlay->Find(kDev + "UnlimitedMoney/toggle_InfiniteMoney")
        ->GetComponent<Toggle>()
        ->SetIsOn(false);
    EXPECT_FALSE(Globals::infiniteMoney);
}

// Each press reveals the next hidden object; the press after the last removes the button.
TEST_F(DeveloperSwitchesTest, TheEnablerRevealsOneObjectAPressThenGoes) {
    SceneObject* holder = world->CreateObject("Holder");
    SceneObject* buttonObject = world->CreateObject("debugEnabler", holder);
    auto* button = buttonObject->AddComponent<Button>();
    auto* enabler = buttonObject->AddComponent<DebugEnabler>();
    std::vector<SceneObject*> hidden;
    for (int i = 0; i < 3; ++i) {
        hidden.push_back(world->CreateObject("hidden" + std::to_string(i), holder));
        hidden.back()->SetActive(false);
        enabler->toEnable.push_back(MakeRef(hidden.back()));
    }
    Ticks(1);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        button->onClick.Emit();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hidden[static_cast<size_t>(i)]->active(), i < press) << i;
        }
        EXPECT_TRUE(buttonObject->active());
    }
    button->onClick.Emit();
    EXPECT_FALSE(buttonObject->active());

    // The shipped menu's enabler: two rows of larger switches, then it goes.
    OpenDeveloperMenu();
    SceneObject* more = overlay->Find(kDev + "MoreMoney");
    SceneObject* longer = overlay->Find(kDev + "MoreTime");
    EXPECT_FALSE(more->active());
    EXPECT_FALSE(longer->active());
    Press(kDev + "debugEnabler");
    EXPECT_TRUE(more->activeInHierarchy());
    EXPECT_FALSE(longer->active());
    Press(kDev + "debugEnabler");
    EXPECT_TRUE(longer->activeInHierarchy());
    Press(kDev + "debugEnabler");
    EXPECT_FALSE(overlay->Find(kDev + "debugEnabler")->active());
    const double before = save->data.currentProjectCurrency();
    Press(kDev + "MoreMoney/Left/cheat_MoneyHuge");
    EXPECT_DOUBLE_EQ(save->data.currentProjectCurrency() - before, 1e30);
}

}  // namespace
}  // namespace orvane
