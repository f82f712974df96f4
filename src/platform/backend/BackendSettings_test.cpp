/*
 * The tests here check how settings are merged from three sources under the test's control: an
 * argument list, a map in place of the environment, and a backend.json in a temporary folder. A
 * test fills the map and the file first, then calls the fixture's Resolve(), which passes all
 * three on, and checks the merged values together with the warnings.
 */
#include "platform/backend/BackendSettings.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace orvane::backend {
namespace {

class BackendSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, so a backend.json written by
        // one is not read by another.
        folder = std::filesystem::temp_directory_path() /
                 ("orvane-settings-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a following Resolve() reads it. Opening it also truncates, so a second call replaces the
    // text.
    void WriteFile(const std::string& text) { std::ofstream(folder / "backend.json") << text; }

    BackendSettings Resolve(const std::vector<std::string>& arguments) {
        return BackendSettings::Resolve(
            arguments,
            [this](const std::string& name) -> std::optional<std::string> {
                // A name missing from the map gives no value at all, which is distinct from a
                // variable set to an empty string.
                const auto it = environment.find(name);
                return it == environment.end() ? std::nullopt : std::optional(it->second);
            },
            folder.string());
    }

    std::filesystem::path folder;
    std::map<std::string, std::string> environment;
};

TEST_F(BackendSettingsTest, NothingSetMeansTheEmbeddedServer) {
    const BackendSettings settings = Resolve({});
    EXPECT_TRUE(settings.UseEmbedded());
    EXPECT_EQ(settings.timeout, std::chrono::seconds(15));
    EXPECT_TRUE(settings.warnings.empty());
}

TEST_F(BackendSettingsTest, TitleAloneGivesTheServiceUrl) {
    environment["ORVANE_TITLE_ID"] = "A1B2C";
    const BackendSettings settings = Resolve({});
    EXPECT_FALSE(settings.UseEmbedded());
    EXPECT_EQ(settings.baseUrl, "https://A1B2C.playfabapi.com");
}

TEST_F(BackendSettingsTest, CommandLineBeatsEnvironmentBeatsFile) {
    WriteFile(R"({"titleId":"FILE1","backendUrl":"https://file.example","timeoutSeconds":5})");
    environment["ORVANE_BACKEND_URL"] = "http://127.0.0.1:9000/";
    // The command line supplies the title (both spellings are given, and the later LAST wins) and
    // the time-out (2.5 s becomes 2500 ms). The URL comes from the environment, losing its
    // trailing slash.
    const BackendSettings settings =
        Resolve({"--backend-timeout", "2.5", "--title-id=FIRST", "--title-id", "LAST"});
    EXPECT_EQ(settings.titleId, "LAST");
    EXPECT_EQ(settings.baseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(settings.timeout, std::chrono::milliseconds(2500));
    EXPECT_TRUE(settings.warnings.empty());

    // An empty reader stands for no environment, so the URL still in the map plays no part and the
    // file's values show through.
    const BackendSettings fileOnly = BackendSettings::Resolve({}, {}, folder.string());
    EXPECT_EQ(fileOnly.titleId, "FILE1");
    EXPECT_EQ(fileOnly.baseUrl, "https://file.example");
    EXPECT_EQ(fileOnly.timeout, std::chrono::seconds(5));
}

TEST_F(BackendSettingsTest, UnsafeOrMalformedValuesAreRefusedWithAWarning) {
    const struct {
        std::vector<std::string> arguments;
        const char* warning;
    } cases[] = {
        {{"--backend-url", "http://backend.example.com"}, "plain http"},
        {{"--backend-url", "ftp://127.0.0.1"}, "not an http"},
        {{"--backend-url", "https://user:pw@host.example"}, "credentials"},
        {{"--backend-url", "https://host.example/a b"}, "spaces"},
        {{"--title-id", "evil.example/#"}, "letters and digits"},
        {{"--backend-timeout", "0"}, "time-out"},
        {{"--backend-timeout", "soon"}, "time-out"},
        {{"--title-id"}, "has no value"},
    };
    for (const auto& test : cases) {
        const BackendSettings settings = Resolve(test.arguments);
        // This must be an ASSERT, because the next check indexes warnings[0].
        ASSERT_EQ(settings.warnings.size(), 1u) << test.arguments[0];
        EXPECT_NE(settings.warnings[0].find(test.warning), std::string::npos)
            << settings.warnings[0];
        // Each row has a single bad value, so with it refused there is neither title nor URL left
        // and the time-out keeps its default.
        EXPECT_TRUE(settings.UseEmbedded());
        EXPECT_EQ(settings.timeout, std::chrono::seconds(15));
    }
}

TEST_F(BackendSettingsTest, BrokenFileIsIgnoredWithAWarning) {
    // In turn: text that does not parse, valid JSON that is not an object, and an object whose
    // titleId has the wrong type.
    for (const char* text : {"{not json", "[1]", R"({"titleId":5})"}) {
        WriteFile(text);
        const BackendSettings settings = Resolve({});
        EXPECT_TRUE(settings.UseEmbedded()) << text;
        EXPECT_EQ(settings.warnings.size(), 1u) << text;
    }
}

}  // namespace
}  // namespace orvane::backend
