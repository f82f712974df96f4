#pragma once

#include <functional>

namespace orvane {

class Clock;
class World;

// Paces the frames from the injected clock: waits for the frame-rate cap, measures the step
// and ticks the world. Drawing is the caller's (it skips frames in which nothing changed),
// so updates keep their cadence whether or not anything is redrawn.
//
// A still screen costs little: once the caller has reported framesBeforeIdle frames in a row
// that changed nothing on screen and brought no input (ReportFrame), the loop falls idle and
// runs at idleFrameRate instead of the cap, waiting on waitForInput so that a press is
// answered at once; the first frame that changes the screen or brings input wakes it.
class FrameLoop {
public:
    FrameLoop(World& world, Clock& clock);

    float targetFrameRate = 60;  // 0: as fast as possible
    // Above zero, every frame covers exactly this long (repeatable runs).
    float fixedDeltaTime = 0;
    // The rate while idle; 0 never falls idle.
    float idleFrameRate = 0;
    int framesBeforeIdle = 30;
    // Waits until the clock reaches `until` or input arrives, whichever comes first. Used
    // while idle; unset, the loop sleeps on the clock.
    std::function<void(double until)> waitForInput;

    // Waits for the next frame's slot, then ticks; returns the step the world covered.
    float RunFrame();
    // Whether the frame just run changed the screen or brought input.
    void ReportFrame(bool changed);
    bool idle() const { return idleFrameRate > 0 && quietFrames_ >= framesBeforeIdle; }

private:
    World& world_;
    Clock& clock_;
    double last_;
    int quietFrames_ = 0;
};

}  // namespace orvane
