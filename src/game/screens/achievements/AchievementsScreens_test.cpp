/*
 * Checks the achievements screen over the game's own balance data, so it also guards the data
 * files: a new game offers nothing, raised quantities complete every row, and the overlay closes
 * on Escape and can be opened again. The fixture loads the balance, resets the static PlayfabUtils
 * state and builds the context. A test changes the save first and then opens the screen, because
 * the rows take their state from the save as they are built.
 */
#include "game/screens/achievements/AchievementsScreens.h"

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/screens/achievements/Achievement.h"
#include "game/screens/achievements/AchievementsOverlay.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The screen over the shipped ladder.
class AchievementsScreensTest : public ::testing::Test {
protected:
    AchievementsScreensTest() {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        PlayfabUtils::ResetForTests();
        context = std::make_unique<TestContext>(*world, balance, *save);
    }
    ~AchievementsScreensTest() override {
        // Rows hold references to the context, so the world is emptied while the context still
        // exists.
        world.reset();
        PlayfabUtils::ResetForTests();
    }

    SceneObject* Open() {
        // An empty prompt template is enough, since no test here presses a collect button.
        SceneObject* overlay =
            world->CreateFromTemplate(AchievementsOverlayTemplate(*context, ObjectTemplate()));
        world->Tick(kFrame);
        return overlay;
    }

    GameBalance balance;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(AchievementsScreensTest, ANewGameListsEveryGoalWithNothingToCollectYet) {
    SceneObject* overlay = Open();
    const auto rows = overlay->ComponentsBelow<Achievement>(true);
    ASSERT_EQ(static_cast<int32_t>(rows.size()), balance.achievementsData.Count());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Achievement& row = *rows[i];
        SCOPED_TRACE(row.text_Description->text());
        EXPECT_EQ(row.achievementNumber, static_cast<int32_t>(i + 1));
        EXPECT_EQ(row.text_Number->text(), std::to_string(i + 1));
        EXPECT_FALSE(row.text_Description->text().empty());
        EXPECT_FALSE(row.button_Collect->object().activeInHierarchy());
        EXPECT_TRUE(row.progressBar->activeInHierarchy());
        // With nothing claimed, a row offers the reward of its first level, index 0 in the ladder.
        EXPECT_EQ(row.text_Reward->text(),
                  "+" + std::to_string(
                            balance.achievementsData.GetAchievement(static_cast<int32_t>(i + 1))
                                .levels[0]
                                .superCurrencyReward));
    }
    // Opening the screen adds a claimed-level entry for each row that lacked one.
    EXPECT_EQ(save->data.achievementsClaimedLevels.size(), rows.size());
}

// Every kind of quantity, raised past its first target, shows a reward to collect.
TEST_F(AchievementsScreensTest, EachKindOfProgressIsDetected) {
    PlayerSaveDataToSave& d = save->data;
    d.totalEarningsAllTime = 1e30;
    d.highestEverMainCurrency = 1e30;
    d.trucksCollected = 5000;
    d.disastersCompleted = 500;
    for (int32_t p = 1; p <= 14; ++p) {
        ProjectSaveData& project = save->GetProject(p);
        project.PurchaseProject();
        project.wasCompleted = true;
        project.timesReset = 4;
        for (PhaseSaveData& phase : project.phases) {
            phase.level = 2000;
            phase.helperLevel = 10;
        }
    }
    SceneObject* overlay = Open();
    std::set<AchievementConditionType> detected;
    for (const Achievement* row : overlay->ComponentsBelow<Achievement>(true)) {
        SCOPED_TRACE(row->text_Description->text());
        // The quantities are high enough to reach the last target, so with no level claimed the
        // whole ladder's reward is waiting.
        EXPECT_EQ(row->currentLevel, row->data->LevelCount());
        EXPECT_EQ(row->unclaimedReward, row->data->UnclaimedReward(row->data->LevelCount(), 0));
        EXPECT_TRUE(row->button_Collect->object().activeInHierarchy());
        EXPECT_TRUE(row->exclamationMark->activeInHierarchy());
        detected.insert(row->data->conditionType);
    }
    // A set keeps repeated kinds from counting twice, so the sizes agree only if the data files
    // use every condition type at least once.
    EXPECT_EQ(detected.size(), static_cast<size_t>(kAchievementConditionTypeCount));
}

TEST_F(AchievementsScreensTest, TheScreenIsBuiltAfreshAndClosesWithEscape) {
    SceneObject* first = Open();
    // The reference turns null when the object is destroyed, where the plain pointer would be left
    // dangling.
    auto alive = MakeRef(first);
    UiSystem ui(*world);  // routes the back action to the topmost overlay
    world->input().QueueKey(Key::Escape);
    // 60 frames of 1/60 second give the overlay one second to close.
    for (int i = 0; i < 60; ++i) {
        world->Tick(kFrame);
    }
    EXPECT_EQ(alive.Get(), nullptr);

    // One truck must make exactly one reward wait, which relies on the shipped ladder having a
    // single row whose first target this reaches.
    save->data.trucksCollected = 1;
    SceneObject* second = Open();
    const auto rows = second->ComponentsBelow<Achievement>(true);
    ASSERT_FALSE(rows.empty());
    int waiting = 0;
    for (const Achievement* row : rows) {
        waiting += row->unclaimedReward > 0 ? 1 : 0;
    }
    EXPECT_EQ(waiting, 1) << "the truck tapped since the screen was last open";
}

}  // namespace
}  // namespace orvane
