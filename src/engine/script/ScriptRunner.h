#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace orvane {

class World;

// Runs a small text script against a running World, one step per line ('#' starts a
// comment). Positions are canvas units (1080 x 1920, y up); paths name objects from a root,
// like "Canvas/List/card3".
//   frames N                      advance N frames
//   seconds S                     advance S seconds of frames
//   tap PATH | tap-at X Y         press and release on an object's centre or a point
//   drag X1 Y1 X2 Y2 [SECONDS]    press, move over the time (default 0.25 s), release
//   expect-text PATH TEXT         the label's text equals the rest of the line, taken
//                                 verbatim ('#' is text here: amounts start with it)
//   expect-visible PATH | expect-hidden PATH
//   wait-visible SECONDS PATH     advance frames until the object is there and shown (things
//                                 that come at random times); fails after SECONDS
//   screenshot FILE               save the next drawn frame as PNG
//   focus on|off                  the app gains or loses the focus (leaving for another app)
//   key NAME                      press a key and run one frame: escape (the desktop's
//                                 Escape, which is also the back action), back, space, enter
//   wheel X Y NOTCHES             turn the mouse wheel at a point and run one frame; a
//                                 negative amount scrolls down the content (towards its end)
//   clock +DURATION               move the program's clock on, as if that much time had
//                                 passed: +90s, +15m, +3h, +2d or sums such as +1h30m
//                                 (decimals allowed). What moving the clock means is the
//                                 program's, through Hooks::clock (the game moves its trusted
//                                 clock and credits the span as time away); no frame passes
//   quit                          stop here
// Every frame covers frameTime seconds. The first failing step stops the run.
class ScriptRunner {
public:
    struct Hooks {
        std::function<void(float dt)> frame;  // tick the world and draw
        std::function<bool(const std::filesystem::path&)> screenshot;
        // The clock step: moves the program's clock on by seconds; false, with why filled
        // in, when it cannot. Without it the step fails.
        std::function<bool(double seconds, std::string& why)> clock;
    };

    ScriptRunner(World& world, Hooks hooks, float frameTime = 1.0f / 60);

    bool LoadFile(const std::filesystem::path& file);
    void Load(const std::string& text);
    // True when every step passed.
    bool Run();
    bool quitRequested() const { return quit_; }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    bool Step(const std::string& line, int number);
    void Frames(int count);
    bool Fail(int line, const std::string& why);
    bool ObjectCentre(const std::string& path, Vector2& out, int line);

    World& world_;
    Hooks hooks_;
    float frameTime_;
    std::vector<std::string> lines_;
    std::vector<std::string> failures_;
    bool quit_ = false;
};

}  // namespace orvane
