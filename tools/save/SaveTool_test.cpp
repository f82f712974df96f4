/*
 * Runs the save tool's commands in-process against real files in a temporary folder and checks
 * exit codes, printed text and written files. The fixture builds one known save, keeps its encoded
 * bytes in `saveBytes_` and writes them as `save.gd`; the tests then convert that file, damage it
 * or edit its JSON. Run captures both output streams, so a test can check that errors go to one
 * and results to the other. The last test uses a save exported by the game's own code instead of
 * the fixture's.
 */
#include "tools/save/SaveTool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/state/Globals.h"
#include "game/state/SaveFile.h"

namespace orvane::savetool {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named after the process id and the test, so test processes
// running at the same time do not share files. TearDown deletes it with whatever the test left
// there.
class SaveTool : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orvane-save-tool-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        PlayerSaveData save;
        save.hasLoadedOnce = true;
        save.data.unclaimedGems = 12;
        // JSON has no number for NaN, so this value exercises the string spelling in both
        // directions.
        save.data.highestEverMainCurrency = std::nan("");
        save.data.activeDisaster = DisasterSaveData(9, 1.5f);
        save.data.lastActiveTimes = {JsonDateTime{7}, JsonDateTime{8}};
        save.projects.emplace();
        // Init gets 1 and then 2, so index 1 holds project number 2, which the JSON test looks up.
        for (int n = 1; n <= 2; ++n) {
            save.projects->emplace_back().Init(n);
        }
        (*save.projects)[1].phases[4].bonusesPurchased[2] = true;
        saveBytes_ = WriteSaveFile(save);
        Write("save.gd", std::string(saveBytes_.begin(), saveBytes_.end()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& content) const {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    Result Run(const std::vector<std::string>& args) const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunSaveTool(args, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
    std::vector<uint8_t> saveBytes_;
};

TEST_F(SaveTool, DamagedNamesArePrintedEscaped) {
    // The root's class name, as a damaged file could hold it: terminal control bytes.
    std::string bytes(saveBytes_.begin(), saveBytes_.end());
    const std::string name = "PlayerSaveData";
    const size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    // The replacement has 14 bytes, the same as the name it covers, so the bytes after it keep
    // their offsets and only the name is damaged. The explicit length states that size outright.
    bytes.replace(at, name.size(), std::string("\x1b]0;own\x07\x1b[2J\\X", 14));
    Write("damaged.gd", bytes);
    for (const char* command : {"check", "to-json"}) {
        SCOPED_TRACE(command);
        const Result run = Run({command, Path("damaged.gd")});
        EXPECT_EQ(run.code, 1);
        ASSERT_FALSE(run.err.empty());
        // The last character is left out because it is the newline that ends the message. The
        // check for an empty string above has to come first, or `end() - 1` would be invalid.
        EXPECT_TRUE(std::all_of(run.err.begin(), run.err.end() - 1, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x7F;
        })) << run.err;
        // The file's own backslash before the X must appear as \x5C, which tells it apart from the
        // backslashes that the escaping adds.
        EXPECT_NE(run.err.find("\\x1B]0;own\\x07\\x1B[2J\\x5CX"), std::string::npos) << run.err;
    }
}

TEST_F(SaveTool, JsonCarriesTheWholeSaveAndWritesItBackExactly) {
    const Result json = Run({"to-json", Path("save.gd")});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["data"]["unclaimedGems"], 12);
    EXPECT_EQ(parsed["data"]["highestEverMainCurrency"], "NaN");
    EXPECT_EQ(parsed["data"]["activeDisaster"]["seed"], 9);
    EXPECT_EQ(parsed["data"]["lastActiveTimes"][1]["value"], 8);
    EXPECT_EQ(parsed["projects"][1]["projectNumber"], 2);
    EXPECT_EQ(parsed["projects"][1]["phases"][4]["bonusesPurchased"][2], true);
    // The fixture does not set this record, and an absent record has to show up as null instead of
    // being left out.
    EXPECT_TRUE(parsed["localSaveData"].is_null());

    Write("save.json", json.out);
    const Result back = Run({"from-json", Path("save.json"), Path("again.gd")});
    ASSERT_EQ(back.code, 0) << back.err;
    // Compared byte for byte with the fixture's encoding, so a field lost, reordered or rounded on
    // the way through JSON would show, the NaN included.
    EXPECT_EQ(Read("again.gd"), std::string(saveBytes_.begin(), saveBytes_.end()));
    // The temporary file is renamed to the target, so a successful write leaves none behind.
    EXPECT_FALSE(fs::exists(dir_ / "again.gd.tmp"));

    const Result check = Run({"check", Path("again.gd")});
    EXPECT_EQ(check.code, 0);
    EXPECT_NE(check.out.find("a readable save with 2 projects"), std::string::npos) << check.out;
}

TEST_F(SaveTool, BadInputGivesOneLineAndAnExitCode) {
    const std::string good = Run({"to-json", Path("save.gd")}).out;
    // Parses `good` afresh on each call, so one edit does not carry over into the next file and
    // each case has a single fault.
    auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json json = nlohmann::json::parse(good);
        edit(json);
        return json.dump();
    };
    Write("garbage.gd", "hello");
    // The first 300 bytes are genuine, so decoding starts normally and then runs out of input.
    Write("short.gd", std::string(saveBytes_.begin(), saveBytes_.begin() + 300));
    Write("not.json", "{\"hasLoadedOnce\": tru");
    // The brackets balance, so this is valid JSON and is refused for its depth of 100,000 alone.
    Write("deep.json", std::string(100'000, '[') + std::string(100'000, ']'));
    Write("missing.json", edited([](auto& j) { j["data"].erase("unclaimedGems"); }));
    Write("type.json", edited([](auto& j) { j["hasLoadedOnce"] = 1; }));
    // 1LL << 40 is 1,099,511,627,776: a proper JSON integer, so the type is accepted and the range
    // check has to refuse it.
    Write("range.json", edited([](auto& j) { j["data"]["currentProject"] = 1LL << 40; }));
    Write("unknown.json", edited([](auto& j) { j["projects"][0]["extra"] = 1; }));
    Write("phases.json", edited([](auto& j) { j["projects"][0]["phases"].erase(0); }));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // The last case has both a bad JSON and an output folder that does not exist. Expecting the
    // JSON error shows that the input is checked before the output path is tried.
    const std::vector<Case> cases = {
        {{}, 2, "usage: orvane-save"},
        {{"convert", Path("save.gd")}, 2, "usage: orvane-save"},
        {{"check"}, 2, "usage: orvane-save"},
        {{"check", Path("nothing.gd")}, 1, "nothing.gd: cannot read"},
        {{"check", dir_.string()}, 1, "cannot read"},
        {{"check", Path("garbage.gd")}, 1, "garbage.gd: not a readable save: malformed at byte 0"},
        {{"to-json", Path("short.gd")}, 1, "not a readable save: truncated"},
        {{"from-json", Path("not.json"), Path("out.gd")}, 1, "not.json: not JSON"},
        {{"from-json", Path("deep.json"), Path("out.gd")}, 1, "deep.json: nested deeper than 256"},
        {{"from-json", Path("missing.json"), Path("out.gd")}, 1, "$.data.unclaimedGems: missing"},
        {{"from-json", Path("type.json"), Path("out.gd")},
         1,
         "$.hasLoadedOnce: expected true or false"},
        {{"from-json", Path("range.json"), Path("out.gd")},
         1,
         "$.data.currentProject: out of range"},
        {{"from-json", Path("unknown.json"), Path("out.gd")},
         1,
         "$.projects[0].extra: unknown member"},
        {{"from-json", Path("phases.json"), Path("out.gd")},
         1,
         "$.projects[0].phases: expected 15"},
        {{"from-json", Path("missing.json"), Path("no-such-dir/out.gd")}, 1, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + " " + c.args.back());
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline means that the message is a single line, including the cases whose
        // error carries text from the parser or the path of a member.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // No refused conversion may leave an output file, not even an empty one.
    EXPECT_FALSE(fs::exists(dir_ / "out.gd"));
    // A good JSON to a folder that does not exist fails cleanly too.
    Write("good.json", good);
    const Result r = Run({"from-json", Path("good.json"), Path("no-such-dir/out.gd")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// A save the game exports is a save file the tool reads, and its JSON holds the progress.
TEST_F(SaveTool, ReadsAnExportedSave) {
    auto game =
        PlayerSaveData::NewGame([] { return DateTime::FromTicks(DateTime::kUnixEpochTicks); });
    game->SetPersistentDataPath(dir_.string());
    game->hasLoadedOnce = true;
    game->data.versionNumber = Globals::versionNumber;
    // GetProject and GetPhaseSaveData count from 1 while the JSON arrays count from 0, so project
    // 1, phase 4 is read back below as projects[0], phases[3].
    game->GetProject(1).GetPhaseSaveData(4).level = 17;
    std::string error;
    const std::optional<std::string> name = game->ExportSave(error);
    // Has to stop the test on failure, since `*name` below needs a value.
    ASSERT_TRUE(name) << error;
    const std::string path = (fs::path(game->ExportFolder()) / *name).string();
    const Result check = Run({"check", path});
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_NE(check.out.find("a readable save with 1 project"), std::string::npos) << check.out;
    const Result json = Run({"to-json", path});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["projects"][0]["phases"][3]["level"], 17);
}

}  // namespace
}  // namespace orvane::savetool
