/*
 * Drives one achievement row through its real screen: opens the overlay on a chosen truck count
 * and claimed level, presses the collect button and answers the fake backend by hand. Control runs
 * from the click to a script request, then on success to a save update and an inventory refresh,
 * or on failure to a restored level and a login prompt. The row reads and writes the fixture's
 * save, so the save must be filled before the screen opens. PlayfabUtils holds static state shared
 * by the tests, so the fixture resets it before and after each one.
 */
#include "game/screens/achievements/Achievement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/context/ContextFixture.h"
#include "game/kit/look/Colours.h"
#include "game/screens/achievements/AchievementIndicator.h"
#include "game/screens/achievements/AchievementsScreens.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A marker the tests find: what the rows create when a claim needs the login prompt.
class PromptMarker : public Component {
    ORVANE_COMPONENT(PromptMarker, Component)
};

// The achievements screen as the game builds it, over a ladder of the test's own
// (trucks: 10, 100, 1000 paying 3, 5, 8 gems) and a backend that answers when told.
class AchievementTest : public ::testing::Test {
protected:
    // The data folder carries the running test's name, which keeps the saves of different tests
    // apart. The context is built here rather than in a member initialiser because it needs the
    // world, which is declared after it.
    AchievementTest() {
        AchievementData trucks;
        trucks.conditionType = AchievementConditionType::TotalTrucksCollected;
        trucks.icon = "emoji:T";
        trucks.levels = {{10, 3}, {100, 5}, {1000, 8}};
        balance.achievementsData.achievements = {trucks};
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("orvane-achievements-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dataDir);
        save->SetPersistentDataPath(dataDir.string());
        save->hasLoadedOnce = true;
        context = std::make_unique<TestContext>(*world, balance, *save);
    }
    ~AchievementTest() override {
        // The world goes first, so the row components are destroyed while the context, save and
        // balance they refer to still exist. The static client state is reset next, before the
        // backend member it was pointed at goes away.
        world.reset();
        PlayfabUtils::ResetForTests();
        SaveFileWriter::Shared().Flush();  // the claim's save, before its folder goes
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Opens the screen on `trucks` trucks tapped and `claimed` stored claimed levels.
    Achievement& Open(int32_t trucks, std::vector<int32_t> claimed) {
        save->data.trucksCollected = trucks;
        save->data.achievementsClaimedLevels = std::move(claimed);
        ObjectTemplate prompt("LoginPrompt",
                              [](SceneObject& root) { root.AddComponent<PromptMarker>(); });
        overlay = world->CreateFromTemplate(AchievementsOverlayTemplate(*context, prompt));
        world->Tick(kFrame);
        Achievement* row = overlay->FindComponentBelow<Achievement>(true);
        EXPECT_NE(row, nullptr);
        return *row;
    }

    // Asks for activity in the hierarchy, so a part under a hidden parent counts as hidden too,
    // and an empty reference counts as not shown.
    static bool Shown(const Ref<SceneObject>& part) {
        return part.Get() != nullptr && part->activeInHierarchy();
    }
    static bool Shown(const Ref<Button>& part) {
        return part.Get() != nullptr && part->object().activeInHierarchy();
    }
    // Looks at the world's root objects and not below them, because a prompt opens as a root of
    // its own beside the overlay.
    int PromptsShown() const {
        int count = 0;
        for (size_t i = 0; i < world->rootCount(); ++i) {
            count += world->GetRoot(i)->GetComponent<PromptMarker>() != nullptr ? 1 : 0;
        }
        return count;
    }
    // Tells a reached marker by its exact colour: SetCompleted gives White[1] to a reached level
    // and a translucent silver to the rest. With two of three levels reached the count is 2.
    int MarkersReached(const Achievement& row) const {
        int reached = 0;
        const SceneObject* markers = row.achievementIndicatorContainer.Get();
        for (size_t i = 0; i < markers->childCount(); ++i) {
            const Image* trophy =
                markers->GetChild(i)->GetComponent<AchievementIndicator>()->image_Trophy.Get();
            reached += trophy->color == Colours::colours_White[1] ? 1 : 0;
        }
        return reached;
    }

    static backend::ExecuteCloudScriptResult Answer(const char* json) {
        backend::ExecuteCloudScriptResult result;
        result.FunctionResult = backend::JsonText{json};
        return result;
    }
    static backend::GetUserInventoryResult Balance(int32_t gems) {
        backend::GetUserInventoryResult result;
        result.VirtualCurrency["SC"] = gems;
        return result;
    }

    GameBalance balance;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;
    std::unique_ptr<World> world = std::make_unique<World>();
    backend::testing::FakeBackendClient backend;
    std::filesystem::path dataDir;
    SceneObject* overlay = nullptr;
};

// Each case gives a truck count and a stored claim and lists what the row must show. For 150
// trucks with nothing claimed, the targets 10 and 100 are reached, so the level is 2 and the
// waiting reward is 3 + 5 = 8. The level is the higher of the levels reached and the levels
// claimed, held to the ladder's three: a stored 9 gives 3.
TEST_F(AchievementTest, RowShowsLevelRewardAndGoalForTheStoredClaim) {
    const struct {
        int32_t trucks;
        std::vector<int32_t> claimed;
        int32_t level;
        std::string description;
        std::string reward;
        bool collect;
        bool bar;
        std::string progress;
        bool done;
    } cases[] = {
        // Reached two levels, none paid: both rewards wait, described by the level paid for.
        {150, {}, 2, "Tap on 100 delivery trucks", "+8", true, false, "", false},
        // Exactly on a target reaches it.
        {10, {0}, 1, "Tap on 10 delivery trucks", "+3", true, false, "", false},
        // Paid up: the next goal, its reward and the progress towards it.
        {150, {2}, 2, "Tap on 1000 delivery trucks", "+8", false, true, "150/1000", false},
        {3, {}, 0, "Tap on 10 delivery trucks", "+3", false, true, "3/10", false},
        // A paid level stays reached when the quantity is lower (a save from elsewhere).
        {0, {2}, 2, "Tap on 1000 delivery trucks", "+8", false, true, "0/1000", false},
        // Every level reached and paid.
        {5000, {3}, 3, "Tap on 1000 delivery trucks", "+0", false, false, "", true},
        // A stored claim above the ladder counts as the whole ladder paid; below 0 as none.
        {150, {9}, 3, "Tap on 1000 delivery trucks", "+0", false, false, "", true},
        {150, {-4}, 2, "Tap on 100 delivery trucks", "+8", true, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("trucks " + std::to_string(c.trucks));
        Achievement& row = Open(c.trucks, c.claimed);
        EXPECT_EQ(row.currentLevel, c.level);
        EXPECT_EQ(row.text_Number->text(), "1");
        EXPECT_EQ(row.text_Description->text(), c.description);
        EXPECT_EQ(row.text_Reward->text(), c.reward);
        EXPECT_EQ(Shown(row.button_Collect), c.collect);
        EXPECT_EQ(Shown(row.exclamationMark), c.collect);
        EXPECT_EQ(Shown(row.progressBar), c.bar);
        if (c.bar) {
            EXPECT_EQ(row.text_Progress->text(), c.progress);
        }
        EXPECT_EQ(Shown(row.completed), c.done);
        EXPECT_EQ(Shown(row.rewardObj), !c.done);
        EXPECT_EQ(row.achievementIndicatorContainer->childCount(), 3u);
        EXPECT_EQ(MarkersReached(row), c.level);
        // Reading the row adds the missing entry and leaves stored ones as they were.
        ASSERT_EQ(save->data.achievementsClaimedLevels.size(), 1u);
        // The 9 and -4 cases show that the claim is limited to the ladder on reading, not in the
        // save.
        EXPECT_EQ(save->data.achievementsClaimedLevels[0], c.claimed.empty() ? 0 : c.claimed[0]);
        // Without this the earlier overlay would stay in the world beside the next case's.
        world->Destroy(overlay);
        world->Tick(kFrame);
    }
}

// Follows a successful claim in order: the click records level 2 and sends the request, the
// script's answer triggers the save, and the inventory answer ends the waiting state. The checks
// between the steps pin that order down.
TEST_F(AchievementTest, AClaimPaysThroughTheRewardScriptAndSavesTheClaimedLevel) {
    Achievement& row = Open(150, {});
    row.button_Collect->onClick.Emit();

    // Recorded before the answer; the row waits with no button to press again.
    ASSERT_EQ(backend.script.requests.size(), 1u);
    EXPECT_EQ(backend.script.requests[0].FunctionName, "collectReward");
    ASSERT_TRUE(backend.script.requests[0].FunctionParameter);
    // Levels 1 and 2 are claimed together, so a single request asks for 3 + 5 = 8.
    EXPECT_EQ(backend.script.requests[0].FunctionParameter->text, R"({"amount":8})");
    EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{2});
    EXPECT_TRUE(Shown(row.loading));
    EXPECT_FALSE(Shown(row.button_Collect));

    backend.script.Succeed(Answer("true"));
    EXPECT_EQ(row.unclaimedReward, 0);
    ASSERT_EQ(backend.update.requests.size(), 1u) << "the claim is saved at once";
    const std::optional<std::string>& globalData =
        backend.update.requests[0].Data->at("globalData");
    ASSERT_TRUE(globalData);
    EXPECT_NE(globalData->find(R"("achievementsClaimedLevels":[2])"), std::string::npos);
    EXPECT_EQ(row.text_Description->text(), "Tap on 1000 delivery trucks");
    EXPECT_TRUE(Shown(row.loading)) << "until the new balance has arrived";

    // Starting from -1 tells a signal that never came apart from a rise of 0.
    int32_t rise = -1;
    ScopedConnection burst =
        PlayfabUtils::OnRefreshedInventory.Connect([&](int32_t r) { rise = r; });
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};  // a balance was known
    // The rise is counted from this earlier balance: 48 - 40 = 8, which matches the reward.
    PlayfabUtils::scBefore = 40;
    ASSERT_EQ(backend.inventory.requests.size(), 1u);
    backend.inventory.Succeed(Balance(48));
    EXPECT_EQ(PlayfabUtils::superCurrency, 48);
    EXPECT_EQ(rise, 8);
    EXPECT_FALSE(Shown(row.loading));
    EXPECT_FALSE(Shown(row.button_Collect));
    EXPECT_TRUE(Shown(row.progressBar));
    EXPECT_EQ(PromptsShown(), 0);
}

// Starts with level 1 paid, so the claim is worth level 2's 5 gems and moves the stored level from
// 1 to 2 until the answer. A backend error, false and a number must all put it back to 1: an
// answered call is not enough, its result must be true.
TEST_F(AchievementTest, AFailedGrantRestoresTheClaimedLevelAndShowsTheLoginPrompt) {
    const struct {
        const char* name;
        bool scriptAnswers;
        const char* answer;
    } cases[] = {{"backend error", false, ""},
                 {"script said false", true, "false"},
                 {"script said a number", true, "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Achievement& row = Open(150, {1});
        row.button_Collect->onClick.Emit();
        EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{2});
        if (c.scriptAnswers) {
            backend.script.Succeed(Answer(c.answer));
        } else {
            backend.script.Fail(backend::PlayFabError::Local(
                backend::PlayFabErrorCode::InternalServerError, 500, "Internal", "down"));
        }
        EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{1});
        EXPECT_EQ(row.unclaimedReward, 5) << "the same levels can be claimed later";
        EXPECT_FALSE(Shown(row.loading));
        EXPECT_FALSE(Shown(row.button_Collect));
        // A refused claim changes no balance, so it neither asks for the inventory nor sends a
        // save.
        EXPECT_TRUE(backend.inventory.requests.empty());
        EXPECT_TRUE(backend.update.requests.empty());
        world->Tick(kFrame);
        EXPECT_EQ(PromptsShown(), 1);
        world->Destroy(overlay);
        // The prompt is a root of its own and survives the overlay; left in place, it would make
        // the next case count 2 prompts instead of 1.
        for (size_t i = 0; i < world->rootCount(); ++i) {
            if (world->GetRoot(i)->GetComponent<PromptMarker>() != nullptr) {
                world->Destroy(world->GetRoot(i));
            }
        }
        world->Tick(kFrame);
    }
}

// The login check comes before the claim is recorded: no request leaves, and the row keeps its
// button and its 8 gems for a later try. The stored 0 is the entry that opening the screen added.
TEST_F(AchievementTest, WithoutALoginTheClaimShowsThePromptAndChangesNothing) {
    backend.loggedIn = false;
    Achievement& row = Open(150, {});
    row.button_Collect->onClick.Emit();
    world->Tick(kFrame);
    EXPECT_EQ(PromptsShown(), 1);
    EXPECT_TRUE(backend.script.requests.empty());
    EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{0});
    EXPECT_TRUE(Shown(row.button_Collect));
    EXPECT_EQ(row.unclaimedReward, 8);
}

// Closing the screen does not abandon a claim: its answer still settles the player state.
TEST_F(AchievementTest, AnAnswerAfterTheScreenClosedStillSettlesTheClaim) {
    // The row is gone before the backend fails the request, so putting the level back to 0 cannot
    // depend on the row still being alive.
    Open(150, {}).button_Collect->onClick.Emit();
    world->Destroy(overlay);
    world->Tick(kFrame);
    backend.script.Fail(backend::PlayFabError::Local(backend::PlayFabErrorCode::InternalServerError,
                                                     500, "Internal", "down"));
    EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{0});

    // The same with a grant: opening clears the stored claim again, and with the row gone the
    // success still sends the save and refreshes the balance.
    Open(150, {}).button_Collect->onClick.Emit();
    world->Destroy(overlay);
    world->Tick(kFrame);
    backend.script.Succeed(Answer("true"));
    EXPECT_EQ(save->data.achievementsClaimedLevels, std::vector<int32_t>{2});
    EXPECT_EQ(backend.update.requests.size(), 1u);
    backend.inventory.Succeed(Balance(8));
    EXPECT_EQ(PlayfabUtils::superCurrency, 8);

    // Built again, the row shows the claim as paid.
    Achievement& again = Open(150, {2});
    EXPECT_FALSE(Shown(again.button_Collect));
    EXPECT_EQ(again.text_Progress->text(), "150/1000");
}

}  // namespace
}  // namespace orvane
