#pragma once

#include <cstdint>

namespace orvane {

// Time as components see it during a frame.
struct FrameTime {
    float deltaTime = 0;      // seconds covered by this frame (capped, see World)
    double time = 0;          // seconds of game time since start
    uint64_t frameCount = 0;  // frames begun so far, this one included
};

}  // namespace orvane
