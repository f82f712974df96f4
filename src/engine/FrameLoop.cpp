#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/World.h"

namespace orvane {

FrameLoop::FrameLoop(World& world, Clock& clock)
    : world_(world), clock_(clock), last_(clock.Now()) {}

float FrameLoop::RunFrame() {
    const double period = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
    // Each slot counts from the previous frame, so a late frame is never followed by a burst
    // of catch-up frames.
    if (fixedDeltaTime > 0) {
        clock_.SleepUntil(last_ + fixedDeltaTime);
    } else if (idle()) {
        const double until = last_ + std::max(period, 1.0 / idleFrameRate);
        if (waitForInput) {
            waitForInput(until);
        } else {
            clock_.SleepUntil(until);
        }
        // Input wakes the loop early, but never faster than the cap.
        clock_.SleepUntil(last_ + period);
    } else if (period > 0) {
        clock_.SleepUntil(last_ + period);
    }
    const double now = clock_.Now();
    const float dt = fixedDeltaTime > 0 ? fixedDeltaTime : static_cast<float>(now - last_);
    last_ = now;
    world_.Tick(dt);
    return world_.time().deltaTime;
}

void FrameLoop::ReportFrame(bool changed) {
    quietFrames_ = changed ? 0 : std::min(quietFrames_ + 1, framesBeforeIdle);
}

}  // namespace orvane
