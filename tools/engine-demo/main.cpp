// orvane-engine-demo [--headless] [--script FILE] [--screenshot PNG]
#include <cstring>
#include <iostream>
#include <string>

#include "DemoScene.h"
#include "core/Log.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/script/ScriptRunner.h"
#include "engine/sdl/SdlApp.h"

// Exit codes: 0 for success, 1 when the app can't start, the script fails or the screenshot of the
// plain run can't be taken, 2 for wrong arguments.
int main(int argc, char** argv) {
    using namespace orvane;
    SdlAppOptions options;
    std::string script, screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && i + 1 < argc) {
            // The value is consumed here with ++i. An option that comes last has no value, fails
            // the test above and ends in the usage text.
            script = argv[++i];
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::cerr
                << "usage: orvane-engine-demo [--headless] [--script FILE] [--screenshot PNG]\n";
            return 2;
        }
    }
    SdlApp app(options);
    if (!app.ok()) {
        return 1;
    }
    World& world = app.world();
    RegisterDemoScene(world);
    world.LoadScene("Demo");

    if (!script.empty()) {
        // The runner decides dt for each step, so a script does not depend on the real clock as
        // the loop further down does.
        ScriptRunner runner(
            world, {[&](float dt) {
                        app.PumpEvents();
                        world.Tick(dt);
                        app.Draw();
                    },
                    [&](const std::filesystem::path& file) { return app.Screenshot(file); }});
        world.Tick(0);  // builds the scene
        // A file that doesn't load is not run; failures are printed in both cases.
        const bool passed = runner.LoadFile(script) && runner.Run();
        if (!screenshot.empty()) {
            app.Screenshot(screenshot);
        }
        for (const auto& failure : runner.failures()) {
            std::cerr << failure << '\n';
        }
        return passed ? 0 : 1;
    }

    SteadyClock clock;
    FrameLoop loop(world, clock);
    for (int frame = 0; app.PumpEvents(); ++frame) {
        loop.RunFrame();
        app.Draw();
        // Frame 2 is the third one drawn. A window stays open after its screenshot; a headless run
        // ends there.
        if (frame == 2 && !screenshot.empty()) {
            if (!app.Screenshot(screenshot)) {
                return 1;
            }
            if (options.headless) {
                return 0;
            }
        }
        if (options.headless && screenshot.empty() && frame >= 2) {
            return 0;  // headless without a script has nothing more to show
        }
    }
    return 0;
}
