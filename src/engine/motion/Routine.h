#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orvane {

// A timed sequence written as a list of steps: actions, waits for a number of seconds, waits
// for the next frame or the end of the frame and waits for a condition. Held by a Routines
// component, so it stops with its object. Build it right after starting it; it runs from the
// next frame on.
class Routine {
public:
    explicit Routine(uint64_t id) : id_(id) {}

    Routine& Then(std::function<void()> action);
    // Seconds of frame time counted from the frame the previous step ran in.
    Routine& Wait(float seconds);
    // Goes on in the next frame.
    Routine& WaitFrame();
    // Goes on at the end of this frame (World::frameEnded), after every OnFrame of the frame;
    // reached at the end of a frame, it goes on at the end of the next one.
    Routine& WaitEndOfFrame();
    // Checked once per frame, the first time in the frame the wait begins.
    Routine& WaitUntil(std::function<bool()> condition);

    uint64_t id() const { return id_; }
    bool finished() const { return finished_; }
    void Stop() { finished_ = true; }

    // One frame of this much time: ends the current wait if its time is up, then runs steps
    // up to the next wait that is not yet over. A wait for the end of the frame holds here.
    void Advance(float seconds);
    // The end of the frame: ends a wait for it, then runs steps up to the next wait.
    void EndFrame();
    bool waitingForEndOfFrame() const;

private:
    enum class Kind { Action, Wait, Frame, EndOfFrame, Until };
    struct Step {
        Kind kind;
        float seconds = 0;
        std::function<void()> action;
        std::function<bool()> condition;
    };

    // Runs steps from next_ with this much frame time credited to a wait begun earlier.
    void Run(float credit);

    uint64_t id_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    // Time into the current wait; what a finished wait overshoots carries into the next one
    // in the same frame, so a long sequence keeps to its schedule.
    float waited_ = 0;
    bool waiting_ = false;
    bool finished_ = false;
};

}  // namespace orvane
