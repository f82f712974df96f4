// The game program end to end: headless runs of the real binary on a data folder of the
// test's own, with the embedded backend or offline.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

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

GameRun RunGame(const std::vector<std::string>& arguments) {
    std::string command;
    AppendQuoted(command, ORVANE_GAME_BINARY);
    for (const auto& a : arguments) {
        command.push_back(' ');
        AppendQuoted(command, a);
    }
    command.append(" 2>&1");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct GameScenario : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("orvane_game_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = dir / "data";
    GameScenario() {
        fs::remove_all(dir);
        fs::create_directories(data);
    }
    ~GameScenario() override { fs::remove_all(dir); }

    static std::string Script(const std::string& name) {
        return std::string(ORVANE_GAME_SCRIPTS) + "/" + name;
    }
    GameRun Play(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--headless",  "--skip-splash", "--data-dir",
                                           data.string(), "--script",      Script(script)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunGame(arguments);
    }
};

TEST_F(GameScenario, ProgressSurvivesARestartFromTheLocalFileAndFromTheBackend) {
    const GameRun first = Play("first_session.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Contains(first.output, "Login was successful")) << first.output;
    EXPECT_TRUE(Contains(first.output, "SaveUserData was successful")) << first.output;
    ASSERT_TRUE(fs::exists(data / "saveData.gd"));
    ASSERT_TRUE(fs::exists(data / "backend.db"));

    const GameRun local = Play("resume.txt");
    ASSERT_EQ(local.exitCode, 0) << local.output;

    // Without the local file the progress can only come from the backend's copy.
    fs::remove(data / "saveData.gd");
    const GameRun cloud = Play("resume.txt");
    ASSERT_EQ(cloud.exitCode, 0) << cloud.output;
    EXPECT_TRUE(Contains(cloud.output, "Online save is more recent")) << cloud.output;
}

TEST_F(GameScenario, OfflineStartFailsTheLoginHonestlyAndPlaysOnTheLocalSave) {
    const GameRun run = Play("offline_start.txt", {"--offline"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "Login failed: ConnectionError")) << run.output;
    EXPECT_TRUE(Contains(run.output, "Loading local save") || Contains(run.output, "Replaced data"))
        << run.output;
    EXPECT_TRUE(fs::exists(data / "saveData.gd")) << "the offline game is saved locally";
    EXPECT_FALSE(fs::exists(data / "backend.db")) << "no backend was started";
}

TEST_F(GameScenario, TheSplashLeadsToTheProjectScreen) {
    const GameRun run = RunGame({"--headless", "--offline", "--data-dir", data.string(), "--script",
                                 Script("splash_start.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(GameScenario, AFailingScriptStepFailsTheRun) {
    const fs::path script = dir / "wrong.txt";
    std::ofstream(script) << "frames 2\nexpect-visible Nowhere/At/All\n";
    const GameRun run = RunGame({"--headless", "--skip-splash", "--offline", "--data-dir",
                                 data.string(), "--script", script.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "Nowhere/At/All is not visible")) << run.output;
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
        {"--headless", "--offline", "--data-dir", data.string(), "--assets", assets.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "cannot load the game balance")) << run.output;
    EXPECT_TRUE(Contains(run.output, "phases.json")) << run.output;
    EXPECT_FALSE(fs::exists(data / "saveData.gd")) << "nothing was started";
}

TEST_F(GameScenario, HelpAndUnknownOptions) {
    const GameRun help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--script", "--screenshot", "--backend", "--title", "--offline",
          "--data-dir", "--width", "--assets", "--skip-splash", "--measure"}) {
        EXPECT_TRUE(Contains(help.output, option)) << option;
    }
    const GameRun wrong = RunGame({"--no-such-thing"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(Contains(wrong.output, "unknown option --no-such-thing")) << wrong.output;
}

}  // namespace
