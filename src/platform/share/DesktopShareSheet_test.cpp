/*
 * Checks the desktop share sheet against real files in a temporary folder, without opening
 * anything on the screen. The Share tests pass in a launcher that records its calls and returns a
 * chosen result, so both a working and a failing opener can be played through. The log is captured
 * to tell the outcomes apart, since Share returns true whether or not the picture was opened.
 * Spawn is tested separately with real programs.
 */
#include "platform/share/DesktopShareSheet.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/Log.h"

namespace orvane {
namespace {

struct ShareFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-share-test";
    std::filesystem::path image = dir / "shareImg.png";
    // Clears the folder first as well, so files left by an interrupted run cannot affect a test.
    ShareFixture() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "bin");
        std::ofstream(image) << "png";
    }
    ~ShareFixture() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ShareFixture, FindsOnlyExecutablesAndNeverTheWorkingFolder) {
    const auto bin = (dir / "bin").string();
    std::ofstream(dir / "bin/opener") << "#!/bin/sh\n";
    // A file made by ofstream is not executable; this is what separates "opener" from "plain".
    chmod((dir / "bin/opener").c_str(), 0755);
    std::ofstream(dir / "bin/plain") << "text";
    struct Case {
        std::string name, path;
        std::optional<std::string> found;
    };
    // The second case must go on past a folder that does not exist. The last two have no usable
    // entry: "" yields none at all and ":" an empty one, which is skipped.
    const Case cases[] = {
        {"opener", bin, bin + "/opener"}, {"opener", "/nonexistent:" + bin, bin + "/opener"},
        {"plain", bin, std::nullopt},     {"bin", dir.string(), std::nullopt},  // a folder
        {"opener", "", std::nullopt},     {"opener", ":", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopShareSheet::FindProgram(c.name, c.path), c.found) << c.name << c.path;
    }
}

TEST_F(ShareFixture, OpensThePictureWithTheHandlerOrSaysWhereItIs) {
    struct Case {
        std::optional<std::string> opener;
        bool launchWorks;
        bool launched;
        std::string logHas;
    };
    // Expected launches and results differ: in the second case the launcher is called but fails,
    // in the third there is no opener, so it is not called.
    const Case cases[] = {
        {"/usr/bin/xdg-open", true, true, "opened"},
        {"/usr/bin/xdg-open", false, true, "the picture is at"},
        {std::nullopt, true, false, "the picture is at"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> calls;
        DesktopShareSheet sheet(c.opener, [&](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return c.launchWorks;
        });
        LogCapture log;
        std::string error;
        EXPECT_TRUE(sheet.Share({image, "Clean water", "We built a well!"}, error)) << error;
        // ASSERT rather than EXPECT, because calls[0] below must exist.
        ASSERT_EQ(calls.size(), c.launched ? 1u : 0u);
        if (c.launched) {
            EXPECT_EQ(calls[0], (std::vector<std::string>{*c.opener, image.string()}));
        }
        EXPECT_TRUE(log.Contains(c.logHas)) << c.logHas;
        EXPECT_TRUE(log.Errors().empty());
        // The note is written in all three cases, whether or not the picture was opened.
        EXPECT_EQ(Read(dir / "shareImg.png.txt"), "Clean water\n\nWe built a well!\n");
    }
}

TEST_F(ShareFixture, AMissingPictureIsAnErrorAndNothingIsOpened) {
    int launches = 0;
    DesktopShareSheet sheet("/usr/bin/xdg-open", [&](const std::vector<std::string>&) {
        ++launches;
        return true;
    });
    LogCapture log;
    std::string error;
    EXPECT_FALSE(sheet.Share({dir / "missing.png", "s", "t"}, error));
    // The folder exists but is no regular file, so it is refused like the missing picture. Each
    // refusal logs one error, which makes the two counted below.
    EXPECT_FALSE(sheet.Share({dir, "s", "t"}, error));
    EXPECT_NE(error.find("No picture"), std::string::npos);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(DesktopShareSheet, SpawnsProgramsWithoutAShell) {
    // Spawn uses neither the opener nor the launcher, so both can be left out.
    DesktopShareSheet sheet(std::nullopt, nullptr);
    // The second string reaches `true` as one plain argument, which it ignores; a shell would have
    // run it as a command.
    EXPECT_TRUE(sheet.Spawn({"true", "; rm -rf /tmp/never"}));
    EXPECT_FALSE(sheet.Spawn({"orvane-no-such-program"}));
    EXPECT_FALSE(sheet.Spawn({}));
}

}  // namespace
}  // namespace orvane
