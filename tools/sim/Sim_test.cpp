/*
 * Tests the simulator through its command line, in the same process: Sim hands arguments and input
 * text to RunSim and collects the exit code and both output streams. State files for the step
 * command are written to the system's temporary directory, and expected amounts are worked out
 * from the balance in the source tree, so they follow changes to its numbers. The last two tests
 * skip the command line and call RunGreedyPlayer, since they check times in its result.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/data/BalanceLoader.h"
#include "tools/sim/GreedyPlayer.h"
#include "tools/sim/SimArguments.h"

namespace orvane::sim {
namespace {

struct SimRun {
    int code;
    std::string out;
    std::string err;
};

// The arguments begin with the subcommand; there is no program name in front, as RunSim reads the
// subcommand from args[0].
SimRun Sim(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunSim(args, in, out, err);
    return {code, out.str(), err.str()};
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("orvane-sim-test-" + name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is used. An existing file of the same name is overwritten.
    std::ofstream(path) << text;
    return path.string();
}

TEST(SimTest, FormatAndDuration) {
    // 1250 is 1.25 thousand and is shown rounded up as 1.3K, while 999 stays below the first
    // suffix.
    EXPECT_EQ(Sim({"format"}, "999\n1250\n").out, "999\n1.3K\n");
    EXPECT_EQ(Sim({"format", "--currency"}, "2500000\n").out, "#2.5M\n");
    // 65 seconds is shown as minutes and seconds, 3900 seconds (65 minutes) as hours and minutes.
    EXPECT_EQ(Sim({"duration"}, "65\n3900\n").out, "1:05\n1h05\n");
    // The second line is not a number. The first must still be printed, so a failure keeps the
    // output that came before it.
    const SimRun bad = Sim({"format"}, "12\nabc\n");
    EXPECT_NE(bad.code, 0);
    EXPECT_EQ(bad.out, "12\n");
    EXPECT_NE(bad.err.find("2"), std::string::npos);
}

TEST(SimTest, StepAdvancesAStateFile) {
    // Phase 1 with a helper, 3-second cycles and 10 per cycle, stepped by 10 s.
    const std::string state = WriteFile("state.json", R"({
        "globalData": {"currentProject": 1, "lastActiveTimes": [{"value": 0}]},
        "project1": {"isPurchased": true, "isGlobal": true}
    })");
    GameBalance balance;
    ASSERT_FALSE(LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance));
    const SimRun run = Sim({"step", "--state", state, "--project", "1", "--seconds", "10",
                            "--reduce-timers", "--now", "133000000000000000"});
    ASSERT_EQ(run.code, 0) << run.err;
    // A fresh project: phase 1 at level 1 without a helper is not running, so nothing.
    EXPECT_EQ(run.out.substr(0, 2), "0\n");
    EXPECT_NE(run.out.find("\"project1\""), std::string::npos);
    EXPECT_NE(run.out.find("\"globalData\""), std::string::npos);

    const float time = balance.phaseData.GetPhase(1).time;
    // Phase 1 is at level 2 in the next state, and its output per cycle is rounded up to a whole
    // number.
    const double output = std::ceil(balance.phaseData.GetPhase(1).baseOutput * 2);
    // Here project1 is a string that itself holds JSON, while the state above nests it as an
    // object; step has to accept both.
    const std::string running = WriteFile("running.json", R"({
        "globalData": {"currentProject": 1},
        "project1": "{\"isPurchased\":true,\"phases\":[{\"level\":2,\"helperLevel\":1},{},{},{},{},{},{},{},{},{},{},{},{},{},{}]}"
    })");
    // Four and a half cycles pay for four, and the owned item doubles them: an output of 10 would
    // give 10 * 4 * 2 = 80. Stopping in mid-cycle keeps float rounding from tipping the count to 3
    // or 5.
    const SimRun step = Sim({"step", "--state", running, "--project", "1", "--seconds",
                             std::to_string(time * 4.5f), "--own", "DoubleUp"});
    ASSERT_EQ(step.code, 0) << step.err;
    char expected[64];
    // Seventeen significant digits identify a double exactly, so the texts can be compared without
    // a tolerance.
    std::snprintf(expected, sizeof expected, "%.17g\n", output * 4 * 2);
    EXPECT_EQ(step.out.substr(0, step.out.find('\n') + 1), expected);
}

TEST(SimTest, BadInputGivesOneLineAndAnExitCode) {
    const std::string notJson = WriteFile("bad.json", "{nope");
    const std::string wrongShape = WriteFile("shape.json", R"({"project1": {"timesReset": "x"}})");
    // An empty object is enough as a state, so the cases using it fail on their arguments and not
    // on the file.
    const std::string good = WriteFile("good.json", "{}");
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Each case pairs a command line with a piece of the message it must cause. The vector's type
    // is spelled out because nested braces alone give the loop no type to deduce.
    for (const Case& c : std::vector<Case>{
             {{}, "usage"},
             {{"fly"}, "unknown command"},
             {{"step", "--state", "/nonexistent/state.json", "--project", "1", "--seconds", "1"},
              "cannot read"},
             {{"step", "--state", notJson, "--project", "1", "--seconds", "1"}, "not a JSON"},
             {{"step", "--state", wrongShape, "--project", "1", "--seconds", "1"},
              "project1 /timesReset"},
             {{"step", "--state", good, "--project", "15", "--seconds", "1"}, "out of range"},
             {{"step", "--state", good, "--project", "0", "--seconds", "1"}, "out of range"},
             {{"step", "--state", good, "--seconds", "1"}, "needs --state"},
             {{"step", "--state", good, "--project", "x", "--seconds", "1"}, "not a whole"},
             {{"play", "--data", "/nonexistent"}, "currency.json"},
             {{"play", "--hours"}, "needs a value"},
             {{"play", "--project", "99"}, "out of range"},
             {{"format", "--loud"}, "unknown option"},
             {{"play", "--player", "robot"}, "--player is program or person"},
             {{"play", "--player", "person", "--tick", "1"}, "for the program player"},
             {{"play", "--player", "person", "--project", "2"}, "for the program player"},
             {{"play", "--player", "person", "--hours", "1000"}, "at most 744"},
             {{"play", "--seed", "-1"}, "--seed must not be below 0"},
             {{"play", "--seed", "1.5"}, "not a whole"},
         }) {
        const SimRun run = Sim(c.args);
        EXPECT_NE(run.code, 0) << c.fragment;
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
        // At least one line and not exactly one, because an unknown command and an empty command
        // line also print the usage text, which has several.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n') >= 1, true);
    }
}

TEST(SimTest, StepWithACurrentProjectOutsideTheGameUsesProjectOne) {
    // One value just below the first project, one negative, and the largest 32-bit integer, to
    // cover both ends of the range.
    for (const char* current : {"0", "-3", "2147483647"}) {
        SCOPED_TRACE(current);
        const std::string state =
            WriteFile("current.json", std::string(R"({"globalData": {"currentProject": )") +
                                          current + R"(}, "project1": {"isPurchased": true}})");
        const SimRun run = Sim({"step", "--state", state, "--project", "1", "--seconds", "10",
                                "--now", "133000000000000000"});
        ASSERT_EQ(run.code, 0) << run.err;
        // The replacement is reported on `err` although the command succeeds with code 0.
        EXPECT_NE(run.err.find("is not a project; using project 1"), std::string::npos) << run.err;
        // Skips the line with the amount, which leaves only the state.
        const auto json = run.out.substr(run.out.find('\n') + 1);
        EXPECT_NE(json.find("\"currentProject\": 1,"), std::string::npos);
        // The corrected number must be written back, and falling back to project 1 must not add an
        // entry for another project.
        EXPECT_EQ(json.find("\"project2\""), std::string::npos);
    }
}

TEST(SimTest, PlayChoosesThePlayer) {
    const SimRun person = Sim({"play", "--player", "person", "--hours", "0.5", "--seed", "3"});
    ASSERT_EQ(person.code, 0) << person.err;
    EXPECT_NE(person.out.find("taps, earned"), std::string::npos) << person.out;
    // Times are printed as h:mm:ss, so "0:0" accepts anything from 0:00:00 to 0:09:59.
    EXPECT_NE(person.out.find("\n  first helper hired: 0:0"), std::string::npos) << person.out;
    // Without --player the program plays; the missing tap summary shows that this was not the
    // person.
    const SimRun program = Sim({"play", "--hours", "0.5"});
    ASSERT_EQ(program.code, 0) << program.err;
    EXPECT_EQ(program.out.find("taps, earned"), std::string::npos) << program.out;
    EXPECT_NE(program.out.find("\nmilestones:\n"), std::string::npos) << program.out;
}

// The pacing the balance promises: the first helper within about two minutes of play.
TEST(SimTest, FirstHelperComesEarly) {
    GameBalance balance;
    ASSERT_FALSE(LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance));
    PlayOptions options;
    options.hours = 0.25;
    // Without breaks no time is spent away, so the limits below are limits on play. The run covers
    // 0.25 hours, or 900 seconds.
    options.breakMinutes = 0;
    std::ostringstream timeline;
    const PlayResult result = RunGreedyPlayer(balance, options, timeline);
    // The lower bound turns away zero and negative times, and the upper one leaves half a minute
    // beyond the two minutes promised.
    EXPECT_GT(result.firstHelperAffordable, 0) << timeline.str();
    EXPECT_LE(result.firstHelperAffordable, 150) << timeline.str();
    // The same wording as the line SimPlayer::LevelUp writes; change both together.
    EXPECT_NE(timeline.str().find("phase 2 unlocked"), std::string::npos);
}

// The first achievement reward comes within the first minutes, and a quarter of an hour pays
// a few boosts' worth of gems, not the shop's whole stock.
TEST(SimTest, FirstAchievementComesEarly) {
    GameBalance balance;
    ASSERT_FALSE(LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance));
    PlayOptions options;
    options.hours = 0.25;
    options.breakMinutes = 0;
    std::ostringstream timeline;
    const PlayResult result = RunGreedyPlayer(balance, options, timeline);
    EXPECT_GT(result.firstAchievement, 0) << timeline.str();
    EXPECT_LE(result.firstAchievement, 120) << timeline.str();
    // The gems are those of the whole quarter hour. The lower bound catches rewards that come too
    // slowly, the upper one rewards that are too generous.
    EXPECT_GE(result.achievementGems, 20) << timeline.str();
    EXPECT_LE(result.achievementGems, 120) << timeline.str();
    // The line is matched with its goal, currency name and reward, so changing any of these in the
    // balance means changing this text too.
    EXPECT_NE(timeline.str().find("achievement 1 level 1: Earn #1K KelmoCoin in total (+3 gems)"),
              std::string::npos)
        << timeline.str();
}

}  // namespace
}  // namespace orvane::sim
