/*
 * Checks how a saved game is loaded, merged and written back, using a temporary folder as storage
 * and a fake backend that the test answers by hand. A load reads the local file first; when logged
 * in it then waits for the backend's answer, and that answer settles which copy wins and lets the
 * scene load. The fixture records log lines, overlay texts and scene names, and the tests read the
 * outcome from these, the record and the disk. File writes go through a shared writer, so a test
 * flushes it before it looks for a finished write. The session tests at the end keep what is
 * uploaded and feed it to later starts, to show that offline progress reaches the backend.
 */
#include "game/state/PlayerSaveDataPersistence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "game/state/SaveJson.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

using namespace backend;
namespace fs = std::filesystem;

// 2026-12-23 10:00:00 UTC.
const DateTime kTen = DateTime::FromTicks(DateTime::kUnixEpochTicks + 1'798'020'000LL * 10'000'000);

using backend::testing::FakeBackendClient;

// A played game to save: `projectCount` purchased projects, each marked by `mark` in
// timesReset and trucksCollected, all last active at `lastActive`.
std::unique_ptr<PlayerSaveData> PlayedGame(int32_t projectCount, int32_t mark,
                                           DateTime lastActive) {
    // The clock is captured by value and never moves, so each StillActive below stamps exactly
    // `lastActive`.
    auto save = PlayerSaveData::NewGame([lastActive] { return lastActive; });
    save->data.versionNumber = Globals::versionNumber;
    save->data.trucksCollected = mark;
    for (int32_t n = 1; n <= projectCount; ++n) {
        // GetProject adds the record when it is not there yet, so counting up from 1 leaves the
        // list with `projectCount` entries in number order.
        ProjectSaveData& project = save->GetProject(n);
        project.isPurchased = true;
        project.timesReset = mark;
        // Mark and project number are both readable from the level: mark 4 and project 3 give 43.
        project.GetPhaseSaveData(2).level = 10 * mark + n;
        project.StillActive();
    }
    return save;
}

// Builds the backend's answer for `save`: the global part plus one key for each listed project.
// Leaving a number out of the list makes a gap in the keys, while the global part still describes
// the whole game.
GetUserDataResult OnlineCopy(const PlayerSaveData& save, std::vector<int32_t> projectNumbers) {
    GetUserDataResult result;
    result.Data["globalData"].Value = GlobalDataToJson(save.data);
    for (int32_t n : projectNumbers) {
        // Project n sits in slot n - 1. Nothing checks the range here, so the listed numbers must
        // be projects that `save` really has.
        result.Data["project" + std::to_string(n)].Value =
            ProjectToJson((*save.projects)[static_cast<size_t>(n - 1)]);
    }
    return result;
}

// The code varies, but the HTTP status and texts are fixed, so tests can expect the line "Service
// Unavailable || 503".
PlayFabError Failure(PlayFabErrorCode code) {
    return PlayFabError::Local(code, 503, "Service Unavailable", "try later");
}

// Gives each test a wired record in `save`, a folder of its own and a fake backend. The player
// starts logged out; a test that wants the backend calls LogIn before it loads or saves.
class PersistenceTest : public ::testing::Test {
protected:
    // Also runs from Restart on the same fixture object, so what a former case left in the members
    // has to be cleared by hand. `now` is not put back.
    void SetUp() override {
        logs.clear();
        errorLogs.clear();
        overlay.clear();
        scenes.clear();
        backend = FakeBackendClient();
        PlayfabUtils::ResetForTests();
        // SetSink hands back the sink that was active before. It is kept in `logsSink_`, so lines
        // are still passed on to it and TearDown can put it back.
        logsSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            logs.emplace_back(line);
            if (level == LogLevel::Error) {
                errorLogs.emplace_back(line);
            }
            if (logsSink_) {
                logsSink_(level, line);
            }
        });
        // This counter is static, so without the reset a value set by one test would reach the
        // next.
        PlayerSaveData::timeSinceLastSave = 0;
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/orvane-persist-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        // The clock reads the member `now` at each call, so a test that moves `now` moves the
        // record's time too.
        save = PlayerSaveData::NewGame([this] { return now; });
        Wire(*save);
        // Drops the lines logged while the record was built. The first test relies on this when it
        // expects logs.front() to be the first line of the load.
        logs.clear();
        errorLogs.clear();
    }
    void TearDown() override {
        // Writes still under way belong to this test, not the next.
        SaveFileWriter::Shared().Flush();
        // The installed sink captures this fixture and must be replaced before the fixture goes
        // away.
        Log::SetSink(std::move(logsSink_));
        PlayfabUtils::ResetForTests();
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Each case of a table starts from a fresh fixture.
    void Restart() {
        // TearDown has to come first: it flushes writes into the old folder and restores the old
        // sink before SetUp installs a new one. Pointers to the old `save` are invalid afterwards.
        TearDown();
        SetUp();
    }
    // Points a record at this test's folder and at the recorders for overlay and scene. Records
    // made with PlayedGame or NewGame need this before they save or load themselves; those that
    // only go through WriteLocal or OnlineCopy do not.
    void Wire(PlayerSaveData& record) {
        record.SetPersistentDataPath(folder);
        record.SetShowLoading([this](const std::string& text) { overlay.push_back(text); });
        record.SetLoadScene([this](const std::string& scene) { scenes.push_back(scene); });
    }
    // Registers the address of the `backend` member. A backend failure drops the login, so a test
    // that goes on online after one calls this again.
    void LogIn() { PlayfabUtils::SetClient(&backend); }
    std::string FilePath() const { return folder + "/saveData.gd"; }
    // Puts the file in place directly, without SaveUserData, so neither its refusals nor the
    // background writer play a part and the bytes are there on return.
    void WriteLocal(const PlayerSaveData& record) {
        const auto bytes = WriteSaveFile(record);
        WriteBytes(bytes);
    }
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete when the next line runs.
    void WriteBytes(const std::vector<uint8_t>& bytes) {
        std::ofstream(FilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A file that is missing or cannot be opened gives an empty vector, so a test comparing
    // against a former state should first make sure that state was not empty.
    std::vector<uint8_t> FileBytes() const {
        std::ifstream in(FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool Logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    bool LoggedError(const std::string& line) const {
        return std::find(errorLogs.begin(), errorLogs.end(), line) != errorLogs.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), line));
    }
    // The shape a record must have after any load: at least one last-active time for each project,
    // slot i holding project i + 1, and 15 phases in each project. The ASSERT leaves only this
    // helper, not the calling test.
    void ExpectInvariants() const {
        ASSERT_TRUE(save->projects);
        EXPECT_GE(save->data.lastActiveTimes.size(), save->projects->size());
        for (size_t i = 0; i < save->projects->size(); ++i) {
            EXPECT_EQ((*save->projects)[i].projectNumber(), static_cast<int32_t>(i + 1));
            EXPECT_EQ((*save->projects)[i].phases.size(), 15u);
        }
    }
    // Reads the mark through GetProject, which creates a missing project with mark 0. Where the
    // number of projects matters, check the size before calling this.
    int32_t MarkOf(int32_t projectNumber) { return save->GetProject(projectNumber).timesReset; }

    // One hour after kTen, so games last played around kTen lie in the past for the record's
    // clock.
    DateTime now = kTen.AddSeconds(3600);
    std::string folder;
    std::unique_ptr<PlayerSaveData> save;
    FakeBackendClient backend;
    std::vector<std::string> logs;
    // The failures of saving and loading are error lines, so that a run can be failed on them.
    std::vector<std::string> errorLogs;
    // The sink that was active before SetUp, not the one that fills `logs`.
    Log::Sink logsSink_;
    std::vector<std::string> overlay;
    std::vector<std::string> scenes;
};

// Offline there is no answer to wait for, so the whole load, scene change included, is over when
// LoadUserData returns. With no file the local read is skipped and not logged as an error.
TEST_F(PersistenceTest, OfflineLoadWithoutFileStartsNewGameAtCurrentVersion) {
    EXPECT_EQ(save->FilePath(), folder + "/saveData.gd");
    save->LoadUserData();
    EXPECT_EQ(logs.front(), "Loading user data");
    EXPECT_EQ(overlay, std::vector<std::string>{"Loading Data..."});
    EXPECT_FALSE(Logged("Loading local save"));
    EXPECT_TRUE(Logged("Replaced data"));
    EXPECT_EQ(save->data.versionNumber, 1);
    // A new game has no wipe date. A wiped one carries the time of the wipe, as OldVersionIsWiped
    // checks.
    EXPECT_EQ(save->data.lastPrestigeDate.value, 0);
    EXPECT_TRUE(save->hasLoadedOnce);
    EXPECT_EQ(scenes, std::vector<std::string>{"MainGame"});
    // Project 1 comes back, purchased and global, on first use.
    EXPECT_TRUE(save->GetProject(1).isPurchased);
    EXPECT_TRUE(save->GetProject(1).isGlobal);
}

TEST_F(PersistenceTest, SavedStateComesBackFromTheLocalFile) {
    auto played = PlayedGame(3, 4, kTen);
    Wire(*played);
    // SaveUserData refuses to write for a record that has never been loaded, so a hand-made game
    // has to claim that it was.
    played->hasLoadedOnce = true;
    played->data.currentProject = 2;
    played->SaveUserData();
    // The write happens in the shared writer. Before the flush, neither "Saved locally" nor the
    // disappearance of the .tmp file could be relied on.
    SaveFileWriter::Shared().Flush();
    EXPECT_TRUE(Logged("Save data"));
    EXPECT_TRUE(Logged("Saved locally"));
    EXPECT_FALSE(fs::exists(FilePath() + ".tmp"));

    save->LoadUserData();
    EXPECT_TRUE(Logged("Loading local save"));
    EXPECT_TRUE(errorLogs.empty()) << errorLogs.front();
    EXPECT_FALSE(Logged("ERROR LOADING LOCAL DATA"));
    ASSERT_EQ(save->projects->size(), 3u);
    EXPECT_EQ(save->data.currentProject, 2);
    EXPECT_EQ(save->data.lastActiveTimes, played->data.lastActiveTimes);
    // 10 * 4 + 3, as PlayedGame set it for project 3 with mark 4.
    EXPECT_EQ(save->GetProject(3).GetPhaseSaveData(2).level, 43);
    ExpectInvariants();
    // The records are this record's own: their times are read from it.
    EXPECT_EQ(save->GetProject(3).lastActiveTime(), kTen);
}

// The copies carry different marks, 1 for local and 2 for online, so the mark found after the load
// names the winner. Only a strictly newer local copy beats the online one.
TEST_F(PersistenceTest, MostRecentCopyWinsAndTiesGoOnline) {
    const struct {
        const char* name;
        // The last case is 1 day plus 3723.5 seconds, which is 1 hour, 2 minutes and 3.5 seconds,
        // hence "1.01:02:03.5000000".
        double onlineOffsetSeconds;  // online last-active time relative to local
        bool onlineWins;
        const char* localNewerBy;
    } cases[] = {
        {"local a minute newer", -60, false, "00:01:00"},
        {"equal", 0, true, nullptr},
        {"online newer", 5, true, nullptr},
        {"local a day and a bit newer", -(86'400 + 3'723.5), false, "1.01:02:03.5000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn();
        auto local = PlayedGame(2, 1, kTen);
        WriteLocal(*local);
        const DateTime onlineTime = kTen.AddSeconds(c.onlineOffsetSeconds);
        auto online = PlayedGame(2, 2, onlineTime);
        save->LoadUserData();
        EXPECT_TRUE(Logged("Loading from PlayFab"));
        // While logged in, the load must not enter the game until the backend has answered.
        EXPECT_TRUE(scenes.empty());
        backend.userData.Succeed(OnlineCopy(*online, {1, 2}));
        EXPECT_TRUE(Logged("Successfully loaded player data"));
        EXPECT_TRUE(Logged("Most recent: " + FormatDateTime(onlineTime)));
        EXPECT_TRUE(Logged("Most recent local: 12/23/2026 10:00:00"));
        const int32_t mark = c.onlineWins ? 2 : 1;
        EXPECT_EQ(save->data.trucksCollected, mark);
        EXPECT_EQ(MarkOf(1), mark);
        EXPECT_EQ(MarkOf(2), mark);
        EXPECT_EQ(Logged("Online save is more recent"), c.onlineWins);
        if (c.localNewerBy != nullptr) {
            EXPECT_TRUE(Logged(std::string("Local save is more recent ") + c.localNewerBy));
        }
        EXPECT_EQ(scenes.size(), 1u);
        ExpectInvariants();
    }
}

// The keys project1 and project3 are present but project2 is not. Reading stops at the gap, so
// project 3 keeps its local record although an online text for it exists.
TEST_F(PersistenceTest, OnlineProjectsAreReadUpToTheFirstMissingKey) {
    LogIn();
    WriteLocal(*PlayedGame(3, 1, kTen));
    auto online = PlayedGame(3, 2, kTen.AddSeconds(60));
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1, 3}));
    EXPECT_EQ(save->data.trucksCollected, 2);
    EXPECT_EQ(MarkOf(1), 2);
    EXPECT_EQ(MarkOf(2), 1);
    EXPECT_EQ(MarkOf(3), 1);
    ExpectInvariants();
}

// The local copy is older, so the online global part wins; the projects are then judged one at a
// time. Projects 1 and 3 were active at +60 s, after the wipe at +30 s, and are taken. Project 2
// was active at +0 s, so its online record is refused and the local one stays.
TEST_F(PersistenceTest, OnlineProjectOlderThanTheLastWipeIsRejected) {
    LogIn();
    WriteLocal(*PlayedGame(3, 1, kTen));
    auto online = PlayedGame(3, 2, kTen.AddSeconds(60));
    // Project 2 was last active before the online copy's wipe.
    online->data.lastPrestigeDate = JsonDateTime::From(kTen.AddSeconds(30));
    // Index 1 belongs to project 2.
    online->data.lastActiveTimes[1] = JsonDateTime::From(kTen);
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1, 2, 3}));
    EXPECT_TRUE(Logged("Prestige date is more recent than last save for project 2"));
    // Once exactly: the refused record must not be run through the guard a second time later in
    // the load.
    EXPECT_EQ(Count("Prestige date is more recent than last save for project 2"), 1);
    EXPECT_EQ(MarkOf(1), 2);
    EXPECT_EQ(MarkOf(2), 1);
    EXPECT_EQ(MarkOf(3), 2);
    ExpectInvariants();
}

// The winning online global part comes from a game with one project, while four exist locally. The
// list of times must be stretched to four, with 0 for the projects it knows nothing of, or a later
// lookup by project would run past its end.
TEST_F(PersistenceTest, ShorterOnlineTimesStillCoverEveryProject) {
    LogIn();
    WriteLocal(*PlayedGame(4, 1, kTen));
    auto online = PlayedGame(1, 2, kTen.AddSeconds(60));
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    ASSERT_EQ(save->projects->size(), 4u);
    ASSERT_EQ(save->data.lastActiveTimes.size(), 4u);
    EXPECT_EQ(save->data.lastActiveTimes[3].value, 0);
    EXPECT_EQ(MarkOf(4), 1);
    ExpectInvariants();
}

// In the online text a disaster with seed 0 stands for no disaster, so it must come back as an
// empty optional and not as a disaster that is running.
TEST_F(PersistenceTest, OnlineDisasterWithSeedZeroIsNone) {
    const struct {
        int32_t seed;
        bool present;
    } cases[] = {{0, false}, {77, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        Restart();
        LogIn();
        auto online = PlayedGame(1, 2, kTen);
        online->data.activeDisaster = DisasterSaveData(c.seed, 12.5f);
        save->LoadUserData();
        backend.userData.Succeed(OnlineCopy(*online, {1}));
        EXPECT_EQ(save->data.activeDisaster.has_value(), c.present);
        if (c.present) {
            EXPECT_EQ(save->data.activeDisaster->seed, c.seed);
            // 12.5 is exact in binary, so the float can be compared with == after its trip through
            // text.
            EXPECT_EQ(save->data.activeDisaster->timeRemaining, 12.5f);
        }
    }
}

// A save from before the current version is replaced by an empty game dated with the time of the
// wipe. That date lets the wipe guard turn away older online projects afterwards.
TEST_F(PersistenceTest, OldVersionIsWiped) {
    auto old = PlayedGame(3, 1, kTen);
    old->data.versionNumber = 0;
    WriteLocal(*old);
    save->LoadUserData();
    EXPECT_EQ(save->data.versionNumber, 1);
    EXPECT_EQ(save->data.lastPrestigeDate, JsonDateTime::From(now));
    EXPECT_EQ(save->data.trucksCollected, 0);
    ASSERT_TRUE(save->projects);
    // The list exists but is empty; project 1 is made on first use by GetProject.
    EXPECT_TRUE(save->projects->empty());
    // The wipe brings the after-load step round a second time, yet the scene must still be loaded
    // only once.
    EXPECT_EQ(Count("After loaded"), 2);
    EXPECT_EQ(scenes.size(), 1u);
    EXPECT_TRUE(save->hasLoadedOnce);
}

// Calls ReplaceData directly with a project that was never active and a wipe date of kTen. The
// guard refuses the record, but slot 1 must not stay a blank, unpurchased project, or the player
// would have nothing to play.
TEST_F(PersistenceTest, RejectedFirstSlotIsStillThePlayableFirstProject) {
    PlayerSaveDataToSave wiped;
    wiped.versionNumber = 1;
    wiped.lastPrestigeDate = JsonDateTime::From(kTen);
    std::deque<ProjectSaveData> stale(1);
    stale[0].timesReset = 3;
    save->ReplaceData(wiped, stale);
    EXPECT_TRUE(Logged("Prestige date is more recent than last save for project 1"));
    ASSERT_EQ(save->projects->size(), 1u);
    // 0 and not 3: the stale record was not taken over.
    EXPECT_EQ(MarkOf(1), 0);
    EXPECT_TRUE(save->GetProject(1).isPurchased);
    EXPECT_TRUE(save->GetProject(1).isGlobal);
    ExpectInvariants();
}

// The claim follows the load without a further call. A grant clears the debt and saves the result
// both locally and online; a refusal keeps all 12 owed and saves nothing.
TEST_F(PersistenceTest, UnclaimedGemsAreClaimedAfterTheLoad) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        Restart();
        LogIn();
        auto online = PlayedGame(1, 2, kTen);
        online->data.unclaimedGems = 12;
        save->LoadUserData();
        backend.userData.Succeed(OnlineCopy(*online, {1}));
        // Asserted before requests[0] is read, since an index past the end would be undefined
        // behaviour.
        ASSERT_EQ(backend.script.requests.size(), 1u);
        EXPECT_EQ(backend.script.requests[0].FunctionName, "collectReward");
        ASSERT_TRUE(backend.script.requests[0].FunctionParameter);
        EXPECT_EQ(backend.script.requests[0].FunctionParameter->text, R"({"amount":12})");
        if (granted) {
            ExecuteCloudScriptResult answer;
            answer.FunctionResult = JsonText{"true"};
            backend.script.Succeed(answer);
        } else {
            backend.script.Fail(Failure(PlayFabErrorCode::InternalServerError));
        }
        EXPECT_EQ(save->data.unclaimedGems, granted ? 0 : 12);
        EXPECT_EQ(backend.update.requests.size(), granted ? 1u : 0u);
        // Flushed for the refused case as well, so that a write still in the queue could not slip
        // past the check that there is no file.
        SaveFileWriter::Shared().Flush();
        EXPECT_EQ(fs::exists(FilePath()), granted);
    }
}

// A grant must take off the amount that was asked for, not set the debt to zero: 12 are requested,
// 5 are added meanwhile to make 17, and the answer leaves 17 - 12 = 5. Zeroing would lose the 5.
TEST_F(PersistenceTest, GemsOwedDuringAGrantStayOwedAndAreNotClaimedTwice) {
    LogIn();
    auto online = PlayedGame(1, 2, kTen);
    online->data.unclaimedGems = 12;
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    // A second load finishing while the grant is outstanding asks for nothing more.
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    EXPECT_EQ(backend.script.requests.size(), 1u);
    // A failed donation grant adds 5 meanwhile.
    save->data.unclaimedGems += 5;
    ExecuteCloudScriptResult answer;
    answer.FunctionResult = JsonText{"true"};
    backend.script.Succeed(answer);
    EXPECT_EQ(save->data.unclaimedGems, 5);
    // The rest is asked for next, once: a load meanwhile asks for nothing more.
    save->AfterLoaded();
    ASSERT_EQ(backend.script.requests.size(), 2u);
    EXPECT_EQ(backend.script.requests[1].FunctionParameter->text, R"({"amount":5})");
}

// One request asks for at most 10000, so 25000 goes out as 10000, 10000 and 5000. Each part is
// sent only after the former one was granted, and the debt shrinks part by part.
TEST_F(PersistenceTest, OwedGemsAboveTheBackendsLimitArePaidInSeveralGrants) {
    LogIn();
    auto online = PlayedGame(1, 2, kTen);
    online->data.unclaimedGems = 25000;
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    ExecuteCloudScriptResult answer;
    answer.FunctionResult = JsonText{"true"};
    for (const char* amount :
         {R"({"amount":10000})", R"({"amount":10000})", R"({"amount":5000})"}) {
        // `calls` holds what is still unanswered, `requests` everything sent so far. An empty
        // `calls` here would mean that the last grant did not set off the next part.
        ASSERT_FALSE(backend.script.calls.empty());
        EXPECT_EQ(backend.script.requests.back().FunctionParameter->text, amount);
        backend.script.Succeed(answer);
    }
    EXPECT_EQ(backend.script.requests.size(), 3u);
    EXPECT_EQ(save->data.unclaimedGems, 0);
    // A refused part leaves the rest owed for the next load.
    online->data.unclaimedGems = 15000;
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    // Of 15000 the first 10000 are granted and the remaining 5000 refused, so 5000 stay owed.
    backend.script.Succeed(answer);
    backend.script.Fail(Failure(PlayFabErrorCode::InternalServerError));
    EXPECT_EQ(save->data.unclaimedGems, 5000);
}

// With no login there is nobody to ask, so the debt has to survive the load unchanged and no
// request may go out.
TEST_F(PersistenceTest, UnclaimedGemsStayOwedOffline) {
    auto local = PlayedGame(1, 1, kTen);
    local->data.unclaimedGems = 12;
    WriteLocal(*local);
    save->LoadUserData();
    EXPECT_EQ(save->data.unclaimedGems, 12);
    EXPECT_TRUE(backend.script.requests.empty());
}

// Each case breaks one condition for saving and keeps the other. A save before the first load
// would put an empty game over the real one.
TEST_F(PersistenceTest, RefusedSavesWriteAndSendNothing) {
    const struct {
        const char* name;
        bool loaded;
        double pending;
    } cases[] = {{"before the first load", false, 0}, {"welcome back pending", true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn();
        save->hasLoadedOnce = c.loaded;
        save->GetCurrentProject().pendingWelcomeBackCurrency = c.pending;
        // A value other than 0, so that a refused save which still restarted the clock would be
        // noticed.
        PlayerSaveData::timeSinceLastSave = 42;
        save->SaveUserData();
        EXPECT_FALSE(Logged("Save data"));
        EXPECT_FALSE(fs::exists(FilePath()));
        EXPECT_TRUE(backend.update.requests.empty());
        EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 42);
    }
}

TEST_F(PersistenceTest, SaveWhileLoggedInSendsTheTwoKeys) {
    LogIn();
    save->hasLoadedOnce = true;
    save->data.currentProject = 2;
    save->GetProject(2).timesReset = 3;
    PlayerSaveData::timeSinceLastSave = 61;
    save->SaveUserData();
    // The clock restarts with the call to save, not with the backend's answer, which has not been
    // given yet.
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0);
    ASSERT_EQ(backend.update.requests.size(), 1u);
    const auto& request = backend.update.requests[0];
    ASSERT_TRUE(request.Data);
    // Only the global part and the current project travel. Project 1 also exists in this record
    // but has nothing waiting to be uploaded.
    ASSERT_EQ(request.Data->size(), 2u);
    EXPECT_EQ(request.Data->at("globalData"), GlobalDataToJson(save->data));
    EXPECT_EQ(request.Data->at("project2"), ProjectToJson(save->GetProject(2)));
    // Both optional fields stay unset, so the request neither removes keys nor changes who may
    // read them.
    EXPECT_FALSE(request.KeysToRemove);
    EXPECT_FALSE(request.Permission);
    backend.update.Succeed({});
    EXPECT_TRUE(Logged("SaveUserData was successful"));

    save->SaveUserData();
    backend.update.Fail(Failure(PlayFabErrorCode::ServiceUnavailable));
    EXPECT_TRUE(LoggedError("OnFailure: ServiceUnavailable"));
    EXPECT_TRUE(LoggedError("Service Unavailable || 503"));
    // A dead backend drops the login, as every backend failure does.
    EXPECT_FALSE(PlayfabUtils::loggedIn());
}

// A well-formed stream whose root is some other class: the first class name, the root's,
// renamed in place.
std::vector<uint8_t> OtherRoot(std::vector<uint8_t> bytes) {
    // Searching for the first hit matters, because the name has to be the root's own and not one
    // further on in the stream.
    const std::string name = "PlayerSaveData";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    EXPECT_NE(at, bytes.end());
    // EXPECT_NE does not stop the function, so the write needs its own check against end().
    // Changing the last letter keeps the name's length, and with it the layout of the rest of the
    // stream.
    if (at != bytes.end()) {
        *(at + static_cast<long>(name.size()) - 1) = 'X';
    }
    return bytes;
}

TEST_F(PersistenceTest, UnreadableLocalFileIsLoggedAndTheLoadGoesOn) {
    // Half of these bytes serve as the truncated case, and a copy with its root renamed as the
    // foreign class.
    const auto good = WriteSaveFile(*PlayedGame(2, 1, kTen));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"corrupt", {0xFF, 0x00, 0x13, 0x37, 0x42}},
        {"foreign", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"another class at the root", OtherRoot(good)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WriteBytes(c.bytes);
        save->LoadUserData();
        EXPECT_TRUE(Logged("Loading local save"));
        // The failure is logged as an error, but the load still ends in a usable new game with the
        // scene loaded.
        EXPECT_TRUE(LoggedError("ERROR LOADING LOCAL DATA"));
        EXPECT_EQ(save->data.versionNumber, 1);
        EXPECT_EQ(scenes.size(), 1u);
        // The unreadable file is kept aside before the next save replaces it.
        std::ifstream copy(FilePath() + ".unreadable", std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(copy), {}), c.bytes);
    }
}

// A directory in the file's place makes the read itself fail, rather than the parsing. The local
// read comes first, so its error is logged before the backend answers and must not stop the online
// half of the load.
TEST_F(PersistenceTest, LocalFileThatCannotBeReadStillLoadsOnline) {
    LogIn();
    fs::create_directory(FilePath());
    save->LoadUserData();
    EXPECT_TRUE(LoggedError("ERROR LOADING LOCAL DATA"));
    backend.userData.Succeed(OnlineCopy(*PlayedGame(1, 2, kTen), {1}));
    EXPECT_EQ(MarkOf(1), 2);
    EXPECT_EQ(scenes.size(), 1u);
}

// The two cases make the write fail in different places: a directory occupies the temporary file's
// name, or the data folder is really the save file. Either way the old file must keep its bytes,
// which is why the new content goes to a temporary file first.
TEST_F(PersistenceTest, FailedWriteKeepsThePreviousSave) {
    const struct {
        const char* name;
        // The functions capture `this` and read the members when called, so they act on the folder
        // and record that Restart has just made.
        std::function<void()> breakIt;
    } cases[] = {
        {"temporary file cannot be created", [this] { fs::create_directory(FilePath() + ".tmp"); }},
        {"folder is a file", [this] { save->SetPersistentDataPath(FilePath()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn();
        save->hasLoadedOnce = true;
        save->data.trucksCollected = 1;
        save->SaveUserData();
        // The first save has to be on disk before the folder is broken, or there would be no
        // former file to protect.
        SaveFileWriter::Shared().Flush();
        const auto before = FileBytes();
        ASSERT_FALSE(before.empty());
        c.breakIt();
        save->data.trucksCollected = 2;
        PlayerSaveData::timeSinceLastSave = 30;
        save->SaveUserData();
        SaveFileWriter::Shared().Flush();
        EXPECT_TRUE(LoggedError("FAILED TO SAVE LOCALLY"));
        EXPECT_EQ(FileBytes(), before);
        // The online copy is still sent and the save clock restarts.
        EXPECT_EQ(backend.update.requests.size(), 2u);
        EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0);
    }
}

// A failed online load falls back to the local copy and still counts as a load, so the game can
// save again afterwards.
TEST_F(PersistenceTest, FailedOnlineLoadUsesTheLocalCopy) {
    LogIn();
    WriteLocal(*PlayedGame(2, 1, kTen));
    save->LoadUserData();
    PlayFabError error = Failure(PlayFabErrorCode::InternalServerError);
    error.ErrorName = "InternalServerError";
    backend.userData.Fail(error);
    EXPECT_TRUE(LoggedError("OnLoadFailure: InternalServerError"));
    EXPECT_TRUE(LoggedError("OnFailure: InternalServerError"));
    EXPECT_TRUE(LoggedError(error.GenerateErrorReport()));
    EXPECT_EQ(MarkOf(2), 1);
    EXPECT_EQ(scenes.size(), 1u);
    EXPECT_TRUE(save->hasLoadedOnce);
}

// An unreadable global part discards the whole online copy, giving marks 1, 1, 1. An unreadable
// project 2 ends the reading just as a missing key would: project 1 is already online, while 2 and
// 3 stay local, giving 2, 1, 1.
TEST_F(PersistenceTest, UnreadableOnlineTextsNeverReplaceLocalProgress) {
    const struct {
        const char* name;
        const char* key;
        const char* text;
        int32_t trucks;              // whose global part is used
        std::vector<int32_t> marks;  // whose record each slot holds
    } cases[] = {
        {"globalData not JSON", "globalData", "{not json", 1, {1, 1, 1}},
        {"globalData wrong shape", "globalData", R"({"currentProject":"two"})", 1, {1, 1, 1}},
        {"project2 not JSON", "project2", "[1,2", 2, {2, 1, 1}},
        {"project2 wrong shape", "project2", R"({"phases":7})", 2, {2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogIn();
        WriteLocal(*PlayedGame(3, 1, kTen));
        auto answer = OnlineCopy(*PlayedGame(3, 2, kTen.AddSeconds(60)), {1, 2, 3});
        // Spoils one key only. The online copy is a minute newer, so it would win if its texts
        // could be read.
        answer.Data[c.key].Value = c.text;
        save->LoadUserData();
        backend.userData.Succeed(answer);
        // Only the start of the line is compared, so the reason that follows the key may change
        // freely.
        EXPECT_TRUE(std::any_of(errorLogs.begin(), errorLogs.end(), [&](const std::string& line) {
            return line.starts_with(std::string("Unreadable online data for key ") + c.key);
        }));
        EXPECT_EQ(save->data.trucksCollected, c.trucks);
        for (int32_t n = 1; n <= 3; ++n) {
            EXPECT_EQ(MarkOf(n), c.marks[static_cast<size_t>(n - 1)]) << "project " << n;
        }
        EXPECT_EQ(scenes.size(), 1u);
        ExpectInvariants();
    }
}

// An answer without any keys is a success for the backend, yet it must be treated as having no
// online copy and not as an empty game.
TEST_F(PersistenceTest, NoOnlineDataUsesLocal) {
    LogIn();
    WriteLocal(*PlayedGame(2, 1, kTen));
    save->LoadUserData();
    backend.userData.Succeed({});
    EXPECT_TRUE(Logged("No online data, using local"));
    EXPECT_EQ(MarkOf(2), 1);
    EXPECT_EQ(save->data.trucksCollected, 1);
}

// A stored number that is no project falls back to 1. The size check shows that the load did not
// try to create projects up to 1,000,000 on the way.
TEST_F(PersistenceTest, CurrentProjectOutsideTheGameIsProjectOne) {
    for (const int32_t stored : {0, -3, 1'000'000}) {
        SCOPED_TRACE(stored);
        Restart();
        auto local = PlayedGame(2, 1, kTen);
        local->data.currentProject = stored;
        WriteLocal(*local);
        save->LoadUserData();
        EXPECT_EQ(save->data.currentProject, 1);
        EXPECT_EQ(save->projects->size(), 2u);
    }
}

// The wipe guard applies to online projects only. Here the last activity at kTen lies before the
// wipe date at kTen + 600 s, so the guard would refuse both projects; for the local copy that
// would destroy real progress, whichever way the load ends up using it.
TEST_F(PersistenceTest, LocalProjectsSurviveAClockSetBehindTheLastWipe) {
    // One session stamped a time before the save's own wipe date: the device clock went back.
    auto played = PlayedGame(2, 1, kTen);
    played->GetProject(1).GetPhaseSaveData(2).level = 25;
    played->GetProject(1).GetPhaseSaveData(2).helperLevel = 3;
    played->data.lastPrestigeDate = JsonDateTime::From(kTen.AddSeconds(600));
    const struct {
        const char* name;
        std::function<void()> finishLoad;
    } cases[] = {
        {"offline", [] {}},
        {"backend load fails",
         [this] { backend.userData.Fail(Failure(PlayFabErrorCode::ServiceUnavailable)); }},
        {"no online data", [this] { backend.userData.Succeed(GetUserDataResult{}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // `name` is a char pointer, so it is turned into a string to compare the text and not the
        // address.
        if (std::string(c.name) != "offline") {
            LogIn();
        }
        WriteLocal(*played);
        save->LoadUserData();
        // Runs after LoadUserData because two of the cases answer the request which that call
        // sends. Offline there is no request.
        c.finishLoad();
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_FALSE(Logged("Prestige date is more recent than last save for project 1"));
        EXPECT_EQ(save->GetProject(1).GetPhaseSaveData(2).level, 25);
        EXPECT_EQ(save->GetProject(1).GetPhaseSaveData(2).helperLevel, 3);
        EXPECT_EQ(MarkOf(2), 1);
        ExpectInvariants();
    }
}

// Before a wipe the local file is set aside under a name with a suffix, byte for byte. In the
// third case the local file is of the current version, but the newer online copy is of version 0
// and causes the wipe, and the local file is still kept.
TEST_F(PersistenceTest, WipeAtLoadKeepsTheReplacedFile) {
    const struct {
        const char* name;
        int32_t localVersion;
        bool onlineWipe;
    } cases[] = {
        {"local version 0", 0, false},
        {"local version negative", -4, false},
        {"newest backend copy of version 0", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto local = PlayedGame(2, 1, kTen);
        local->data.versionNumber = c.localVersion;
        WriteLocal(*local);
        // Read before the load, since the load moves the file away or replaces it.
        const auto before = FileBytes();
        if (c.onlineWipe) {
            LogIn();
        }
        save->LoadUserData();
        if (c.onlineWipe) {
            auto online = PlayedGame(1, 2, kTen.AddSeconds(60));
            online->data.versionNumber = 0;
            backend.userData.Succeed(OnlineCopy(*online, {1}));
        }
        EXPECT_EQ(save->data.versionNumber, 1);
        EXPECT_TRUE(save->projects->empty());
        std::ifstream copy(FilePath() + ".wiped", std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(copy), {}), before);
    }
    // A second wipe keeps its own copy beside the first.
    Restart();
    auto local = PlayedGame(1, 3, kTen);
    local->data.versionNumber = 0;
    // The file is written again for each round, because the first wipe has already taken it. The
    // second copy must not replace the first, so it gets the suffix .wiped.2.
    for (int i = 0; i < 2; ++i) {
        WriteLocal(*local);
        save->LoadUserData();
    }
    EXPECT_TRUE(fs::exists(FilePath() + ".wiped"));
    EXPECT_TRUE(fs::exists(FilePath() + ".wiped.2"));
    // Deleting the save on purpose is not a load: its copy is named for what happened.
    Restart();
    save->hasLoadedOnce = true;
    save->SaveUserData();
    // The save must be on disk before it is deleted, or there would be nothing to keep a copy of.
    SaveFileWriter::Shared().Flush();
    const std::vector<uint8_t> deleted = FileBytes();
    // Empty data passed in directly, with no load running, is how a deliberate deletion looks to
    // ReplaceData.
    save->ReplaceData(PlayerSaveDataToSave{}, {});
    EXPECT_EQ(save->data.versionNumber, 1);
    EXPECT_FALSE(fs::exists(FilePath() + ".wiped"));
    std::ifstream copy(FilePath() + ".deleted", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(copy), {}), deleted);
}

// With .unreadable already taken, the copy moves on to .unreadable.2, and the notice has to name
// the file really used.
TEST_F(PersistenceTest, UnreadableLocalFileIsKeptAndThePlayerIsTold) {
    // A path that opens but cannot be read is moved aside whole.
    fs::create_directory(FilePath());
    fs::create_directory(FilePath() + ".unreadable");
    save->LoadUserData();
    EXPECT_TRUE(Logged("ERROR LOADING LOCAL DATA"));
    EXPECT_TRUE(fs::is_directory(FilePath() + ".unreadable.2"));
    EXPECT_FALSE(fs::exists(FilePath()));
    const auto notice = save->TakeLoadNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice,
              "Your save file could not be read. A copy was kept as saveData.gd.unreadable.2; "
              "the game goes on from the newest copy it could read. Earlier backups can be "
              "restored in Settings, under Backups.");
    // Taking the notice clears it, so the player sees it once.
    EXPECT_FALSE(save->TakeLoadNotice());
    // The game saves normally again.
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    EXPECT_TRUE(Logged("Saved locally"));
}

// When no copy can be made, the damaged file is the only trace of the old game. Local saves then
// fail on purpose for the rest of the session instead of writing over it.
TEST_F(PersistenceTest, UnreadableFileThatCannotBeKeptIsNeverWrittenOver) {
    const std::vector<uint8_t> damaged = {0xFF, 0x00, 0x13, 0x37};
    WriteBytes(damaged);
    // Every name a copy could take is already used.
    std::ofstream(FilePath() + ".unreadable") << "older";
    // Numbering starts at 2 because the first copy carries no number; the names run up to
    // .unreadable.100.
    for (int i = 2; i <= 100; ++i) {
        std::ofstream(FilePath() + ".unreadable." + std::to_string(i)) << "older";
    }
    save->LoadUserData();
    EXPECT_TRUE(
        LoggedError("The unreadable local save could not be kept aside; it is not written over "
                    "this session"));
    // The player is told even though no copy could be kept.
    ASSERT_TRUE(save->TakeLoadNotice());
    save->data.trucksCollected = 5;
    save->SaveUserData();
    SaveFileWriter::Shared().Flush();
    EXPECT_TRUE(LoggedError("FAILED TO SAVE LOCALLY"));
    EXPECT_EQ(FileBytes(), damaged);
}

// A file may parse well and still hold numbers the game cannot work with. Amounts that are
// negative or not finite become 0, and times in the future become the present, so that they cannot
// block or distort later reckoning.
TEST_F(PersistenceTest, LoadedNumbersOutsideTheirRangeAreReset) {
    const double inf = std::numeric_limits<double>::infinity();
    // 30 days past the record's clock.
    const int64_t farAhead = JsonDateTime::From(now.AddSeconds(30 * 86'400.0)).value;
    auto played = PlayedGame(3, 1, kTen);
    played->data.totalEarningsAllTime = -1e308;
    played->data.highestEverMainCurrency = std::nan("");
    played->data.currencyTotals = {-1e308, inf, 5};
    played->data.totalsEarnedThisPrestige = {-inf, 7};
    played->data.timeRemainingBeforeDisastersRepopulate = std::numeric_limits<float>::infinity();
    played->data.lastDonationTime = JsonDateTime{farAhead};
    played->data.activeBoosts.emplace_back(0, now, false);
    // Overwrites the saved form of the start time, which is the value that goes into the file.
    played->data.activeBoosts.back().timeStartedConvertedForSaving =
        JsonDateTime{std::numeric_limits<int64_t>::max()};
    // One time for each project: never active, in the future, and the smallest possible number.
    played->data.lastActiveTimes = {JsonDateTime{0}, JsonDateTime{farAhead},
                                    JsonDateTime{std::numeric_limits<int64_t>::min()}};
    played->GetProject(1).pendingWelcomeBackCurrency = -3;
    played->GetProject(2).GetPhaseSaveData(1).fractionOfCycleRemaining = std::nanf("");
    WriteLocal(*played);
    save->LoadUserData();
    const PlayerSaveDataToSave& d = save->data;
    EXPECT_EQ(d.totalEarningsAllTime, 0);
    EXPECT_EQ(d.highestEverMainCurrency, 0);
    // Entries are repaired singly, so the valid 5 keeps its value and its place in the list.
    EXPECT_EQ(d.currencyTotals, (std::vector<double>{0, 0, 5}));
    EXPECT_EQ(d.totalsEarnedThisPrestige, (std::vector<double>{0, 7}));
    EXPECT_EQ(d.timeRemainingBeforeDisastersRepopulate, 0);
    EXPECT_EQ(d.lastDonationTime, JsonDateTime::From(now));
    EXPECT_EQ(d.activeBoosts[0].timeStartedConvertedForSaving, JsonDateTime::From(now));
    EXPECT_EQ(d.lastActiveTimes[1], JsonDateTime::From(now));
    EXPECT_EQ(save->GetProject(1).pendingWelcomeBackCurrency, 0);
    EXPECT_EQ(save->GetProject(2).GetPhaseSaveData(1).fractionOfCycleRemaining, 0);
    // Early times stay as stored (the wipe guard reads them) but credit no absence.
    EXPECT_EQ(d.lastActiveTimes[0].value, 0);
    for (int32_t n = 1; n <= 3; ++n) {
        // Project 1 still stores 0, but lastActiveTime() answers with the present, so the years
        // since then are not paid out as time away.
        EXPECT_EQ(save->GetProject(n).lastActiveTime(), now) << n;
    }
    // One line lists each repaired field once. The order is part of the comparison.
    EXPECT_TRUE(
        Logged("Values out of range in the loaded save were reset: totalEarningsAllTime, "
               "highestEverMainCurrency, currencyTotals, totalsEarnedThisPrestige, "
               "timeRemainingBeforeDisastersRepopulate, lastDonationTime, activeBoosts, "
               "lastActiveTimes, pendingWelcomeBackCurrency, phases"));
    // Nothing non-finite reaches the backend text either.
    const std::string text = GlobalDataToJson(save->data);
    EXPECT_EQ(text.find("null"), std::string::npos);
}

// The range checks cover the online copy as well. Mark 2 shows that the online copy was in use
// when the negative total became 0.
TEST_F(PersistenceTest, NegativeOnlineMoneyIsNothing) {
    LogIn();
    auto online = PlayedGame(1, 2, kTen);
    online->data.currencyTotals = {-1e308};
    save->LoadUserData();
    backend.userData.Succeed(OnlineCopy(*online, {1}));
    EXPECT_EQ(MarkOf(1), 2);
    EXPECT_EQ(save->data.currencyTotals, std::vector<double>{0});
    EXPECT_GE(save->AvailableCurrency(), 0);
}

// Guards against range checks that are too strict: a large but finite amount, a donation 60 s back
// and a running boost must pass untouched.
TEST_F(PersistenceTest, ValidStatesLoadWithoutChange) {
    // The checks above never touch a real game: its file is written back byte for byte.
    auto played = PlayedGame(3, 2, kTen);
    played->data.currencyTotals = {1.5e30, 0, 7};
    played->data.lastDonationTime = JsonDateTime::From(kTen.AddSeconds(-60));
    played->data.activeBoosts.emplace_back(1, kTen.AddSeconds(-30), true);
    played->hasLoadedOnce = true;
    WriteLocal(*played);
    const auto before = FileBytes();
    save->LoadUserData();
    EXPECT_FALSE(Logged("ERROR LOADING LOCAL DATA"));
    EXPECT_EQ(WriteSaveFile(*save), before);
}

// The days and the fraction appear only when they are not zero, the fraction has seven digits
// because a tick is 100 ns, and the sign stands in front of the whole text. So one tick is
// "00:00:00.0000001" and -90 s is "-00:01:30".
TEST(PersistenceFormatTest, TimeSpansAndDates) {
    const struct {
        int64_t ticks;
        const char* text;
    } spans[] = {
        {0, "00:00:00"},
        {60 * DateTime::kTicksPerSecond, "00:01:00"},
        {(86'400LL * 2 + 3'600 * 23 + 59 * 60 + 59) * DateTime::kTicksPerSecond, "2.23:59:59"},
        {1, "00:00:00.0000001"},
        {-90 * DateTime::kTicksPerSecond, "-00:01:30"},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(FormatTimeSpan(s.ticks), s.text);
    }
    EXPECT_EQ(FormatDateTime(kTen), "12/23/2026 10:00:00");
    EXPECT_EQ(FormatDateTime(DateTime::MinValue()), "01/01/0001 00:00:00");
    // File time counts from the year 1601, DateTime ticks from the year 1, so zero must not land
    // on the same date.
    EXPECT_EQ(FormatDateTime(DateTime::FromFileTimeUtc(0)), "01/01/1601 00:00:00");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Sessions of one player on one device against a backend that keeps what it is sent.
class SessionsTest : public PersistenceTest {
protected:
    // Starts the game: a new record loaded from the local file and, online, the backend.
    std::unique_ptr<PlayerSaveData> Start(bool online) {
        backend.loggedIn = online;
        if (online) {
            LogIn();
        } else {
            PlayfabUtils::SetClient(nullptr);
        }
        // Each session gets a record of its own, so nothing passes from one to the next except the
        // file and `stored`.
        auto session = PlayerSaveData::NewGame([this] { return now; });
        Wire(*session);
        session->LoadUserData();
        // Logged in, the load is still waiting at this point. It is answered with what former
        // sessions delivered, which is nothing on the first start.
        if (online) {
            GetUserDataResult result;
            for (const auto& [key, text] : stored) {
                result.Data[key].Value = text;
            }
            backend.userData.Succeed(result);
        }
        EXPECT_TRUE(session->hasLoadedOnce);
        return session;
    }
    // Answers every update the game has sent, oldest first, keeping what arrives.
    void Deliver() {
        while (!backend.update.calls.empty()) {
            // The oldest unanswered request. With 5 sent and 2 unanswered it is index 3.
            const size_t index = backend.update.requests.size() - backend.update.calls.size();
            for (const auto& [key, text] : *backend.update.requests[index].Data) {
                if (text) {
                    stored[key] = *text;
                }
            }
            // Comes after the texts are stored, because success may send the next batch at once;
            // the loop then delivers that one too.
            backend.update.Succeed({});
        }
    }
    // One stretch of play: time passes, the project becomes the current one, reaches `level`, is
    // stamped as active and saved. Offline the save goes to the file only and Deliver finds
    // nothing to do.
    void Play(PlayerSaveData& session, int32_t project, int32_t level, double seconds) {
        now = now.AddSeconds(seconds);
        session.LoadProject(project);
        session.GetProject(project).isPurchased = true;
        session.GetProject(project).GetPhaseSaveData(1).level = level;
        session.GetProject(project).StillActive();
        session.SaveUserData();
        Deliver();
    }
    std::map<std::string, std::string> stored;
};

// Counted from the start, the first session ends at 120 s and the offline one at 240 s, so the
// local copy is newer by 00:02:00. Project 2 was last changed offline and is not the current
// project at the end, so an upload of the current project alone would leave it at level 10 online.
TEST_F(SessionsTest, OfflineProgressOnAProjectLeftBehindIsKeptOnline) {
    {
        auto first = Start(true);
        Play(*first, 1, 20, 60);
        Play(*first, 2, 10, 60);
    }
    {
        // Offline: project 2 grows, then the player goes back to project 1.
        auto second = Start(false);
        Play(*second, 2, 50, 60);
        Play(*second, 1, 30, 60);
        // The two requests of the first session; the offline saves added none.
        EXPECT_EQ(backend.update.requests.size(), 2u);
    }
    {
        auto third = Start(true);
        EXPECT_TRUE(Logged("Local save is more recent 00:02:00"));
        EXPECT_EQ(third->GetProject(2).GetPhaseSaveData(1).level, 50);
        // Project 1 is not listed, since the current project goes along with each online save
        // anyway.
        EXPECT_EQ(third->ProjectsWaitingForUpload(), std::vector<int32_t>{2});
        Play(*third, 1, 31, 60);
        EXPECT_TRUE(third->ProjectsWaitingForUpload().empty());
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The local file and the backend now agree to the tick: the tie goes online.
        logs.clear();
        auto later = Start(true);
        EXPECT_TRUE(Logged("Online save is more recent"));
        EXPECT_EQ(later->GetProject(1).GetPhaseSaveData(1).level, 31);
        EXPECT_EQ(later->GetProject(2).GetPhaseSaveData(1).level, 50);
        EXPECT_TRUE(later->ProjectsWaitingForUpload().empty());
        later->SaveUserData();
        Deliver();
    }
    EXPECT_TRUE(errorLogs.empty()) << errorLogs.front();
}

// Fourteen project texts go out as 10 and 4, and only then the global part together with the
// current project. This order matters because the global part decides which copy is newest: if it
// arrived first and a batch then failed, the backend would claim progress that its project texts
// do not have.
TEST_F(SessionsTest, ProjectTextsGoFirstInBatchesAndTheGlobalPartOnlyAfterThem) {
    auto session = Start(false);
    for (int32_t n = 1; n <= 14; ++n) {
        session->GetProject(n).isPurchased = true;
    }
    session->data.currentProject = 5;
    LogIn();
    // Start(false) cleared this flag, so it has to be set again besides the login.
    backend.loggedIn = true;
    session->SaveUserData();
    ASSERT_EQ(backend.update.requests.size(), 1u);
    EXPECT_EQ(backend.update.requests[0].Data->size(), 10u);
    EXPECT_FALSE(backend.update.requests[0].Data->contains("globalData"));
    // A save while the texts are on their way sends nothing of its own.
    session->SaveUserData();
    EXPECT_EQ(backend.update.requests.size(), 1u);
    backend.update.Succeed({});
    ASSERT_EQ(backend.update.requests.size(), 2u);
    EXPECT_EQ(backend.update.requests[1].Data->size(), 4u);
    // A failed batch stops the chain before the global part; the next save starts again.
    backend.update.Fail(Failure(PlayFabErrorCode::InternalServerError));
    EXPECT_EQ(backend.update.requests.size(), 2u);
    // The first batch did arrive, yet its projects still count as waiting; they are let go only
    // once the whole chain has succeeded.
    EXPECT_EQ(session->ProjectsWaitingForUpload().size(), 13u) << "all but the current one";
    // The failed batch dropped the login.
    LogIn();
    session->SaveUserData();
    Deliver();
    // Two requests from the broken chain, then two batches and the global part.
    ASSERT_EQ(backend.update.requests.size(), 5u);
    EXPECT_EQ(*backend.update.requests[4].Data,
              (std::map<std::string, std::optional<std::string>>{
                  {"globalData", GlobalDataToJson(session->data)},
                  {"project5", ProjectToJson(session->GetProject(5))}}));
    for (int32_t n = 1; n <= 14; ++n) {
        EXPECT_EQ(stored.at("project" + std::to_string(n)), ProjectToJson(session->GetProject(n)))
            << n;
    }
    EXPECT_TRUE(session->ProjectsWaitingForUpload().empty());
    // One project asked for goes with the next save only.
    session->UploadProjectWithNextSave(3);
    session->SaveUserData();
    ASSERT_EQ(backend.update.requests.size(), 6u);
    EXPECT_EQ(backend.update.requests[5].Data->size(), 2u);
    EXPECT_TRUE(backend.update.requests[5].Data->contains("project3"));
    Deliver();
    session->SaveUserData();
    EXPECT_EQ(backend.update.requests.back().Data->size(), 2u);
}

}  // namespace
}  // namespace orvane
