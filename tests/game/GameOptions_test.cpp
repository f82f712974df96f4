/*
 * Checks how a list of command line arguments becomes the game's options. One test reads accepted
 * lists and compares the resulting fields, including the defaults and what one option implies for
 * another. The other feeds in faulty lists and expects no result, plus an error text that names
 * the reason. The parser is called directly, so no window or backend is needed.
 */
#include "GameOptions.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(GameOptions, ReadsEveryOption) {
    std::string error;
    const auto options = ParseGameOptions(
        {"--headless", "--script", "s.txt", "--screenshot", "a.png", "--backend",
         "https://example.test", "--title", "AB12", "--data-dir", "/tmp/d", "--width", "720",
         "--height", "1280", "--assets", "/opt/assets", "--skip-splash", "--developer"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->backendUrl, "https://example.test");
    EXPECT_EQ(options->titleId, "AB12");
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    EXPECT_EQ(options->assets, "/opt/assets");
    EXPECT_TRUE(options->skipSplash);
    EXPECT_TRUE(options->developer);
    EXPECT_FALSE(options->offline);

    // An empty list is valid and yields the defaults, which the films check at the end uses again.
    const auto defaults = ParseGameOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 540);
    EXPECT_EQ(defaults->height, 960);
    EXPECT_FALSE(defaults->headless);
    EXPECT_FALSE(defaults->developer) << "a player's start offers no developer switches";

    const auto measure = ParseGameOptions({"--measure", "300"}, error);
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->measureFrames, 300);
    EXPECT_TRUE(measure->headless) << "measuring always runs headless";

    const auto idle = ParseGameOptions({"--measure-idle", "20"}, error);
    ASSERT_TRUE(idle) << error;
    EXPECT_EQ(idle->measureIdleSeconds, 20);
    EXPECT_FALSE(idle->headless) << "the idle cost is a window's";

    const auto films = ParseGameOptions(
        {"--films", "https://films.example.test/a.mp4,http://127.0.0.1:8080/films/b.mp4"}, error);
    ASSERT_TRUE(films) << error;
    EXPECT_EQ(films->films, (std::vector<std::string>{"https://films.example.test/a.mp4",
                                                      "http://127.0.0.1:8080/films/b.mp4"}));
    EXPECT_TRUE(defaults->films.empty()) << "by default the game's own backend serves the films";
}

TEST(GameOptions, MistakesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Some cases fail on a single value, others on two options that exclude each other. "540px" is
    // refused despite its leading number, and the trailing comma in the --films case leaves an
    // empty second entry, which the message quotes as "".
    const Case cases[] = {
        {{"--script"}, "--script needs a value"},
        {{"--width", "wide"}, "--width must be"},
        {{"--height", "50"}, "--height must be"},
        {{"--width", "540px"}, "--width must be"},
        {{"--measure", "0"}, "--measure must be"},
        {{"--measure-idle", "0"}, "--measure-idle must be"},
        {{"--measure-idle", "5", "--measure", "10"}, "choose one"},
        {{"--measure-idle", "5", "--script", "s.txt"}, "runs no script"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--offline", "--backend", "https://example.test"}, "cannot be combined"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--films", "http://films.example.test/a.mp4"}, "plain http"},
        {{"--films", "https://a.test/a.mp4,"}, "--films: \"\" is not an http"},
        {{"--films", "file:///etc/passwd"}, "is not an http"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseGameOptions(c.arguments, error)) << c.arguments[0];
        // Only a part of the message is compared, so the wording around the reason may change
        // freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace orvane
