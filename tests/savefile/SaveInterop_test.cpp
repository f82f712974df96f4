// The save file against the platform's own BinaryFormatter: a C# program with the game's
// records, built with Mono's compiler at test time, reads what the game writes and writes
// what the game must read. Both sides print the save as the same canonical text.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/state/SaveFile.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The two literals join at compile time, so ORVANE_SOURCE_DIR must be a macro that expands to a
// string literal.
const fs::path kProgram = ORVANE_SOURCE_DIR "/tests/savefile/SaveInterop.cs";

// A status of -1 means the command never started or could not be waited for. Otherwise it is the
// raw wait status from pclose, not the exit code: 0 is a normal exit with code 0, while on Linux
// an exit code of 1 appears as 256. Compare it with 0 only.
struct Command {
    int status = -1;
    std::string out;
};

// Runs a command line built only from this test's own paths.
Command Shell(const std::string& command) {
    Command run;
    // Folding stderr into the output puts compiler errors and Mono's exceptions into the failure
    // messages. It also means that a warning printed by Mono becomes part of the text the tests
    // compare.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t n = 0;
    // The pipe is drained before pclose, because a child that fills it would block and never exit.
    // Appending by count keeps zero bytes too.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    // Waits for the process to end, so a file the command writes is complete once Shell returns.
    run.status = pclose(pipe);
    return run;
}

// Single quotes stop the shell from splitting the path at spaces or expanding a $ in it. The path
// must hold no single quote itself.
std::string Quote(const fs::path& path) {
    return std::string("'").append(path.string()).append("'");
}

std::string B(bool b) {
    return b ? "1" : "0";
}
std::string F(float f) {
    return std::to_string(std::bit_cast<int32_t>(f));
}
// The 64-bit counterpart of F: 0.1 + 0.2 and 0.3 come out one apart, where a short decimal would
// print both as 0.3.
std::string D(double d) {
    return std::to_string(std::bit_cast<int64_t>(d));
}

// Puts a comma before each item but the first, so {5, -6, 7} becomes [5,-6,7] and an empty list
// becomes [].
template <typename T, typename Format>
std::string List(const std::vector<T>& items, Format format) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i ? "," : "";
        out += format(items[i]);
    }
    return out + "]";
}

// The same text as the C# program's Dump.
std::string CanonicalText(const PlayerSaveData& save) {
    std::ostringstream out;
    // Floating-point fields are turned into text by F or D before they get here, since the
    // stream's default of six significant digits would hide small differences.
    auto line = [&](const std::string& key, const auto& value) {
        out << key << '=' << value << '\n';
    };
    auto integer = [](auto v) { return std::to_string(v); };
    line("hasLoadedOnce", B(save.hasLoadedOnce));
    const PlayerSaveDataToSave& d = save.data;
    line("data.versionNumber", d.versionNumber);
    line("data.unclaimedGems", d.unclaimedGems);
    line("data.totalEarningsAllTime", D(d.totalEarningsAllTime));
    line("data.highestEverMainCurrency", D(d.highestEverMainCurrency));
    line("data.lastPrestigeDate", d.lastPrestigeDate.value);
    line("data.currentProject", d.currentProject);
    line("data.trucksCollected", d.trucksCollected);
    line("data.disastersCompleted", d.disastersCompleted);
    line("data.timeRemainingBeforeDisastersRepopulate",
         F(d.timeRemainingBeforeDisastersRepopulate));
    line("data.disasterSeeds", List(d.disasterSeeds, integer));
    // A missing disaster gets a line of its own, so it cannot be mistaken for one whose seed and
    // time are zero.
    if (!d.activeDisaster) {
        line("data.activeDisaster", "null");
    } else {
        line("data.activeDisaster.seed", d.activeDisaster->seed);
        line("data.activeDisaster.timeRemaining", F(d.activeDisaster->timeRemaining));
    }
    line("data.achievementsClaimedLevels", List(d.achievementsClaimedLevels, integer));
    // The count is printed even for an empty list, and it makes a lost or extra entry show up
    // before the entries themselves.
    line("data.activeBoosts.count", d.activeBoosts.size());
    for (size_t i = 0; i < d.activeBoosts.size(); ++i) {
        const std::string k = std::string("data.activeBoosts[") + std::to_string(i) + "].";
        line(k + "boostIndex", d.activeBoosts[i].boostIndex);
        line(k + "isAdReward", B(d.activeBoosts[i].isAdReward));
        line(k + "timeStartedConvertedForSaving",
             d.activeBoosts[i].timeStartedConvertedForSaving.value);
    }
    line("data.lastDonationTime", d.lastDonationTime.value);
    line("data.currencyTotals", List(d.currencyTotals, D));
    line("data.totalsEarnedThisPrestige", List(d.totalsEarnedThisPrestige, D));
    line("data.lastActiveTimes",
         List(d.lastActiveTimes, [](const JsonDateTime& t) { return std::to_string(t.value); }));
    // A missing list prints null and an empty one prints a count of 0, so the two stay distinct.
    // The early return works because projects are the last section; a field added after them would
    // be left out here.
    if (!save.projects) {
        line("projects", "null");
        return out.str();
    }
    line("projects.count", save.projects->size());
    for (size_t i = 0; i < save.projects->size(); ++i) {
        const ProjectSaveData& p = (*save.projects)[i];
        const std::string k = std::string("projects[") + std::to_string(i) + "].";
        line(k + "pendingWelcomeBackCurrency", D(p.pendingWelcomeBackCurrency));
        line(k + "timesReset", p.timesReset);
        line(k + "isPurchased", B(p.isPurchased));
        line(k + "isCompleted", B(p.isCompleted));
        line(k + "wasCompleted", B(p.wasCompleted));
        line(k + "isGlobal", B(p.isGlobal));
        line(k + "phases.count", p.phases.size());
        for (size_t j = 0; j < p.phases.size(); ++j) {
            const PhaseSaveData& ph = p.phases[j];
            const std::string pk = k + std::string("phases[") + std::to_string(j) + "].";
            line(pk + "level", ph.level);
            line(pk + "helperLevel", ph.helperLevel);
            line(pk + "inProgress", B(ph.inProgress));
            line(pk + "fractionOfCycleRemaining", F(ph.fractionOfCycleRemaining));
            // Copied into a vector because List accepts nothing else. Flags true, false, false,
            // true print as [1,0,0,1].
            line(pk + "bonusesPurchased",
                 List(std::vector<bool>(ph.bonusesPurchased.begin(), ph.bonusesPurchased.end()),
                      [](bool b) { return B(b); }));
            line(pk + "helperAbility_TimeRemaining", F(ph.helperAbility_TimeRemaining));
            line(pk + "helperAbility_CooldownTimeRemaining",
                 F(ph.helperAbility_CooldownTimeRemaining));
        }
        line(k + "projectNumber", p.projectNumber());
    }
    return out.str();
}

// A late-game player: all 14 projects, boosts running, a disaster on, lists past capacity.
std::unique_ptr<PlayerSaveData> GameSave() {
    auto save = std::make_unique<PlayerSaveData>();
    save->hasLoadedOnce = true;
    PlayerSaveDataToSave& d = save->data;
    d.versionNumber = 1;
    d.unclaimedGems = 50;
    d.totalEarningsAllTime = 7.25e21;
    // The sum is not the double nearest to 0.3, so it survives only if the last bit is kept.
    d.highestEverMainCurrency = 0.1 + 0.2;
    d.lastPrestigeDate = JsonDateTime{133'100'000'000'000'000};
    d.currentProject = 14;
    d.trucksCollected = 321;
    d.disastersCompleted = 9;
    d.timeRemainingBeforeDisastersRepopulate = 1e-3f;
    // Both ends of the 32-bit range are included. The lowest is written as a subtraction because
    // 2147483648 alone does not fit an int.
    d.disasterSeeds = {5, -6, 7, 2147483647, -2147483647 - 1};
    d.activeDisaster = DisasterSaveData(77, 45.5f);
    d.achievementsClaimedLevels = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The start times differ by one unit and only the third boost is an ad reward, so swapped or
    // repeated entries change the text.
    for (int i = 0; i < 6; ++i) {
        d.activeBoosts.emplace_back(i, DateTime::FromFileTimeUtc(133'200'000'000'000'000 + i),
                                    i == 2);
    }
    d.lastDonationTime = JsonDateTime{-1};
    // Creates the empty list that the loop below fills.
    save->projects.emplace();
    for (int n = 1; n <= 14; ++n) {
        ProjectSaveData& p = save->projects->emplace_back();
        p.Init(n);
        // 1e300 is far beyond the range of a float, so narrowing on the way would show.
        p.pendingWelcomeBackCurrency = n == 14 ? 1e300 : 0;
        p.timesReset = n % 5;
        p.isPurchased = true;
        // Together with wasCompleted this covers all four pairs: project 1 is true and false, 2 is
        // true and true, 13 is false and false, 14 is false and true.
        p.isCompleted = n < 13;
        p.wasCompleted = n % 2 == 0;
        p.isGlobal = n == 1;
        for (int j = 0; j < kSavedPhasesPerProject; ++j) {
            PhaseSaveData& ph = p.phases[static_cast<size_t>(j)];
            // Encodes the position: phase 2 of project 3 gets level 302, so a misplaced phase can
            // be recognised by its level.
            ph.level = n * 100 + j;
            ph.helperLevel = j % 4;
            ph.inProgress = (n + j) % 3 == 0;
            ph.fractionOfCycleRemaining = static_cast<float>(j) / 7.0f;
            ph.bonusesPurchased = {j > 0, j > 4, j > 8, (n + j) % 2 == 1};
            ph.helperAbility_TimeRemaining = static_cast<float>(n) * 0.25f;
            // Negative zero equals zero under ==, so only the bit text from F reveals a lost sign.
            ph.helperAbility_CooldownTimeRemaining = -0.0f;
        }
        d.currencyTotals.push_back(n * 1.0e12 + 0.5);
        d.totalsEarnedThisPrestige.push_back(n * 3.0e12);
        d.lastActiveTimes.push_back(JsonDateTime{133'300'000'000'000'000 + n});
    }
    return save;
}

// The C# program is built once for the suite and shared by its tests through the static members,
// since each test runs on a fresh fixture object.
class SaveInterop : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() /
               (std::string("orvane-save-interop-") + std::to_string(getpid()));
        fs::create_directories(dir_);
        if (Shell("command -v mcs && command -v mono").status != 0) {
            setupError_ =
                "Mono is not installed: the test needs mcs (package mono-mcs) and mono "
                "(package mono-runtime); scripts/deps.sh installs both";
            return;
        }
        // The output name also becomes the assembly name, which BinaryFormatter records in the
        // stream beside the types. Renaming the program would change what it writes.
        const Command build = Shell(std::string("mcs -nologo -out:") +
                                    Quote(dir_ / "Assembly-CSharp.exe") + " " + Quote(kProgram));
        if (build.status != 0) {
            setupError_ =
                std::string("mcs could not build ") + kProgram.string() + ":\n" + build.out;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // A fatal failure here keeps the test body from running, so Mono is never called without a
    // built program, and a missing Mono fails the test instead of passing unnoticed.
    void SetUp() override {
        if (!setupError_.empty()) {
            FAIL() << setupError_;
        }
    }

    static Command Mono(const std::string& mode, const fs::path& file) {
        return Shell(std::string("mono ") + Quote(dir_ / "Assembly-CSharp.exe") + " " + mode + " " +
                     Quote(file));
    }

    static inline fs::path dir_;
    static inline std::string setupError_;
};

TEST_F(SaveInterop, BinaryFormatterReadsEveryValueTheGameWrote) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "late game" : "bare record");
        const std::unique_ptr<PlayerSaveData> save =
            full ? GameSave() : std::make_unique<PlayerSaveData>();
        const fs::path file = dir_ / "from-game.gd";
        const std::vector<uint8_t> bytes = WriteSaveFile(*save);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Mono opens it; a named stream could still hold bytes in its
        // buffer.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const Command dump = Mono("dump", file);
        // On failure the output holds an error message rather than a dump, so comparing it would
        // be pointless.
        ASSERT_EQ(dump.status, 0) << dump.out;
        EXPECT_EQ(dump.out, CanonicalText(*save));
    }
}

TEST_F(SaveInterop, TheGameReadsEveryValueBinaryFormatterWrote) {
    const fs::path file = dir_ / "from-formatter.gd";
    const Command written = Mono("write", file);
    ASSERT_EQ(written.status, 0) << written.out;
    std::ifstream in(file, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator. This iterator type reads raw
    // characters and does not skip whitespace bytes.
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    std::unique_ptr<PlayerSaveData> read;
    SaveFileError error;
    // Must stay an ASSERT: the lines below dereference the record.
    ASSERT_TRUE(ReadSaveFile(bytes, read, error))
        << SaveFileErrorName(error.kind) << " at " << error.offset << ": " << error.message;
    EXPECT_EQ(CanonicalText(*read), written.out);
    // The game writes the same record exactly as the platform did.
    EXPECT_EQ(WriteSaveFile(*read), bytes);
}

}  // namespace
}  // namespace orvane
