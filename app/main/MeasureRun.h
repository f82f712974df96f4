#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

namespace orvane {

class SdlApp;

// The figures of --measure: the time from the process start to the first interactive frame
// of the project screen, then CPU time per frame on a game in progress split into logic
// (backend answers and the world's tick) and drawing, and the peak memory. A measuring
// mode, not a test: it prints what it saw and fails only when the screen never came up.
int MeasureRun(SdlApp& app, const std::function<void(float)>& tick,
               std::chrono::steady_clock::time_point processStart, int frames, std::ostream& out);

// The figure of --measure-idle: the CPU the whole process (every thread: the embedded backend,
// sound, the renderer's) takes in % of one core while the project screen stands still in its
// window, over a span of seconds that starts once the screen has settled. Fed by the window
// loop, frame by frame.
class IdleMeasure {
public:
    explicit IdleMeasure(int seconds) : seconds_(seconds) {}

    // After each frame: whether the project screen is up on a finished load, and whether the
    // frame drew.
    void Frame(bool onProjectScreen, bool drew);
    bool finished() const { return finished_; }
    // quality: the level in force, as "3 (High)".
    void Report(std::ostream& out, SdlApp& app, const std::string& quality) const;

private:
    using Clock = std::chrono::steady_clock;
    int seconds_;
    bool settling_ = false;
    bool measuring_ = false;
    bool finished_ = false;
    Clock::time_point settleUntil_{};
    Clock::time_point start_{};
    double wallSeconds_ = 0;
    double processCpu_ = 0, threadCpu_ = 0;  // seconds, at the start, then the span's
    int frames_ = 0;
    int drawn_ = 0;
};

}  // namespace orvane
