/*
 * Checks what a prestige reset clears, carries over, saves and uploads, and when it is refused.
 * Each test starts from two played projects that are both ready, with a fake backend recording the
 * uploads and a temporary folder taking the save files. Some tests call SetUp again for each case,
 * so it rebuilds the save and the backend from nothing. Sent answers the open uploads first, and
 * is therefore called after the reset.
 */
#include "game/screens/prestige/PrestigeReset.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFileWriter.h"
#include "game/state/SaveJson.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

// A fixed clock for the save, counted in ticks of which ten million make a second, so results do
// not depend on when the tests run.
const DateTime kNow = DateTime::FromTicks(DateTime::kUnixEpochTicks + 1'798'020'000LL * 10'000'000);

struct PrestigeResetTest : ::testing::Test {
    backend::testing::FakeBackendClient backend;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame([] { return kNow; });

    void SetUp() override {
        save = PlayerSaveData::NewGame([] { return kNow; });
        save->SetPersistentDataPath(Folder());
        // Drops the requests recorded by an earlier case, which would otherwise show up in the
        // next one's uploads.
        backend = {};
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        save->data.versionNumber = Globals::versionNumber;
        save->hasLoadedOnce = true;
        // Two played projects: 1 on screen, 2 behind; both well past their first threshold.
        for (int32_t n = 1; n <= 2; ++n) {
            ProjectSaveData& p = save->GetProject(n);
            p.isPurchased = true;
            p.isGlobal = true;
            p.isCompleted = true;
            p.pendingWelcomeBackCurrency = n == 2 ? 7 : 0;
            p.GetPhaseSaveData(4).level = 80;
            p.GetPhaseSaveData(4).helperLevel = 3;
            p.GetPhaseSaveData(4).bonusesPurchased[1] = true;
            p.GetPhaseSaveData(4).helperAbility_TimeRemaining = 12;
            p.StillActive();
        }
        // Both lists hold a project's entry at its number minus 1. For project 1 the balance
        // differs from the earnings since the reset, so mixing up the two would show.
        save->data.currencyTotals = {5e11, 3e13};
        save->data.totalsEarnedThisPrestige = {2e11, 3e13};
        save->data.trucksCollected = 9;
    }
    void TearDown() override {
        // Pending writes are finished first, so that none reaches the folder once it is removed.
        SaveFileWriter::Shared().Flush();
        PlayfabUtils::ResetForTests();
        // With an error code remove_all reports a failed removal instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& Folder() {
        if (folder_.empty()) {
            // A writable array, because mkdtemp puts the final name in place of the X characters.
            char pattern[] = "/tmp/orvane-prestige-XXXXXX";
            folder_ = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        }
        return folder_;
    }
    std::string folder_;
    // Every key the resets' saves sent, with the text it carried last.
    std::map<std::string, std::string> Sent() {
        std::map<std::string, std::string> sent;
        // Loops until no call is open, which also covers calls that an answer gives rise to.
        while (!backend.update.calls.empty()) {
            backend.update.Succeed({});
        }
        for (const auto& request : backend.update.requests) {
            for (const auto& [key, text] : *request.Data) {
                sent[key] = text.value_or("");
            }
        }
        return sent;
    }
};

TEST_F(PrestigeResetTest, ClearsTheProjectCarriesItsStarAndLeavesTheRest) {
    for (const int32_t n : {1, 2}) {
        SCOPED_TRACE(n);
        // Without a fresh start the second pass would find project 1 already reset.
        SetUp();
        // Swaps the two numbers: 1 gives 2 and 2 gives 1.
        const int32_t other = 3 - n;
        // These values are copied before the reset, which puts a new object in the project's
        // place.
        const JsonDateTime lastActive = *save->GetProject(n).StoredLastActiveTime();
        const std::string otherText = ProjectToJson(save->GetProject(other));
        const double balance = save->data.currencyTotals[static_cast<size_t>(n - 1)];
        ASSERT_TRUE(ResetProjectForPrestige(*save, n));

        const ProjectSaveData& p = save->GetProject(n);
        EXPECT_EQ(p.timesReset, 1);
        EXPECT_TRUE(p.isPurchased);
        EXPECT_FALSE(p.isCompleted);
        EXPECT_TRUE(p.wasCompleted) << "a completed project keeps its star";
        EXPECT_FALSE(p.isGlobal);
        EXPECT_EQ(p.pendingWelcomeBackCurrency, 0);
        // Phase 1 begins again at level 1, not at 0 like phase 4.
        EXPECT_EQ(p.GetPhaseSaveData(1).level, 1);
        EXPECT_EQ(p.GetPhaseSaveData(4).level, 0);
        EXPECT_EQ(p.GetPhaseSaveData(4).helperLevel, 0);
        EXPECT_FALSE(p.GetPhaseSaveData(4).bonusesPurchased[1]);
        EXPECT_EQ(p.GetPhaseSaveData(4).helperAbility_TimeRemaining, 0);
        EXPECT_EQ(p.projectNumber(), n);
        EXPECT_EQ(save->data.totalsEarnedThisPrestige[static_cast<size_t>(n - 1)], 0);
        EXPECT_EQ(save->data.currencyTotals[static_cast<size_t>(n - 1)], balance);
        EXPECT_EQ(*p.StoredLastActiveTime(), lastActive);
        // Both still count: the reset project by wasCompleted, the other by isCompleted.
        EXPECT_EQ(save->projectsCompleted(), 2);
        EXPECT_EQ(ProjectToJson(save->GetProject(other)), otherText);
        EXPECT_EQ(save->data.trucksCollected, 9);
        EXPECT_EQ(save->data.currentProject, n) << "the reset project is the one shown next";
        // The earnings are back at 0, so a second reset cannot follow at once.
        EXPECT_FALSE(p.ReadyToPrestige());

        // The save ran while project 1 was current, and the reset project's text went too.
        const auto sent = Sent();
        ASSERT_TRUE(sent.contains("project" + std::to_string(n)));
        EXPECT_EQ(sent.at("project" + std::to_string(n)), ProjectToJson(p));
        EXPECT_TRUE(sent.contains("globalData"));
        // Project 1 is current during the save, so its text goes in both passes. Project 2 goes
        // only when it is the one reset, because the reset marks it for upload.
        EXPECT_TRUE(sent.contains("project1"));
        EXPECT_EQ(sent.contains("project2"), n == 2);
        EXPECT_TRUE(save->ProjectsWaitingForUpload().empty());
    }
}

TEST_F(PrestigeResetTest, AProjectThatIsNotReadyIsLeftAsItIs) {
    const struct {
        const char* name;
        void (*prepare)(PlayerSaveData&);
    } cases[] = {
        {"not earned enough", [](PlayerSaveData& s) { s.data.totalsEarnedThisPrestige[0] = 1e11; }},
        {"reset four times", [](PlayerSaveData& s) { s.GetProject(1).timesReset = 4; }},
        {"not purchased", [](PlayerSaveData& s) { s.GetProject(1).isPurchased = false; }},
        {"no earnings entry", [](PlayerSaveData& s) { s.data.totalsEarnedThisPrestige.clear(); }},
    };
    // Each case spoils one condition of a project that is otherwise ready, so the refusal can be
    // put down to that condition.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(*save);
        const std::string before = ProjectToJson(save->GetProject(1));
        EXPECT_FALSE(ResetProjectForPrestige(*save, 1));
        EXPECT_EQ(ProjectToJson(save->GetProject(1)), before);
        // A refusal returns before saving, so nothing may be sent.
        EXPECT_TRUE(backend.update.requests.empty());
    }
    // Number 0 is refused before any project is looked up.
    EXPECT_FALSE(ResetProjectForPrestige(*save, 0));
}

TEST_F(PrestigeResetTest, ThresholdOfTheFirstProjectAndTheFifthLevelIsTheLast) {
    // (3.2^2 + 1) x 10^10, a little above 1.124 x 10^11 since 3.2 is taken in single precision.
    save->data.totalsEarnedThisPrestige[0] = 1.1239e11;
    EXPECT_FALSE(save->GetProject(1).ReadyToPrestige());
    // Together with the value above, this encloses the threshold closely: 1.1239e11 falls short
    // and 1.12401e11 is enough.
    save->data.totalsEarnedThisPrestige[0] = 1.12401e11;
    EXPECT_TRUE(save->GetProject(1).ReadyToPrestige());
    for (int32_t reset = 1; reset <= 4; ++reset) {
        // Set again in each pass, because every reset puts the total back to 0.
        save->data.totalsEarnedThisPrestige[0] = 1e30;
        EXPECT_TRUE(ResetProjectForPrestige(*save, 1)) << reset;
        EXPECT_EQ(save->GetProject(1).timesReset, reset);
    }
    // With earnings far beyond any need here, the refusal must come from the four resets already
    // done.
    save->data.totalsEarnedThisPrestige[0] = 1e30;
    EXPECT_FALSE(ResetProjectForPrestige(*save, 1));
    // Each reset multiplies the output by 2.4, so four give about 33.18.
    EXPECT_FLOAT_EQ(save->GetProject(1).GetCurrentOutputMultiplier(), 2.4f * 2.4f * 2.4f * 2.4f);
}

}  // namespace
}  // namespace orvane
