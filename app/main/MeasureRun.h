#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>

namespace orvane {

class SdlApp;

// The figures of --measure: the time from the process start to the first interactive frame
// of the project screen, then CPU time per frame on a game in progress split into logic
// (backend answers and the world's tick) and drawing, and the peak memory. A measuring
// mode, not a test: it prints what it saw and fails only when the screen never came up.
int MeasureRun(SdlApp& app, const std::function<void(float)>& tick,
               std::chrono::steady_clock::time_point processStart, int frames, std::ostream& out);

}  // namespace orvane
