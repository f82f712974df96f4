/*
 * Tests for the platform layer: stored preferences, data paths, the device id, random ranges,
 * regex splitting and quality levels. The file tests work on real files in a TempDir, usually
 * writing with one object and reading with a fresh one so that the result must come from disk.
 * Where failure is expected, a LogCapture is alive during the call and its errors are checked as
 * well as the returned value.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Random.h"

namespace orvane {
namespace {

// A scratch folder that lives as long as the object. Its name comes from the gtest seed and the
// running test's name, so it can only be made inside a test, and two alive at once in the same
// test would share one folder.
class TempDir {
public:
    TempDir() {
        path_ =
            std::filesystem::temp_directory_path() /
            ("orvane-engine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(FilePreferences, SavesAndReloads) {
    TempDir dir;
    const auto file = dir.path() / "prefs.txt";
    {
        FilePreferences prefs(file);
        // Zero is stored on purpose: reading it back with a default of 1 tells a stored 0 from a
        // missing key.
        prefs.SetInt("Music", 0);
        prefs.SetInt("Conversation3", -12);
        EXPECT_EQ(prefs.GetInt("Graphics", 2), 2);
        ASSERT_TRUE(prefs.Save());
    }
    FilePreferences again(file);
    EXPECT_EQ(again.GetInt("Music", 1), 0);
    EXPECT_EQ(again.GetInt("Conversation3"), -12);
    EXPECT_FALSE(again.HasKey("SFX"));
}

TEST(FilePreferences, DamagedFileGivesDefaultsAndALogLine) {
    // Among these are a missing header, a value that is no number, one too large for int, and an
    // empty key.
    const std::vector<std::string> damaged = {
        "garbage\x01\x02", "orvane-preferences 1\nMusic=notanumber\n",
        "orvane-preferences 1\nMusic=99999999999999\n", "orvane-preferences 1\n=4\n",
        std::string("orvane-preferences 1\nSFX=1\x00\x00", 25)};
    for (const auto& text : damaged) {
        // Made anew on each pass, so neither the .damaged file nor the saved one reaches the next
        // case.
        TempDir dir;
        const auto file = dir.path() / "prefs.txt";
        WriteFile(file, text);
        // Must exist before the preferences do, since the constructor loads the file and logs the
        // damage.
        LogCapture log;
        FilePreferences prefs(file);
        EXPECT_EQ(prefs.GetInt("Music", 1), 1) << text;
        EXPECT_EQ(prefs.GetInt("SFX", 1), 1) << text;
        EXPECT_EQ(log.Errors().size(), 1u) << text;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.txt.damaged"));
        // Saving afterwards writes a good file again.
        prefs.SetInt("Music", 0);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(FilePreferences(file).GetInt("Music", 1), 0);
    }
}

// Linux refuses new folders under /proc, even to root, so Save cannot create its temporary file.
// The value set before must still be readable from memory.
TEST(FilePreferences, UnwritableFolderFailsSaveWithoutLosingValues) {
    LogCapture log;
    FilePreferences prefs("/proc/orvane-cannot/prefs.txt");
    prefs.SetInt("Music", 0);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("Music", 1), 0);
    EXPECT_FALSE(log.Errors().empty());
}

TEST(PlatformPaths, FollowTheXdgDataHomeAndIgnoreARelativeOne) {
    TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The environment belongs to the whole process, so the old values are put back at the end.
    // They are copied because setenv may invalidate the pointers getenv returned. The checks in
    // between are EXPECTs, not ASSERTs, so a failed one still reaches the restoring lines.
    const std::string saved = oldXdg != nullptr ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const PlatformPaths paths = PlatformPaths::Desktop("orvane", "/opt/orvane/assets");
    EXPECT_EQ(paths.persistentDataPath, dir.path() / "orvane");
    EXPECT_TRUE(std::filesystem::is_directory(paths.persistentDataPath));
    EXPECT_EQ(paths.streamingAssetsPath, std::filesystem::path("/opt/orvane/assets/streaming"));
    // With a relative XDG_DATA_HOME the choice falls through to HOME, which now points at the
    // scratch folder.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(PlatformPaths::Desktop("orvane", ".").persistentDataPath,
              dir.path() / ".local/share/orvane");
    setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(DeviceId, StableAcrossRunsAndRemadeWhenDamaged) {
    TempDir dir;
    const std::string id = LoadOrCreateDeviceId(dir.path());
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(LoadOrCreateDeviceId(dir.path()), id);
    // Three characters fail the 32-digit check, so the next call must replace the file; the last
    // check below shows that the replacement was stored.
    WriteFile(dir.path() / "device-id", "xyz");
    LogCapture log;
    const std::string fresh = LoadOrCreateDeviceId(dir.path());
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(LoadOrCreateDeviceId(dir.path()), fresh);
}

TEST(Random, IntegerUpperBoundIsExclusiveFloatUpperBoundInclusive) {
    // A fixed seed makes the draws the same on every run with the same standard library.
    Random random(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        const float f = random.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower bound instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RegexSplit, KeepsCapturedSeparatorsAndSurvivesBadPatterns) {
    struct Case {
        std::string input, pattern;
        std::vector<std::string> expected;
    };
    // Two adjacent commas leave an empty piece between them. The parentheses in the second pattern
    // are a capture group, which is why "{name}" appears in the result while the plain commas do
    // not.
    const std::vector<Case> cases = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"Hello {name}!", "(\\{name\\})", {"Hello ", "{name}", "!"}},
        {"plain", ";", {"plain"}},
        {"", ",", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegexSplit(c.input, c.pattern), c.expected) << c.input;
    }
    LogCapture log;
    // The unclosed group is not a valid pattern: the input comes back whole, with one logged
    // error.
    EXPECT_EQ(RegexSplit("a(b", "("), (std::vector<std::string>{"a(b"}));
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Four named levels, each lighter than the one above; the default is the full one.
TEST(QualitySettings, NamedLevelsFromTheLightestToTheFullOne) {
    // Holds only while no other QualitySettings is alive in the process, so a test that leaves one
    // behind would break this.
    EXPECT_EQ(QualitySettings::Current(), nullptr);
    EXPECT_EQ(QualitySettings::CurrentLevel().particleShare, 1) << "without any: full quality";
    QualitySettings quality;
    EXPECT_EQ(QualitySettings::Current(), &quality);
    EXPECT_EQ(quality.names(),
              (std::vector<std::string>{"Battery Saver", "Low", "Medium", "High"}));
    EXPECT_EQ(quality.level(), 3);
    const auto& levels = quality.levels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[3].particleShare, 1);
    EXPECT_EQ(levels[3].animationRate, 0) << "every frame";
    EXPECT_TRUE(levels[3].smoothTextures);
    EXPECT_EQ(levels[3].frameRateCap, 0) << "the display's rate";
    EXPECT_FALSE(levels[0].smoothTextures) << "nearest scaling at the lowest level only";
    EXPECT_EQ(levels[0].frameRateCap, 30);
    EXPECT_EQ(levels[0].FrameRate(144), 30);
    EXPECT_EQ(levels[3].FrameRate(144), 144) << "the display's rate";
    EXPECT_EQ(levels[3].FrameRate(0), 60) << "60 when the display does not say";
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_TRUE(levels[i].smoothTextures) << i;
        EXPECT_EQ(levels[i].frameRateCap, 0) << i;
        EXPECT_GT(levels[i].particleShare, levels[i - 1].particleShare) << i;
        // A rate of 0 means every frame, so it is counted as 1000 here to rank above the 30 of the
        // level below.
        const float rate = levels[i].animationRate > 0 ? levels[i].animationRate : 1000;
        EXPECT_GT(rate, levels[i - 1].animationRate) << i;
    }

    std::vector<int> changes;
    // Signals arrive only while this connection lives. From the default level 3, the calls below
    // go to 1, stay at 1 silently, clamp -4 to 0 and clamp 9 to 3.
    ScopedConnection watch = quality.levelChanged.Connect([&](int l) { changes.push_back(l); });
    quality.SetLevel(1);
    quality.SetLevel(1);
    quality.SetLevel(-4);
    quality.SetLevel(9);
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 3})) << "clamped, and only real changes";
    quality.SetLevel(0);
    EXPECT_EQ(QualitySettings::CurrentLevel().name, "Battery Saver");
    {
        // A nested object takes over as current, and its end at the closing brace hands the role
        // back to the outer one.
        QualitySettings inner;
        EXPECT_EQ(QualitySettings::Current(), &inner) << "the one made last";
    }
    EXPECT_EQ(QualitySettings::Current(), &quality);
}

}  // namespace
}  // namespace orvane
