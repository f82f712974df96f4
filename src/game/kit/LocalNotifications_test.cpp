#include "game/kit/LocalNotifications.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/context/ContextFixture.h"
#include "game/kit/NotificationPlan.h"
#include "game/kit/NotificationQuestion.h"
#include "game/kit/PlayerOptions.h"
#include "game/session/PlayfabUtils.h"
#include "platform/notify/RecordingNotifier.h"

namespace orvane {
namespace {

using notify::Clock;

// A project whose phase 1 helper has its ability, a boost kind of half an hour, and a
// recording notifier in the context.
class LocalNotificationsTest : public ContextFixture {
protected:
    LocalNotificationsTest() {
        // A trusted time well after the epoch, so a boost can have started before it.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::lastTimeRecieved = DateTime::FromFileTimeUtc(134'000'000'000'000'000);
        balance.phaseData.phases.resize(15);
        SingleHelperAbilityData& ability = balance.phaseData.phases[0].helper.ability;
        ability.name = "Helping Hands";
        ability.availableAtLevel = 1;
        ability.cooldown = 3600;
        balance.timedBoostData.boosts.push_back({});
        balance.timedBoostData.boosts[0].duration = 1800;
        balance.timedBoostData.boosts[0].title = "Double output";
    }

    ~LocalNotificationsTest() override { PlayfabUtils::ResetForTests(); }

    GameContext WithNotifier() {
        GameContext mine = context();
        mine.notify = &notifier;
        return mine;
    }
    PhaseSaveData& Phase1() { return save->GetCurrentProject().GetPhaseSaveData(1); }
    // A running mission, the ability cooling and the boost with this much left.
    void Arrange(float missionLeft, float cooling, float boostLeft) {
        if (missionLeft > 0) {
            save->data.activeDisaster = DisasterSaveData(77, missionLeft);
        }
        Phase1().helperLevel = 1;
        Phase1().helperAbility_CooldownTimeRemaining = cooling;
        if (boostLeft > 0) {
            save->GetCurrentProject().StillActive();  // as every frame on screen does
            const DateTime active = save->GetCurrentProject().lastActiveTime();
            save->data.activeBoosts.emplace_back(0, active.AddSeconds(boostLeft - 1800), false);
        }
    }
    static std::vector<std::string> Ids(const std::vector<notify::LocalNotification>& list) {
        std::vector<std::string> ids;
        for (const auto& n : list) {
            ids.push_back(n.id);
        }
        return ids;
    }

    notify::RecordingNotifier notifier;
};

TEST_F(LocalNotificationsTest, PlansEachEventAtItsTime) {
    struct Case {
        const char* name;
        float mission, cooling, boost;
        std::vector<std::pair<std::string, float>> planned;
    };
    const Case cases[] = {
        {"all three", 7200, 600, 300, {{"mission", 7200}, {"ability", 600}, {"boost0", 300}}},
        {"nothing running", 0, 0, 0, {}},
        {"only the boost", 0, 0, 90, {{"boost0", 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->data.activeDisaster.reset();
        save->data.activeBoosts.clear();
        Arrange(c.mission, c.cooling, c.boost);
        const GameContext mine = WithNotifier();
        const std::vector<PlannedNotification> plan = PlanNotifications(mine);
        ASSERT_EQ(plan.size(), c.planned.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].id, c.planned[i].first);
            EXPECT_NEAR(plan[i].secondsFromNow, c.planned[i].second, 0.5f);
            EXPECT_FALSE(plan[i].title.empty());
        }
    }
    // A running ability is ready after what is left of it and its whole cooldown; one not
    // yet unlocked is never announced.
    Phase1().helperAbility_CooldownTimeRemaining = 0;
    Phase1().helperAbility_TimeRemaining = 20;
    save->data.activeBoosts.clear();
    const GameContext mine = WithNotifier();
    ASSERT_EQ(PlanNotifications(mine).size(), 1u);
    EXPECT_FLOAT_EQ(PlanNotifications(mine)[0].secondsFromNow, 3620);
    EXPECT_NE(PlanNotifications(mine)[0].body.find("Helping Hands"), std::string::npos);
    Phase1().helperLevel = 0;
    EXPECT_TRUE(PlanNotifications(mine).empty());
}

TEST_F(LocalNotificationsTest, SchedulesOnlyInTheBackgroundAndOnlyAfterAYes) {
    Arrange(7200, 600, 300);
    const GameContext mine = WithNotifier();
    auto* local = world->CreateObject("notifications")->AddComponent<LocalNotifications>(mine);
    EXPECT_EQ(notifier.cancelCount, 1);  // an earlier run's are void

    // Switched off (the default): going away schedules nothing.
    world->NotifyPause(true);
    EXPECT_TRUE(local->inBackground());
    EXPECT_TRUE(notifier.scheduled().empty());
    world->NotifyPause(false);

    prefs.SetInt(options::kNotificationsKey, 1);
    // In front nothing is scheduled, whatever the frames do.
    world->Tick(0.1f);
    EXPECT_TRUE(notifier.scheduled().empty());

    const Clock::time_point before = Clock::now();
    world->NotifyFocus(false);
    world->NotifyPause(true);  // both on the way out: scheduled once
    const Clock::time_point after = Clock::now();
    ASSERT_EQ(Ids(notifier.scheduled()),
              (std::vector<std::string>{"mission", "ability", "boost0"}));
    const float expected[] = {7200, 600, 300};
    for (size_t i = 0; i < 3; ++i) {
        const auto& n = notifier.scheduled()[i];
        EXPECT_GE(n.at, before + std::chrono::seconds(static_cast<int>(expected[i]) - 1));
        EXPECT_LE(n.at, after + std::chrono::seconds(static_cast<int>(expected[i]) + 1));
    }

    // Back in front: all taken back, and the next absence plans from the state then.
    world->NotifyPause(false);
    world->NotifyFocus(true);
    EXPECT_TRUE(notifier.scheduled().empty());
    save->data.activeDisaster.reset();
    world->NotifyPause(true);
    EXPECT_EQ(Ids(notifier.scheduled()), (std::vector<std::string>{"ability", "boost0"}));
}

TEST_F(LocalNotificationsTest, TheQuestionIsAskedOnceAndItsAnswerStored) {
    struct Case {
        const char* press;
        int on;
    };
    for (const Case c : {Case{"button_Yes", 1}, Case{"button_NotNow", 0}}) {
        SCOPED_TRACE(c.press);
        prefs.DeleteAll();
        NewWorld();
        const GameContext mine = WithNotifier();
        SceneObject* screen = world->CreateObject("Canvas");
        SceneObject* control = world->CreateObject("ability", screen);
        AskForNotificationsOnce(mine, *control);
        AskForNotificationsOnce(mine, *control);  // one card, not two
        ASSERT_EQ(screen->ComponentsBelow<NotificationQuestion>(true).size(), 1u);
        SceneObject& question = screen->FindComponentBelow<NotificationQuestion>()->object();
        question.Find("Card/" + std::string(c.press))->GetComponent<Button>()->onClick.Emit();
        world->Tick(0);
        EXPECT_EQ(screen->FindComponentBelow<NotificationQuestion>(true), nullptr);
        const FilePreferences stored = StoredPrefs();
        EXPECT_EQ(stored.GetInt(options::kNotificationsKey, -1) == 1 ? 1 : 0, c.on);
        EXPECT_EQ(stored.GetInt(options::kNotificationsAskedKey, 0), 1);
        AskForNotificationsOnce(mine, *control);
        EXPECT_EQ(screen->FindComponentBelow<NotificationQuestion>(true), nullptr);
    }
    // A device without notifications is never asked.
    prefs.DeleteAll();
    SceneObject* screen = world->CreateObject("Other");
    AskForNotificationsOnce(context(), *screen);
    EXPECT_EQ(screen->FindComponentBelow<NotificationQuestion>(true), nullptr);
}

}  // namespace
}  // namespace orvane
