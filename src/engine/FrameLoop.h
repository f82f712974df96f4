#pragma once

#include <functional>

namespace orvane {

class Clock;
class World;

// Paces the frames from the injected clock: waits for the frame-rate cap, measures the step
// and ticks the world. Drawing is the caller's (it skips frames in which nothing changed),
// so updates keep their cadence whether or not anything is redrawn.
class FrameLoop {
public:
    FrameLoop(World& world, Clock& clock);

    float targetFrameRate = 60;  // 0: as fast as possible
    // Above zero, every frame covers exactly this long (repeatable runs).
    float fixedDeltaTime = 0;

    // Waits for the next frame's slot, then ticks; returns the step the world covered.
    float RunFrame();

private:
    World& world_;
    Clock& clock_;
    double last_;
};

}  // namespace orvane
