/*
 * Exercises the background save writer against real files in a temporary directory. Most tests
 * hold the writer thread inside its before-write hook, queue more requests while it is stuck,
 * release it and then check the file's bytes and the recorded reports. Two promises carry the
 * handshake: one tells the test that the writer has reached the hook, the other lets the writer go
 * on. The last test goes through PlayerSaveData and the shared writer to show that a load waits
 * for a save in progress.
 */
#include "game/state/SaveFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Gives each test its own directory and an empty report list, so no file or outcome carries over
// between tests.
class SaveFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place with the name it chose, so this has to be a
        // writable array rather than a pointer to a literal.
        char pattern[] = "/tmp/orvane-writer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/saveData.gd";
    }
    void TearDown() override {
        // The error_code overload does not throw, so a failed clean-up cannot break a test that
        // has passed.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file exists.
    std::string Contents(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The vector needs no lock: reports run inside DeliverResults or Flush, on the test's own
    // thread.
    SaveFileWriter::Report Recorder() {
        return [this](bool ok, const std::string& error) { reports.emplace_back(ok, error); };
    }

    // Holds the writer thread before its next write until released.
    struct Gate {
        std::promise<void> reached;
        std::promise<void> release;
        // Must stay declared after release, because members are initialised in declaration order
        // and this one takes its future from release.
        std::shared_future<void> released{release.get_future().share()};
        // Lets later writes pass straight through. Setting the reached promise a second time would
        // throw on the writer thread.
        bool first = true;
        void Install(SaveFileWriter& writer) {
            // The hook keeps a pointer to this gate, so the writer must have finished its writes
            // before the gate goes out of scope.
            writer.SetBeforeWriteHook([this](const std::string&) {
                if (first) {
                    first = false;
                    reached.set_value();
                    released.wait();
                }
            });
        }
    };

    std::string folder;
    std::string path;
    std::vector<std::pair<bool, std::string>> reports;
};

TEST_F(SaveFileWriterTest, TheMainThreadGoesOnWhileASlowWriteIsUnderWay) {
    SaveFileWriter writer;
    Gate gate;
    gate.Install(writer);
    writer.Submit(folder, path, Bytes("first"), Recorder());
    // Once this returns, "first" has left the queue and is being written, so "second" cannot
    // replace it and both will report.
    gate.reached.get_future().wait();
    // The writer is stuck inside the write; Submit and DeliverResults still return.
    writer.Submit(folder, path, Bytes("second"), Recorder());
    writer.DeliverResults();
    EXPECT_TRUE(reports.empty());
    // The hook runs before the write starts, so nothing is on disk yet.
    EXPECT_FALSE(fs::exists(path));
    gate.release.set_value();
    writer.Flush();
    EXPECT_EQ(Contents(path), "second");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].first);
    EXPECT_TRUE(reports[1].first);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SaveFileWriterTest, ANewerRequestReplacesAQueuedOneAndTheLastBytesWin) {
    SaveFileWriter writer;
    Gate gate;
    gate.Install(writer);
    const std::string other = folder + "/other.gd";
    writer.Submit(folder, path, Bytes("busy"), Recorder());
    gate.reached.get_future().wait();
    // Queued behind the write in progress: 2 and 3 for the same file, one for another.
    writer.Submit(folder, path, Bytes("2"), Recorder());
    writer.Submit(folder, other, Bytes("other"), Recorder());
    // Takes the place of "2", which is still queued because the writer is held at "busy".
    writer.Submit(folder, path, Bytes("3"), Recorder());
    gate.release.set_value();
    writer.Flush();
    EXPECT_EQ(Contents(path), "3");
    EXPECT_EQ(Contents(other), "other");
    // "2" was never written: only the busy write, the other file and "3" report.
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(SaveFileWriterTest, AFailedWriteIsReportedOnTheCallingThreadAndKeepsTheOldFile) {
    SaveFileWriter writer;
    writer.Submit(folder, path, Bytes("good"), Recorder());
    writer.Flush();
    // A directory sitting on the temporary file's name makes creating that file fail, before the
    // rename could touch the good save.
    fs::create_directory(path + ".tmp");
    writer.Submit(folder, path, Bytes("lost"), Recorder());
    writer.Flush();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].first);
    EXPECT_FALSE(reports[1].first);
    EXPECT_NE(reports[1].second.find("cannot create " + path + ".tmp"), std::string::npos)
        << reports[1].second;
    EXPECT_EQ(Contents(path), "good");

    // The folder itself does not exist here, so the failure comes from a different cause than the
    // blocked temporary name above.
    writer.Submit(folder + "/missing", folder + "/missing/saveData.gd", Bytes("x"), Recorder());
    writer.Flush();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports[2].first);
}

TEST_F(SaveFileWriterTest, DestroyingTheWriterFinishesTheQueuedWrites) {
    auto writer = std::make_unique<SaveFileWriter>();
    Gate gate;
    gate.Install(*writer);
    writer->Submit(folder, path, Bytes("one"), Recorder());
    // Without this wait "two" could replace a still queued "one", and the destructor would not be
    // tested with one write running and another waiting.
    gate.reached.get_future().wait();
    writer->Submit(folder, path, Bytes("two"), Recorder());
    gate.release.set_value();
    writer.reset();
    EXPECT_EQ(Contents(path), "two");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Reports need a main thread to run on; at exit there is none.
    EXPECT_TRUE(reports.empty());
}

TEST_F(SaveFileWriterTest, FlushWithNothingQueuedReturnsAtOnce) {
    SaveFileWriter writer;
    writer.Flush();
    writer.DeliverResults();
    EXPECT_TRUE(reports.empty());
}

TEST_F(SaveFileWriterTest, ALoadWaitsForTheSaveStillBeingWritten) {
    LogCapture quiet;
    // The shared writer outlives this test, so the hook set on it has to be removed again before
    // the test ends.
    SaveFileWriter& writer = SaveFileWriter::Shared();
    // A slow disk: the load below starts while the write is still under way.
    writer.SetBeforeWriteHook(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    auto played = PlayerSaveData::NewGame();
    played->SetPersistentDataPath(folder);
    played->hasLoadedOnce = true;
    played->data.versionNumber = Globals::versionNumber;
    played->data.trucksCollected = 7;
    played->SaveUserData();

    auto loaded = PlayerSaveData::NewGame();
    loaded->SetPersistentDataPath(folder);
    loaded->LoadUserData();
    writer.SetBeforeWriteHook({});
    EXPECT_EQ(loaded->data.trucksCollected, 7);
}

}  // namespace
}  // namespace orvane
