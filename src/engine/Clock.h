#pragma once

namespace orvane {

// The one source of time for the frame loop. The window program uses the steady clock;
// headless tests and scripts use the manual clock and advance it by hand, so a run is
// repeatable and never waits.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
    // Waits until Now() >= seconds (the manual clock jumps there).
    virtual void SleepUntil(double seconds) = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override;
    void SleepUntil(double seconds) override;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void SleepUntil(double seconds) override;
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace orvane
