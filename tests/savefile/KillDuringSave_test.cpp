#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"

namespace orvane {
namespace {

// A saving process killed at random moments never leaves a save that cannot be read, and
// never loses a save it had already reported as written. Each round a child process saves
// a counter as fast as the writer allows, reporting every finished save through a pipe; the
// parent kills it without warning and reads what is on disk. ORVANE_KILLS sets the number
// of rounds (40 by default; the attack ran 1,000).
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

[[noreturn]] void SaveForever(const std::string& folder, const std::string& path, int32_t first,
                              int report) {
    SaveFileWriter writer;
    PlayerSaveData save;
    save.hasLoadedOnce = true;
    for (int32_t n = first;; ++n) {
        save.data.trucksCollected = n;
        writer.Submit(folder, path, WriteSaveFile(save), [report, n](bool ok, const std::string&) {
            if (ok && ::write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                std::_Exit(3);
            }
        });
        writer.Flush();
    }
}

TEST(KillDuringSave, TheFileIsAlwaysWholeAndNoReportedSaveIsLost) {
    const char* setting = std::getenv("ORVANE_KILLS");
    const int kills = setting != nullptr ? std::atoi(setting) : 40;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "saveData.gd").string();
    std::mt19937 random(20261225);
    int32_t next = 1;
    int killedMidWrite = 0;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(folder.string(), path, next, fds[1]);
        }
        ::close(fds[1]);
        // The kill lands at a random moment after the round's first save, so every round
        // moves the counter on however loaded the machine is.
        int32_t reported = 0;
        ASSERT_EQ(::read(fds[0], &reported, sizeof reported),
                  static_cast<ssize_t>(sizeof reported));
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 5'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
        int32_t n = 0;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            reported = n;
        }
        ::close(fds[0]);
        ASSERT_TRUE(std::filesystem::exists(path)) << "a reported save is missing";
        killedMidWrite += std::filesystem::exists(path + ".tmp") ? 1 : 0;
        const std::vector<uint8_t> bytes = ReadFile(path);
        std::unique_ptr<PlayerSaveData> back;
        SaveFileError error;
        ASSERT_TRUE(ReadSaveFile(bytes, back, error)) << "round " << round << ": " << error.message;
        EXPECT_GE(back->data.trucksCollected, reported) << "round " << round;
        next = back->data.trucksCollected + 1;
    }
    std::filesystem::remove_all(folder);
    // How many kills landed inside a write; were none to, the test would prove little.
    RecordProperty("killedMidWrite", killedMidWrite);
    EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
}  // namespace orvane
