/*
 * Drives ability controls built from the game's own row template and checks what they show and
 * what they write to the save. A test sets balance data and save fields first, creates the
 * control, then alternates Step, which moves the saved timers, with Ticks, which lets the control
 * catch up with them. Presses go through the real button, and their effect is read back from the
 * save. The last test does the same for the whole list and its button that starts several
 * abilities at once.
 */
#include <gtest/gtest.h>

#include "game/screens/phases/HelperFixture.h"

namespace orvane {
namespace {

class HelperAbilityTest : public HelperFixture {
protected:
    // Builds a row from the template and binds its control to phase n and that phase's ability
    // data. Data shown from the start, such as icon, multiplier and multiplier type, must be set
    // before this call, because tests check it without a tick.
    TestAbility& Control(int n) {
        controls.push_back(std::make_unique<TestAbility>(
            world->CreateFromTemplate(AbilityRowTemplate(context()))));
        controls.back()->control->Init(n, &Ability(n));
        return *controls.back();
    }
    // Held by pointer so that a reference returned by Control stays valid when the vector grows.
    std::vector<std::unique_ptr<TestAbility>> controls;
};

TEST_F(HelperAbilityTest, FollowsTheTimersThroughACooldown) {
    Ability(1).duration = 30;
    Ability(1).cooldown = 60;
    Ability(1).multiplier = 3;
    Ability(1).icon = "emoji:star";
    // One below the unlock level of 5, so the first half of the test sees the locked look.
    Saved(1).helperLevel = 4;
    TestAbility& a = Control(1);
    EXPECT_EQ(a.colourIcon->sprite, "emoji:star");
    EXPECT_EQ(a.greyIcon->sprite, "grey:emoji:star");
    EXPECT_EQ(a.factor->text(), "x3");
    EXPECT_EQ(a.unlockedAt->text(), "Unlocked at level 5");

    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::Locked);
    EXPECT_TRUE(a.unlockedAt->object().active());
    EXPECT_EQ(a.body->color.a, 0.5f);
    EXPECT_EQ(a.cooldown->text(), "");
    // The press must leave the save alone: a start would write the duration, 30, at once.
    Press(a.press);
    EXPECT_EQ(Saved(1).helperAbility_TimeRemaining, 0) << "locked abilities do not start";

    Saved(1).helperLevel = 5;
    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::Available);
    EXPECT_EQ(a.cooldown->text(), "Ready") << "ready in words, not only brighter";
    EXPECT_EQ(a.body->color.a, 1);
    EXPECT_TRUE(a.colourIcon->object().active());
    EXPECT_EQ(a.colourIcon->fillAmount, 1);
    EXPECT_FALSE(a.unlockedAt->object().active());

    // The start is written during the press itself, so the save is checked without a tick.
    Press(a.press);
    EXPECT_EQ(Saved(1).helperAbility_TimeRemaining, 30);
    EXPECT_EQ(Played("activateAbility"), std::vector<float>{0.5f});
    // Half of the 30 s has run, which gives the text 15s and a radial fill of 15 / 30 = 0.5.
    Step(15);
    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::InProgress);
    EXPECT_FALSE(a.unlockedAt->object().active());
    EXPECT_EQ(a.cooldown->text(), "15s");
    EXPECT_NEAR(a.colourIcon->fillAmount, 0.5f, 1e-6f);
    EXPECT_EQ(a.buttonFace->color.a, 1);
    EXPECT_EQ(a.buttonMask->color.a, 0.7f);
    // A restart would put the remaining time back to 30.
    Press(a.press);
    EXPECT_EQ(Saved(1).helperAbility_TimeRemaining, 15) << "a running ability is not restarted";

    Step(20);  // 5 s past the end: the cooldown is shortened by the overshoot
    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::InCooldown);
    // 15 s were left and 20 s passed, so 5 s count against the cooldown: 60 - 5 = 55.
    EXPECT_EQ(a.cooldown->text(), "55s");
    EXPECT_FALSE(a.colourIcon->object().active());
    EXPECT_EQ(a.body->color.a, 0.5f);
    EXPECT_EQ(a.buttonFace->color.a, 0.5f);
    Press(a.press);
    EXPECT_EQ(Saved(1).helperAbility_TimeRemaining, 0) << "a cooling ability does not start";

    // More than the 55 s left, so the ability becomes ready again without a press.
    Step(60);
    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::Available);
    EXPECT_EQ(a.cooldown->text(), "Ready");
    EXPECT_TRUE(a.colourIcon->object().active());
    EXPECT_EQ(a.colourIcon->fillAmount, 1);
    EXPECT_EQ(a.buttonFace->color.a, 1);
    EXPECT_EQ(a.buttonMask->color.a, 1);
}

// The running time is put straight into the save with no press, as when a list is opened in the
// middle of an ability.
TEST_F(HelperAbilityTest, AControlOpenedWhileRunningDoesNotClaimToBeLocked) {
    Saved(1).helperLevel = 5;
    Saved(1).helperAbility_TimeRemaining = 10;
    TestAbility& a = Control(1);
    Ticks(1);
    EXPECT_EQ(a.control->state, AbilityState::InProgress);
    EXPECT_FALSE(a.unlockedAt->object().active());
    EXPECT_EQ(a.cooldown->text(), "10s");
}

TEST_F(HelperAbilityTest, ReInitialisedToAPhaseOutsideTheSaveKeepsItsLookAndCannotStart) {
    Saved(1).helperLevel = 5;
    Saved(1).helperAbility_TimeRemaining = 10;
    TestAbility& a = Control(1);
    Ticks(1);
    // The loop compares against this state, so the test stops here if it was never reached.
    ASSERT_EQ(a.control->state, AbilityState::InProgress);
    for (int32_t bad : {0, -3, 999}) {
        // Only the phase number is invalid; the ability data stays good, so the refusal to start
        // comes from the phase alone.
        a.control->Init(bad, &Ability(1));
        Ticks(1);
        EXPECT_EQ(a.control->state, AbilityState::InProgress) << bad;
        EXPECT_EQ(a.cooldown->text(), "10s") << bad;
        EXPECT_FALSE(a.control->ActivateIfReady()) << bad;
    }
}

TEST_F(HelperAbilityTest, DescriptionNamesTheDurationOnlyWhenItLasts) {
    SingleHelperAbilityData ability;
    ability.description = "Triple output";
    ability.duration = 30;
    ability.cooldown = 3600;
    EXPECT_EQ(HelperAbility::DescriptionText(ability), "Triple output for 30s (Cooldown: 1h)");
    ability.duration = 0;
    EXPECT_EQ(HelperAbility::DescriptionText(ability), "Triple output (Cooldown: 1h)");
}

// The multiplier type is set before the control is made because the factor tag is checked straight
// after Init. Activation also runs without a tick, so the control must know it is ready by then.
TEST_F(HelperAbilityTest, TappingAbilityRaisesTheTutorialAndHidesTheFactor) {
    Ability(2).multiplierType = MultiplierType::TappingMainWindow;
    Saved(2).helperLevel = 5;
    GameEvent tutorial{"tutorialTrigger"};
    EventCounter raised(tutorial);
    TestAbility& a = Control(2);
    a.control->tutorialTrigger = &tutorial;
    EXPECT_FALSE(a.factor->object().active());
    EXPECT_TRUE(a.control->ActivateIfReady());
    EXPECT_EQ(raised.count, 1);
}

TEST_F(HelperAbilityTest, ActivateAllStartsTheReadyRowsOnly) {
    SceneObject* holder = world->CreateObject("AbilityList");
    // Kept inactive until its fields are wired, since showing the list is what sets up its rows.
    holder->SetActive(false);
    SceneObject* content = world->CreateObject("Content", holder);
    auto* list = holder->AddComponent<HelperAbilityList>(context());
    list->projectDataList = &projects;
    list->container = MakeRef(content);
    SceneObject* activateAll = world->CreateObject("button_ActivateAll", holder);
    activateAll->AddComponent<Image>();
    list->button_ActivateAll = MakeRef(activateAll->AddComponent<Button>());
    list->abilityPrefab = AbilityRowTemplate(context());
    projects.projects[0].phases[0].helperIconSmall = "emoji:p1";
    for (int n = 1; n <= 5; ++n) {
        Saved(n).helperLevel = 5;
    }
    // Unlocked but cooling: the row is visible, yet the button must skip it.
    Saved(4).helperAbility_CooldownTimeRemaining = 100;
    Saved(5).helperLevel = 4;  // not unlocked: its row stays hidden
    holder->SetActive(true);
    Ticks(1);

    ASSERT_EQ(list->abilities.size(), 15u);
    EXPECT_EQ(list->abilities[0]->helperIcon->sprite, "emoji:p1");
    // There is a row for each of the 15 phases, with phase n at index n - 1. Just 1 to 4 have
    // reached the unlock level, so the others exist but are inactive.
    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(list->abilities[static_cast<size_t>(n - 1)]->object().active(), n <= 4) << n;
    }
    Press(list->button_ActivateAll.Get());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Saved(n).helperAbility_TimeRemaining, Ability(n).duration) << n;
    }
    EXPECT_EQ(Saved(4).helperAbility_TimeRemaining, 0);
    EXPECT_EQ(Saved(4).helperAbility_CooldownTimeRemaining, 100) << "the cooling one is untouched";
    EXPECT_EQ(Saved(5).helperAbility_TimeRemaining, 0);

    // Rows appear when the list is shown again after a helper reached the level.
    Saved(5).helperLevel = 5;
    // Hiding and showing must be enough to refresh row visibility, so no tick follows.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(list->abilities[4]->object().active());
    EXPECT_EQ(list->abilities.size(), 15u) << "rows are made once";
}

}  // namespace
}  // namespace orvane
