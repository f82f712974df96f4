// The game program end to end: headless runs of the real binary on a data folder of the
// test's own, with the embedded backend or offline.
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/rules/DisasterRewards.h"
#include "server/GrantTool.h"
#include "server/Store.h"
#include "tools/save/SaveTool.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output, then standard error
    // The program's error lines: its log marks them "error: " on standard error.
    std::vector<std::string> errors;
};

constexpr std::string_view kErrorMark = "error: ";

// The report of the login's connection failure when the game is started offline.
const std::string kOfflineLogin =
    "LoginWithAndroidDeviceID: the game was started offline; no backend is reachable";

// Appends s to the command in single quotes, for the shell popen runs.
void AppendQuoted(std::string& command, const std::string& s) {
    command.push_back('\'');
    for (const char c : s) {
        if (c == '\'') {
            command.append("'\\''");
        } else {
            command.push_back(c);
        }
    }
    command.push_back('\'');
}

// Fails the test on every error line of the run that is not in `expected`, and on every
// expected line that did not come: a scenario states exactly which failures it provokes.
void CheckErrors(const std::string& command, const GameRun& run,
                 const std::vector<std::string>& expected) {
    std::string unexpected;
    for (const std::string& line : run.errors) {
        if (std::find(expected.begin(), expected.end(), line) == expected.end()) {
            unexpected += "\n  \"" + line + "\"";
        }
    }
    EXPECT_TRUE(unexpected.empty()) << "unexpected error lines of " << command << ":" << unexpected;
    for (const std::string& line : expected) {
        EXPECT_TRUE(std::find(run.errors.begin(), run.errors.end(), line) != run.errors.end())
            << "the expected error line \"" << line << "\" did not come from " << command;
    }
}

GameRun RunGame(const std::vector<std::string>& arguments,
                const std::vector<std::string>& expectedErrors) {
    std::string command;
    AppendQuoted(command, ORVANE_GAME_BINARY);
    for (const auto& a : arguments) {
        command.push_back(' ');
        AppendQuoted(command, a);
    }
    const std::string program = command;
    // Standard error apart, so that a log line is never split by buffered standard output.
    std::string errorFile = (fs::temp_directory_path() / "orvane_game_stderr_XXXXXX").string();
    const int fd = ::mkstemp(errorFile.data());
    EXPECT_GE(fd, 0) << "cannot make " << errorFile;
    if (fd >= 0) {
        ::close(fd);
    }
    command.append(" 2>");
    AppendQuoted(command, errorFile);
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        fs::remove(errorFile);
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errorStream(errorFile);
    for (std::string line; std::getline(errorStream, line);) {
        if (line.starts_with(kErrorMark)) {
            run.errors.push_back(line.substr(kErrorMark.size()));
        }
        run.output += line + "\n";
    }
    errorStream.close();
    fs::remove(errorFile);
    CheckErrors(program, run, expectedErrors);
    return run;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using nlohmann::json;

// The local save file as the save tool's JSON, and back: how a test prepares a data folder
// (an absence, a later stage of the game) without reaching into the game.
json ReadSave(const fs::path& file) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = orvane::savetool::RunSaveTool({"to-json", file.string()}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return code == 0 ? json::parse(out.str()) : json();
}

void WriteSave(const json& save, const fs::path& file) {
    const fs::path text = file.string() + ".json";
    std::ofstream(text) << save.dump(2);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(orvane::savetool::RunSaveTool({"from-json", text.string(), file.string()}, out, err),
              0)
        << err.str();
    fs::remove(text);
}

// Windows file-time ticks (100 ns) per second: the unit of every stored timestamp.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Moves every project's last-active time back, as if the player had been away that long.
void RewindLastActive(json& save, int64_t seconds) {
    for (json& time : save["data"]["lastActiveTimes"]) {
        time["value"] = time["value"].get<int64_t>() - seconds * kTicksPerSecond;
    }
}

// Grants a catalogue item to the player in the data folder's embedded backend, as a purchase
// or a reward would have.
::testing::AssertionResult GrantItem(const fs::path& data, const std::string& player,
                                     const std::string& item) {
    orvane::server::GrantArguments grant;
    grant.databasePath = (data / "backend.db").string();
    grant.playerId = player;
    grant.itemId = item;
    grant.catalogPath = std::string(ORVANE_SOURCE_DIR) + "/assets/data/catalog.json";
    std::ostringstream granted;
    std::ostringstream grantErrors;
    if (orvane::server::RunGrant(grant, granted, grantErrors) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << grantErrors.str();
}

// The number after `prefix` on the last log line that has it ("...amount: #1.5K" gives 1500).
double LoggedAmount(const std::string& output, const std::string& prefix) {
    const size_t at = output.rfind(prefix);
    if (at == std::string::npos) {
        return -1;
    }
    std::string text = output.substr(at + prefix.size());
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    }
    size_t used = 0;
    const double number = std::stod(text, &used);
    const std::string suffix = text.substr(used);
    static const std::pair<const char*, double> kSuffixes[] = {{"K", 1e3}, {"M", 1e6}, {"B", 1e9}};
    for (const auto& [mark, factor] : kSuffixes) {
        if (suffix == mark) {
            return number * factor;
        }
    }
    return number;
}

struct GameScenario : ::testing::Test {
    // A folder of the run's own, so runs from several build trees at once never share one.
    fs::path dir = MakeRunFolder();
    fs::path data = dir / "data";
    GameScenario() { fs::create_directories(data); }
    static fs::path MakeRunFolder() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string pattern = (fs::temp_directory_path() / ("orvane_game_" + name + "_XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a folder from " << pattern;
        }
        return pattern;
    }
    ~GameScenario() override { fs::remove_all(dir); }

    static std::string Script(const std::string& name) {
        return std::string(ORVANE_GAME_SCRIPTS) + "/" + name;
    }
    // A headless run of a script from this folder with the error lines it must give.
    GameRun Play(const std::string& script, std::vector<std::string> extra,
                 const std::vector<std::string>& expectedErrors) {
        std::vector<std::string> arguments{"--headless",  "--skip-splash", "--data-dir",
                                           data.string(), "--script",      Script(script)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunGame(arguments, expectedErrors);
    }
};

TEST_F(GameScenario, ProgressSurvivesARestartFromTheLocalFileAndFromTheBackend) {
    const GameRun first = Play("first_session.txt", {}, {});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Contains(first.output, "Login was successful")) << first.output;
    EXPECT_TRUE(Contains(first.output, "SaveUserData was successful")) << first.output;
    ASSERT_TRUE(fs::exists(data / "saveData.gd"));
    ASSERT_TRUE(fs::exists(data / "backend.db"));

    const GameRun local = Play("resume.txt", {}, {});
    ASSERT_EQ(local.exitCode, 0) << local.output;

    // Without the local file the progress can only come from the backend's copy.
    fs::remove(data / "saveData.gd");
    const GameRun cloud = Play("resume.txt", {}, {});
    ASSERT_EQ(cloud.exitCode, 0) << cloud.output;
    EXPECT_TRUE(Contains(cloud.output, "Online save is more recent")) << cloud.output;
}

// The last value a log line starting with `prefix` gives, up to the end of its line.
std::string LoggedText(const std::string& output, const std::string& prefix) {
    const size_t at = output.rfind(prefix);
    if (at == std::string::npos) {
        return {};
    }
    const size_t from = at + prefix.size();
    return output.substr(from, output.find('\n', from) - from);
}

// The core loop over three sessions on one data folder with the embedded backend: earning by
// taps, the first bonus, a helper hired and trained until its ability runs; then a boost item
// the developer grants between sessions, activated from the boosts screen.
TEST_F(GameScenario, TheCoreLoopFromTapsToAHelperAbilityAndARunningBoost) {
    const GameRun first = Play("first_session.txt", {}, {});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const GameRun loop = Play("core_loop.txt", {}, {});
    ASSERT_EQ(loop.exitCode, 0) << loop.output;
    {
        const json save = ReadSave(data / "saveData.gd");
        const json& phase1 = save["projects"][0]["phases"][0];
        EXPECT_EQ(phase1["helperLevel"].get<int>(), 3);
        EXPECT_TRUE(phase1["bonusesPurchased"][0].get<bool>());
        EXPECT_GT(phase1["helperAbility_TimeRemaining"].get<double>(), 0) << "the ability runs";
    }

    const std::string player = LoggedText(loop.output, "Player ID: ");
    ASSERT_FALSE(player.empty()) << loop.output;
    ASSERT_TRUE(GrantItem(data, player, "Boost2x1h"));

    const GameRun boost = Play("boost_session.txt", {}, {});
    ASSERT_EQ(boost.exitCode, 0) << boost.output;
    EXPECT_TRUE(Contains(boost.output, "Successfully used a boost!")) << boost.output;
    const json save = ReadSave(data / "saveData.gd");
    ASSERT_EQ(save["data"]["activeBoosts"].size(), 1u) << save["data"].dump();
    const json& running = save["data"]["activeBoosts"][0];
    EXPECT_EQ(running["boostIndex"].get<int>(), 0) << "Power Hour is the first boost kind";
    EXPECT_FALSE(running["isAdReward"].get<bool>());
    EXPECT_GT(running["timeStartedConvertedForSaving"]["value"].get<int64_t>(), 0);
}

// The settings from the bottom bar with the developer switches: music off and a lower
// quality are stored, and the save deleted after two confirmations is a new game on disk at
// once (the run ends seconds later, long before the minute's save), settings kept.
// A new player's first minutes: the guide says each step once, in the order the player meets
// them, and the conversation of the project does not cut in (its middle phase stays low).
TEST_F(GameScenario, TheTutorialGuidesANewPlayerStepByStep) {
    const GameRun run = Play("tutorial_first_minutes.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> said;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view kShow = "Show tutorial: ";
        // A truck comes when it comes; its step may fall anywhere.
        if (line.starts_with(kShow) && !Contains(line, "delivery truck")) {
            said.push_back(line.substr(kShow.size()));
        }
    }
    const std::vector<std::string> expected = {
        "Welcome! Tap the circle to start work on the Clean Water Network in Mali. Each round of "
        "work earns KelmoCoin.",
        "You have enough KelmoCoin to level up. Tap Upgrade: each level earns more from every "
        "round of work.",
        "Well done! Your KelmoCoin pays for real work in Mali. Fund each phase and the Clean Water "
        "Network grows.",
        "The next phase is ready. Tap Unlock to start it: it earns on top of the first.",
        "Tip: choose x10 or Max up here to buy many levels with one tap.",
        "Level 10 brings a bonus! Open Bonuses to make a phase earn more or work faster.",
        "You can hire a helper now. Helpers keep the work going without taps, even while you are "
        "away.",
        "Your helper has learnt a special skill. Open Abilities to give the work a short boost.",
    };
    EXPECT_EQ(said, expected) << run.output;
    EXPECT_FALSE(Contains(run.output, "The tutorial is left out")) << run.output;
}

// The project's conversation comes once its middle phase reaches level 10, is stored as told
// once it has ended, and never comes again after a restart.
TEST_F(GameScenario, TheProjectConversationIsToldOnce) {
    const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    // Phase 6 is the middle of project 1 (complete after phase 12). A few coins, so the first
    // steps, which wait for the first taps, have been dealt with.
    save["projects"][0]["phases"][5]["level"] = 10;
    save["data"]["currencyTotals"][0] = 5.0;
    WriteSave(save, data / "saveData.gd");

    const GameRun told = Play("tutorial_conversation.txt", {}, {});
    ASSERT_EQ(told.exitCode, 0) << told.output;
    std::ifstream prefs(data / "preferences.txt");
    const std::string stored{std::istreambuf_iterator<char>(prefs),
                             std::istreambuf_iterator<char>()};
    EXPECT_TRUE(Contains(stored, "Conversation1=1")) << stored;

    const GameRun again = Play("tutorial_told.txt", {}, {});
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

TEST_F(GameScenario, TheSettingsStoreTheSwitchesAndDeleteTheSaveAfterTwoConfirmations) {
    const GameRun start = Play("first_session.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    ASSERT_GT(ReadSave(data / "saveData.gd")["projects"][0]["phases"][0]["level"].get<int>(), 1);
    // The first session answered the music question; a fresh question is this script's.
    fs::remove(data / "preferences.txt");

    const GameRun run = Play("settings_session.txt", {"--developer"}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Quality set to Low")) << run.output;
    EXPECT_TRUE(Contains(run.output, "DELETE SAVE")) << run.output;
    const json save = ReadSave(data / "saveData.gd");
    EXPECT_EQ(save["data"]["currentProject"].get<int>(), 1);
    ASSERT_EQ(save["projects"].size(), 1u) << save.dump();
    EXPECT_EQ(save["projects"][0]["phases"][0]["level"].get<int>(), 1);
    EXPECT_GT(save["data"]["lastPrestigeDate"]["value"].get<int64_t>(), 0);
    std::ifstream prefsFile(data / "preferences.txt");
    const std::string prefs((std::istreambuf_iterator<char>(prefsFile)),
                            std::istreambuf_iterator<char>());
    EXPECT_TRUE(Contains(prefs, "Music=0")) << prefs;
    EXPECT_TRUE(Contains(prefs, "Graphics=1")) << prefs;
    EXPECT_TRUE(Contains(prefs, "Conversation0=0")) << prefs;

    // A player's build offers no developer menu.
    const GameRun player = Play("settings_player.txt", {}, {});
    EXPECT_EQ(player.exitCode, 0) << player.output;
}

// A save damaged between sessions comes back from the settings' backups; the save exported
// there is one the save tool reads, and importing it brings the same progress back. The
// damaged file itself is kept, in the backups and beside the save.
TEST_F(GameScenario, ABackupRestoresADamagedSaveAndAnExportImportsAgain) {
    const GameRun start = Play("first_session.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    ASSERT_EQ(ReadSave(data / "saveData.gd")["projects"][0]["phases"][0]["level"].get<int>(), 23);
    // The session's backup, dated a minute before now: the run's clock (the device's, offline)
    // then lists it after the ones the run takes, and no automatic backup falls due.
    std::vector<fs::path> taken;
    for (const auto& file : fs::directory_iterator(data / "backups")) {
        taken.push_back(file.path());
    }
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_TRUE(taken[0].filename().string().ends_with("-auto.gd")) << taken[0];
    const std::time_t minuteAgo = std::time(nullptr) - 60;
    std::tm utc{};
    gmtime_r(&minuteAgo, &utc);
    char name[48];
    ASSERT_GT(std::strftime(name, sizeof name, "save-%Y%m%d-%H%M%S-000-auto.gd", &utc), 0u);
    fs::rename(taken[0], data / "backups" / name);
    // A copy a crash cut short: the store clears it when the game opens it.
    const fs::path unfinished = data / "backups" / (std::string(name) + ".tmp");
    std::ofstream(unfinished, std::ios::binary) << "cut short";
    std::ofstream(data / "saveData.gd", std::ios::binary | std::ios::trunc) << "garbage";
    fs::create_directories(data / "exports");
    std::ofstream(data / "exports" / "broken.gd", std::ios::binary) << "junk";

    const GameRun run =
        Play("save_backups.txt", {"--offline"},
             {kOfflineLogin, "ERROR LOADING LOCAL DATA",
              "Local save: malformed at byte 0: the stream does not start with a header"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadSave(data / "saveData.gd")["projects"][0]["phases"][0]["level"].get<int>(), 23);
    std::vector<std::string> exported;
    for (const auto& file : fs::directory_iterator(data / "exports")) {
        if (file.path().filename() != "broken.gd") {
            exported.push_back(file.path().string());
        }
    }
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(ReadSave(exported[0])["projects"][0]["phases"][0]["level"].get<int>(), 23);
    std::vector<std::string> reasons;
    for (const auto& file : fs::directory_iterator(data / "backups")) {
        const std::string backup = file.path().filename().string();
        reasons.push_back(backup.substr(backup.rfind('-') + 1));
    }
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(reasons, (std::vector<std::string>{"auto.gd", "import.gd", "restore.gd"}));
    EXPECT_TRUE(fs::exists(data / "saveData.gd.unreadable"));
    EXPECT_FALSE(fs::exists(unfinished));
}

// An achievement claimed against the embedded backend: the reward script pays the reached
// levels, the new balance arrives with the inventory, and the claimed level is saved.
TEST_F(GameScenario, AnAchievementClaimPaysItsGemsThroughTheBackend) {
    const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    save["data"]["totalEarningsAllTime"] = 2.5e6;
    WriteSave(save, data / "saveData.gd");

    const GameRun claim = Play("achievement_claim.txt", {}, {});
    ASSERT_EQ(claim.exitCode, 0) << claim.output;
    EXPECT_TRUE(Contains(claim.output, "Player has 0 super currency")) << claim.output;
    EXPECT_EQ(LoggedText(claim.output, "Player has "), "8 super currency") << claim.output;
    const json after = ReadSave(data / "saveData.gd");
    const json& claimed = after["data"]["achievementsClaimedLevels"];
    ASSERT_FALSE(claimed.empty()) << after["data"].dump();
    EXPECT_EQ(claimed[0].get<int>(), 2);

    // Paid once: built again, the row has nothing more to collect.
    const GameRun again = Play("achievement_paid.txt", {}, {});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(LoggedText(again.output, "Player has "), "8 super currency") << again.output;
}

// A nearly complete project 1, reset once so its funds are its own (the save is the test's):
// the script makes the funds global, completes the project, shares the snapshot and comes
// back to the game. The completion and the share each grant their gems once, and the save
// keeps the completion and the global funds.
TEST_F(GameScenario, CompletingAProjectSharingItAndMakingItsFundsGlobal) {
    const GameRun start = Play("new_game.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    json& project = save["projects"][0];
    project["timesReset"] = 1;
    project["wasCompleted"] = true;
    project["isGlobal"] = false;
    const int levels[] = {120, 100, 90, 80, 70, 60, 50, 45, 40, 35, 30};
    for (size_t i = 0; i < std::size(levels); ++i) {
        project["phases"][i]["level"] = levels[i];
        project["phases"][i]["helperLevel"] = i < 8 ? 1 : 0;
    }
    save["data"]["currencyTotals"][0] = 5e12;
    // A moment newer than the backend's copy, so the local file is the one loaded.
    RewindLastActive(save, -2);
    WriteSave(save, data / "saveData.gd");

    const GameRun run = Play("completion.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Clicked share")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Sharing complete")) << run.output;
    EXPECT_TRUE(fs::is_regular_file(data / "shareImg.png"));
    // Gems: the first inventory of the run, then 10 for completing and 5 for sharing.
    const std::string balance = "Player has ";
    const size_t first = run.output.find(balance);
    ASSERT_NE(first, std::string::npos) << run.output;
    const double before = std::stod(run.output.substr(first + balance.size()));
    EXPECT_EQ(LoggedAmount(run.output, balance), before + 15) << run.output;
    const json after = ReadSave(data / "saveData.gd");
    EXPECT_TRUE(after["projects"][0]["isCompleted"].get<bool>());
    EXPECT_TRUE(after["projects"][0]["isGlobal"].get<bool>());
    EXPECT_EQ(after["data"]["unclaimedGems"].get<int>(), 0);
}

// A relief mission over three sessions with the embedded backend: started from the relief
// screen, its time run out (the test moves the saved mission's clock on, as hours of real time
// would), collected, and exactly what its seed yields is in the player's inventory.
TEST_F(GameScenario, AReliefMissionIsStartedCollectedAndItsSeedsRewardsGranted) {
    const GameRun first = Play("new_game.txt", {}, {});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string player = LoggedText(first.output, "Player ID: ");
    ASSERT_FALSE(player.empty()) << first.output;
    // Relief opens once project 2 is bought and its phase 5 levelled.
    {
        json save = ReadSave(data / "saveData.gd");
        json second = save["projects"][0];
        second["isPurchased"] = true;
        second["isGlobal"] = false;
        for (json& phase : second["phases"]) {
            phase["level"] = 0;
            phase["helperLevel"] = 0;
        }
        second["phases"][4]["level"] = 1;
        save["projects"].push_back(second);
        RewindLastActive(save, -2);
        WriteSave(save, data / "saveData.gd");
    }
    const GameRun start = Play("disaster_start.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    {
        // The yes to the one-time question is kept with the settings.
        std::ifstream prefsFile(data / "preferences.txt");
        const std::string prefs((std::istreambuf_iterator<char>(prefsFile)),
                                std::istreambuf_iterator<char>());
        EXPECT_TRUE(Contains(prefs, "Notifications=1")) << prefs;
        EXPECT_TRUE(Contains(prefs, "NotificationsAsked=1")) << prefs;
    }

    json save = ReadSave(data / "saveData.gd");
    ASSERT_TRUE(save["data"]["activeDisaster"].is_object()) << save["data"].dump();
    const int32_t seed = save["data"]["activeDisaster"]["seed"].get<int32_t>();
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 99999);
    EXPECT_GT(save["data"]["activeDisaster"]["timeRemaining"].get<double>(), 21000);
    EXPECT_TRUE(save["data"]["disasterSeeds"].empty()) << "the other offers are dropped";
    save["data"]["activeDisaster"]["timeRemaining"] = 1.0;
    // A moment newer than the backend's copy, so the local file is the one loaded.
    for (json& time : save["data"]["lastActiveTimes"]) {
        time["value"] = time["value"].get<int64_t>() + 2 * kTicksPerSecond;
    }
    WriteSave(save, data / "saveData.gd");

    const GameRun collect = Play("disaster_collect.txt", {}, {});
    ASSERT_EQ(collect.exitCode, 0) << collect.output;
    EXPECT_TRUE(Contains(collect.output, "Display rewards")) << collect.output;
    const json after = ReadSave(data / "saveData.gd");
    EXPECT_TRUE(after["data"]["activeDisaster"].is_null() ||
                after["data"]["activeDisaster"]["seed"].get<int>() == 0)
        << after["data"].dump();
    EXPECT_EQ(after["data"]["disastersCompleted"].get<int>(), 1);
    EXPECT_GT(after["data"]["timeRemainingBeforeDisastersRepopulate"].get<double>(), 3500);

    orvane::DisasterRewardTables tables;
    std::string error;
    ASSERT_TRUE(orvane::LoadDisasterRewardTables(
        std::string(ORVANE_SOURCE_DIR) + "/assets/data/disasters.json", tables, error))
        << error;
    orvane::SeededGenerator rng;
    const orvane::DerivedDisaster card = orvane::DeriveDisasterRewards(seed, tables, rng);
    int32_t gems = 0;
    std::map<std::string, int> items;
    for (const orvane::Reward& reward : card.rewards) {
        gems += reward.superCurrencyActual;
        if (!reward.itemId.empty()) {
            ++items[reward.itemId];
        }
    }
    auto store = orvane::server::Store::Open((data / "backend.db").string(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Balance(player), gems) << "seed " << seed;
    std::map<std::string, int> owned;
    for (const auto& item : store->Inventory(player)) {
        owned[item.itemId] += item.remainingUses.value_or(1);
    }
    EXPECT_EQ(owned, items) << "seed " << seed;
}

// After an absence the time away is credited once: at once below 30 seconds, through the
// welcome back above. The absence is the test's: the saved last-active time is moved back.
TEST_F(GameScenario, TheTimeAwayIsCreditedOnceDirectlyOrThroughTheWelcomeBack) {
    struct Case {
        int64_t secondsAway;
        const char* script;
        bool welcomeBack;
    };
    for (const Case c :
         {Case{10, "short_absence.txt", false}, Case{120, "welcome_back.txt", true}}) {
        SCOPED_TRACE(c.secondsAway);
        fs::remove_all(data);
        fs::create_directories(data);
        const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
        ASSERT_EQ(start.exitCode, 0) << start.output;
        // A helper keeps phase 1 working while the player is away; phase 2 is open, so this
        // is no longer a fresh project (which would only show its name).
        json save = ReadSave(data / "saveData.gd");
        json& phases = save["projects"][0]["phases"];
        phases[0]["level"] = 25;
        phases[0]["helperLevel"] = 1;
        phases[1]["level"] = 1;
        save["data"]["currencyTotals"][0] = 0.0;
        RewindLastActive(save, c.secondsAway);
        WriteSave(save, data / "saveData.gd");

        const GameRun back = Play(c.script, {"--offline"}, {kOfflineLogin});
        ASSERT_EQ(back.exitCode, 0) << back.output;
        const double away = LoggedAmount(back.output, "Welcome back, seconds missed: ");
        // Scripted runs keep their own clock, so the last stamp may sit a moment off the
        // wall clock either way.
        EXPECT_NEAR(away, static_cast<double>(c.secondsAway), 5) << back.output;
        const double earned = LoggedAmount(back.output, "Earned: ");
        EXPECT_GT(earned, 0) << back.output;
        EXPECT_EQ(Contains(back.output, "Collect and close welcome back"), c.welcomeBack)
            << back.output;
        if (c.welcomeBack) {
            EXPECT_DOUBLE_EQ(LoggedAmount(back.output, "Collect and close welcome back, amount: "),
                             earned);
        }
        // Paid once, and nothing left pending to be paid again.
        const json after = ReadSave(data / "saveData.gd");
        const double total = after["data"]["currencyTotals"][0].get<double>();
        EXPECT_GE(total, earned * 0.95) << "shown amounts are rounded to one decimal";
        EXPECT_LT(total, earned * 1.05 + 100) << "the run's own half second earns little";
        EXPECT_EQ(after["projects"][0]["pendingWelcomeBackCurrency"].get<double>(), 0.0);
    }
}

// With phase 2 open a delivery truck comes; tapped, it pays its load once, with the
// embedded backend logged in.
TEST_F(GameScenario, ATappedDeliveryTruckPaysItsLoad) {
    // Offline first, so the backend holds no copy that would win over the edited local save.
    const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    save["projects"][0]["phases"][1]["level"] = 1;
    save["data"]["currencyTotals"][0] = 0.0;
    WriteSave(save, data / "saveData.gd");

    const GameRun run = Play("truck_delivery.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Login was successful")) << run.output;
    const json after = ReadSave(data / "saveData.gd");
    EXPECT_EQ(after["data"]["trucksCollected"].get<int>(), 1);
    // The load is at least ten seconds of output, and the output is at least 1 a second.
    EXPECT_GE(after["data"]["currencyTotals"][0].get<double>(), 10.0);
}

// The script's clock step stands for three hours away in the middle of a session: the
// trusted clock moves on, the span is credited as an absence is (the welcome back pays it),
// the one-hour boost started just before has run out and the helper's ability has ended.
TEST_F(GameScenario, TheClockStepCreditsHoursAwayAndRunsOutTheBoostAndTheAbility) {
    const GameRun start = Play("new_game.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    // Phase 1 worked by a trained helper whose ability runs; phase 2 open, so this is no
    // longer a fresh project.
    json save = ReadSave(data / "saveData.gd");
    json& phases = save["projects"][0]["phases"];
    phases[0]["level"] = 25;
    phases[0]["helperLevel"] = 3;
    phases[0]["helperAbility_TimeRemaining"] = 20.0;
    phases[1]["level"] = 1;
    save["data"]["currencyTotals"][0] = 0.0;
    // A moment newer than the backend's copy, so this is the state the load keeps.
    RewindLastActive(save, -2);
    WriteSave(save, data / "saveData.gd");
    const std::string player = LoggedText(start.output, "Player ID: ");
    ASSERT_FALSE(player.empty()) << start.output;
    ASSERT_TRUE(GrantItem(data, player, "Boost2x1h"));

    const GameRun run = Play("clock_jump.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Successfully used a boost!")) << run.output;
    const double away = LoggedAmount(run.output, "Welcome back, seconds missed: ");
    EXPECT_NEAR(away, 3 * 3600, 2) << run.output;
    const double earned = LoggedAmount(run.output, "Earned: ");
    EXPECT_GT(earned, 0) << run.output;
    EXPECT_DOUBLE_EQ(LoggedAmount(run.output, "Collect and close welcome back, amount: "), earned);

    const json after = ReadSave(data / "saveData.gd");
    const json& phase1 = after["projects"][0]["phases"][0];
    EXPECT_EQ(phase1["helperAbility_TimeRemaining"].get<double>(), 0) << "the ability ended";
    EXPECT_EQ(phase1["helperAbility_CooldownTimeRemaining"].get<double>(), 0)
        << "and its cooldown with it";
    EXPECT_GE(after["data"]["currencyTotals"][0].get<double>(), earned * 0.95);
    EXPECT_EQ(after["projects"][0]["pendingWelcomeBackCurrency"].get<double>(), 0.0);
    // The boost started three hours before the last active time: it ran for its hour.
    const int64_t lastActive = after["data"]["lastActiveTimes"][0]["value"].get<int64_t>();
    for (const json& boost : after["data"]["activeBoosts"]) {
        const int64_t started = boost["timeStartedConvertedForSaving"]["value"].get<int64_t>();
        EXPECT_GE(lastActive - started, 3 * 3600 * kTicksPerSecond) << boost.dump();
    }
}

// The statistics count what the player did in front of the game and what was paid, the
// three hours away included but not as time played; the screen shows them. An unreadable
// statistics file is kept aside and the count starts again, the game unharmed.
TEST_F(GameScenario, TheStatisticsCountThePlayAndTheTimeAway) {
    const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    json& phases = save["projects"][0]["phases"];
    phases[0]["level"] = 25;
    phases[0]["helperLevel"] = 1;
    phases[1]["level"] = 1;
    WriteSave(save, data / "saveData.gd");
    const auto readStatistics = [&] {
        std::ifstream in(data / "statistics.json");
        return json::parse(in, nullptr, false);
    };
    const double before = readStatistics()["lifetimeEarnings"].get<double>();
    const double playedBefore = readStatistics()["secondsPlayed"].get<double>();

    const GameRun run = Play("statistics.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const double earned = LoggedAmount(run.output, "Collect and close welcome back, amount: ");
    EXPECT_GT(earned, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, ", trucks tapped 1, missions finished 0, resets 0, best #"))
        << run.output;

    const json stats = readStatistics();
    ASSERT_FALSE(stats.is_discarded());
    const double lifetime = stats["lifetimeEarnings"].get<double>();
    EXPECT_GE(lifetime - before, earned * 0.95) << "the catch-up is earnings";
    EXPECT_DOUBLE_EQ(stats["projectEarnings"][0].get<double>(), lifetime);
    double days = 0;
    for (const json& day : stats["days"]) {
        days += day["earned"].get<double>();
    }
    EXPECT_NEAR(days, lifetime, lifetime * 1e-9);
    EXPECT_EQ(stats["trucksTapped"].get<int>(), 1);
    // The run's frames, a minute or two, and never the three hours away.
    const double played = stats["secondsPlayed"].get<double>() - playedBefore;
    EXPECT_GT(played, 10) << stats.dump();
    EXPECT_LT(played, 300) << stats.dump();
    std::ifstream copyFile(data / "statistics.json.bak");
    const json copy = json::parse(copyFile, nullptr, false);
    ASSERT_FALSE(copy.is_discarded()) << "the save keeps the file it replaces";

    std::ofstream(data / "statistics.json") << "{\"trucksTapped\": [";
    const std::string path = (data / "statistics.json").string();
    const GameRun again =
        Play("short_absence.txt", {"--offline"},
             {kOfflineLogin, "The statistics file " + path +
                                 " could not be read (not valid JSON); it is kept as " + path +
                                 ".corrupt"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    std::ifstream corrupt(data / "statistics.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(corrupt), {}), "{\"trucksTapped\": [");
    // The count goes on from the copy.
    const json resumed = readStatistics();
    ASSERT_FALSE(resumed.is_discarded());
    EXPECT_EQ(resumed["trucksTapped"], copy["trucksTapped"]);
    EXPECT_GE(resumed["lifetimeEarnings"].get<double>(), copy["lifetimeEarnings"].get<double>());
}

// The stored "Graphics" option is the quality level the project screen applies: without
// one the full level, with 0 (which only the platform chooses) the lightest, 30 frames a
// second with nearest-pixel scaling.
TEST_F(GameScenario, TheStoredGraphicsOptionSetsTheQualityLevelInForce) {
    const GameRun full = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(full.exitCode, 0) << full.output;
    EXPECT_EQ(LoggedText(full.output, "Graphics quality "), "3 (High): 60 frames a second at most")
        << full.output;
    // The music question is asked again, as the new game script expects.
    std::ofstream(data / "preferences.txt") << "orvane-preferences 1\nGraphics=0\n";
    const GameRun light = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(light.exitCode, 0) << light.output;
    EXPECT_EQ(LoggedText(light.output, "Graphics quality "),
              "0 (Battery Saver): 30 frames a second at most")
        << light.output;
}

// Charity films from the embedded backend: after a long absence Collect x2 plays one and
// pays twice the amount, and the video-reward offer's film starts a boost for every project.
// Then offline the cached film still plays and still doubles the welcome back.
TEST_F(GameScenario, CharityFilmsDoubleAWelcomeBackEarnABoostAndPlayFromTheCacheOffline) {
    const GameRun start = Play("new_game.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    // Three phases open with a helper on the first, and 20 minutes away: the time counts
    // towards the donation and the video-reward offer too.
    const auto awayTwentyMinutes = [this] {
        json save = ReadSave(data / "saveData.gd");
        json& phases = save["projects"][0]["phases"];
        for (int i = 0; i < 3; ++i) {
            phases[i]["level"] = std::max(phases[i]["level"].get<int>(), 10);
        }
        phases[0]["helperLevel"] = 1;
        RewindLastActive(save, 1200);
        WriteSave(save, data / "saveData.gd");
    };
    awayTwentyMinutes();
    const GameRun online = Play("film_rewards.txt", {}, {});
    ASSERT_EQ(online.exitCode, 0) << online.output;
    const auto count = [](const std::string& text, const std::string& line) {
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(online.output, "File successfully downloaded and saved to "), 2u)
        << online.output;
    EXPECT_EQ(count(online.output, "Video finished playing"), 2u) << online.output;
    const double earned = LoggedAmount(online.output, "Earned: ");
    ASSERT_GT(earned, 0) << online.output;
    EXPECT_NEAR(LoggedAmount(online.output, "Collect and close welcome back, amount: "), 2 * earned,
                0.06 * earned)
        << "shown amounts are rounded";
    EXPECT_GT(fs::file_size(data / "video.mp4"), 1000u) << "the film is cached";
    json after = ReadSave(data / "saveData.gd");
    const json& boosts = after["data"]["activeBoosts"];
    EXPECT_TRUE(std::any_of(boosts.begin(), boosts.end(), [](const json& b) {
        return b["isAdReward"].get<bool>();
    })) << boosts.dump();

    // Without a backend the download fails at once; the cached film plays.
    awayTwentyMinutes();
    const GameRun offline = Play("film_cached.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_TRUE(Contains(offline.output, "Play cached video")) << offline.output;
    const double earnedOffline = LoggedAmount(offline.output, "Earned: ");
    ASSERT_GT(earnedOffline, 0) << offline.output;
    EXPECT_NEAR(LoggedAmount(offline.output, "Collect and close welcome back, amount: "),
                2 * earnedOffline, 0.06 * earnedOffline);
}

// The shop on the embedded backend: a gem pack bought through the desktop test store and
// validated with its key, a boost item and a day's skip bought with those gems.
TEST_F(GameScenario, AGemPackThenABoostAndASkipAreBoughtInTheShop) {
    ASSERT_EQ(Play("first_session.txt", {}, {}).exitCode, 0);
    ASSERT_EQ(Play("core_loop.txt", {}, {}).exitCode, 0);
    const double before = ReadSave(data / "saveData.gd")["data"]["currencyTotals"][0].get<double>();

    const GameRun shop = Play("shop_purchases.txt", {}, {});
    ASSERT_EQ(shop.exitCode, 0) << shop.output;
    EXPECT_TRUE(Contains(shop.output, "Receipt Validated successfully!")) << shop.output;
    EXPECT_TRUE(Contains(shop.output, "Test store: confirmed gems275")) << shop.output;
    EXPECT_EQ(LoggedText(shop.output, "Player has "), "205 super currency");
    // The store's key stays on this machine, readable by its owner only.
    const auto key = data / "test-store" / "play-signing-key.pem";
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(fs::status(key).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // Nothing is left pending: the purchase was confirmed once the backend accepted it.
    std::ifstream pending(data / "test-store" / "pending-purchases.json");
    EXPECT_EQ(json::parse(pending), json::array());
    // A day of the helper's phase, far beyond what the few seconds of the run earn.
    const double after = ReadSave(data / "saveData.gd")["data"]["currencyTotals"][0].get<double>();
    EXPECT_GT(after - before, 1e5);
}

TEST_F(GameScenario, OfflineStartFailsTheLoginHonestlyAndPlaysOnTheLocalSave) {
    const GameRun run = Play("offline_start.txt", {"--offline"}, {kOfflineLogin});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Login failed: ConnectionError")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Loading local save") || Contains(run.output, "Replaced data"))
        << run.output;
    EXPECT_TRUE(fs::exists(data / "saveData.gd")) << "the offline game is saved locally";
    EXPECT_FALSE(fs::exists(data / "backend.db")) << "no backend was started";
}

// A local save that cannot be written is no longer silent: the run says so in error lines,
// and the game plays on.
TEST_F(GameScenario, AFailedLocalSaveIsAnErrorLineOfTheRun) {
    const fs::path temporary = data / "saveData.gd.tmp";
    fs::create_directories(temporary);
    const GameRun run =
        Play("new_game.txt", {"--offline"},
             {kOfflineLogin, "FAILED TO SAVE LOCALLY",
              "Local save: cannot create " + temporary.string() + ": Is a directory"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / "saveData.gd"));
}

TEST_F(GameScenario, TheSplashLeadsToTheProjectScreen) {
    const GameRun run = RunGame({"--headless", "--offline", "--data-dir", data.string(), "--script",
                                 Script("splash_start.txt")},
                                {kOfflineLogin});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(GameScenario, AFailingScriptStepFailsTheRun) {
    const fs::path script = dir / "wrong.txt";
    std::ofstream(script) << "frames 2\nexpect-visible Nowhere/At/All\n";
    const GameRun run = RunGame({"--headless", "--skip-splash", "--offline", "--data-dir",
                                 data.string(), "--script", script.string()},
                                {kOfflineLogin, "script line 2: Nowhere/At/All is not visible"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "Nowhere/At/All is not visible")) << run.output;
}

// A completed project 1 with money to spare and ready for a reset (the save is the test's):
// the script buys project 2 on the map, switches back to project 1 through the map, collects,
// and resets project 1 from the list of all projects opened over the map.
TEST_F(GameScenario, BuyingSwitchingCollectingAndResettingThroughTheMap) {
    const GameRun start = Play("new_game.txt", {}, {});
    ASSERT_EQ(start.exitCode, 0) << start.output;
    json save = ReadSave(data / "saveData.gd");
    save["projects"][0]["isCompleted"] = true;
    save["projects"][0]["phases"][0]["level"] = 40;
    save["data"]["currencyTotals"] = json::array({1e12});
    save["data"]["totalsEarnedThisPrestige"] = json::array({2e11});
    RewindLastActive(save, -2);
    WriteSave(save, data / "saveData.gd");

    const GameRun run = Play("map_and_prestige.txt", {}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Go to project 2")) << run.output;
    EXPECT_TRUE(Contains(run.output, "OnSceneLoaded, project 2")) << run.output;
    EXPECT_TRUE(Contains(run.output, "OnSceneLoaded, project 1")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Last active times after collecting")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Do prestige project 1")) << run.output;
    const json after = ReadSave(data / "saveData.gd");
    ASSERT_GE(after["projects"].size(), 2u);
    EXPECT_TRUE(after["projects"][1]["isPurchased"].get<bool>());
    // Project 2 cost its price from project 1's global funds; the reset left the balance.
    const json& first = after["projects"][0];
    EXPECT_EQ(first["timesReset"].get<int>(), 1);
    EXPECT_FALSE(first["isCompleted"].get<bool>());
    EXPECT_TRUE(first["wasCompleted"].get<bool>());
    EXPECT_EQ(first["phases"][0]["level"].get<int>(), 1);
    EXPECT_EQ(after["data"]["currentProject"].get<int>(), 1);
    EXPECT_EQ(after["data"]["totalsEarnedThisPrestige"][0].get<double>(), 0);
    EXPECT_GT(after["data"]["currencyTotals"][0].get<double>(), 1e11);
}

TEST_F(GameScenario, BrokenBalanceDataStopsTheStartWithOneClearLine) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "data");
    for (const auto& entry : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "assets/data")) {
        fs::copy(entry.path(), assets / "data" / entry.path().filename(),
                 fs::copy_options::recursive);
    }
    std::ofstream(assets / "data" / "phases.json") << "{ \"phases\": [ {";
    const GameRun run = RunGame(
        {"--headless", "--offline", "--data-dir", data.string(), "--assets", assets.string()}, {});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "cannot load the game balance")) << run.output;
    EXPECT_TRUE(Contains(run.output, "phases.json")) << run.output;
    EXPECT_FALSE(fs::exists(data / "saveData.gd")) << "nothing was started";
}

TEST_F(GameScenario, HelpAndUnknownOptions) {
    const GameRun help = RunGame({"--help"}, {});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--script", "--screenshot", "--backend", "--title", "--offline",
          "--data-dir", "--width", "--assets", "--skip-splash", "--measure"}) {
        EXPECT_TRUE(Contains(help.output, option)) << option;
    }
    const GameRun wrong = RunGame({"--no-such-thing"}, {});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(Contains(wrong.output, "unknown option --no-such-thing")) << wrong.output;
}

}  // namespace
