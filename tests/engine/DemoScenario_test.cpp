#include <filesystem>

#include <gtest/gtest.h>

#include "DemoScene.h"
#include "core/Log.h"
#include "engine/script/ScriptRunner.h"
#include "engine/sdl/SdlApp.h"

namespace orvane {
namespace {

// Runs the demo script against the demo scene, headless, through the same frame the demo
// program uses: pump, tick, draw.
TEST(EngineDemoScenario, ScriptPassesWithoutErrorLines) {
    LogCapture log;
    SdlApp app({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(app.ok());
    World& world = app.world();
    RegisterDemoScene(world);
    world.LoadScene("Demo");
    world.Tick(0);
    ScriptRunner runner(world,
                        {[&](float dt) {
                             app.PumpEvents();
                             world.Tick(dt);
                             app.Draw();
                         },
                         [&](const std::filesystem::path& file) { return app.Screenshot(file); }});
    ASSERT_TRUE(runner.LoadFile(std::filesystem::path(ORVANE_SOURCE_DIR) /
                                "tests/engine/demo_scenario.txt"));
    EXPECT_TRUE(runner.Run()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_TRUE(std::filesystem::file_size("engine-demo-scenario.png") > 10000);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The list idles once the fling has died down: no redraw without a change.
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60);
        app.Draw();
    }
    const uint64_t drawn = app.renderer().drawnFrames();
    world.Tick(1.0f / 600);  // too short for the coin total to change
    EXPECT_FALSE(app.Draw());
    EXPECT_EQ(app.renderer().drawnFrames(), drawn);
}

}  // namespace
}  // namespace orvane
