#include "engine/motion/Routine.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {
// As for tweens: summed frame times drift by a few ulps.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

Routine& Routine::Then(std::function<void()> action) {
    steps_.push_back({Kind::Action, 0, std::move(action), {}});
    return *this;
}

Routine& Routine::Wait(float seconds) {
    steps_.push_back({Kind::Wait, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0, {}, {}});
    return *this;
}

Routine& Routine::WaitFrame() {
    steps_.push_back({Kind::Frame, 0, {}, {}});
    return *this;
}

Routine& Routine::WaitEndOfFrame() {
    steps_.push_back({Kind::EndOfFrame, 0, {}, {}});
    return *this;
}

Routine& Routine::WaitUntil(std::function<bool()> condition) {
    steps_.push_back({Kind::Until, 0, {}, std::move(condition)});
    return *this;
}

bool Routine::waitingForEndOfFrame() const {
    return !finished_ && waiting_ && next_ < steps_.size() &&
           steps_[next_].kind == Kind::EndOfFrame;
}

void Routine::Advance(float seconds) {
    if (waitingForEndOfFrame()) {
        return;  // only the end of a frame ends it
    }
    // waiting_ on entry: the step at next_ is a wait begun in an earlier frame, and this
    // frame's time counts towards it. A wait begun during this frame counts from here.
    Run(waiting_ ? std::max(0.0f, seconds) : 0);
}

void Routine::EndFrame() {
    if (!waitingForEndOfFrame()) {
        return;
    }
    waiting_ = false;
    waited_ = 0;
    ++next_;
    Run(0);
}

void Routine::Run(float credit) {
    while (!finished_) {
        if (next_ >= steps_.size()) {
            finished_ = true;
            break;
        }
        // Index, not reference: an action may append steps to this routine.
        const size_t index = next_;
        switch (steps_[index].kind) {
            case Kind::Action: {
                ++next_;
                auto action = steps_[index].action;  // a copy survives appended steps
                if (action) {
                    action();
                }
                break;
            }
            case Kind::Wait: {
                waited_ += credit;  // what the last wait overshot is already in waited_
                credit = 0;
                waiting_ = true;
                const float length = steps_[index].seconds;
                if (waited_ < length - kTimeSlack) {
                    return;
                }
                waited_ = std::max(0.0f, waited_ - length);
                waiting_ = false;
                ++next_;
                break;
            }
            case Kind::Frame:
                if (!waiting_) {
                    waiting_ = true;
                    return;
                }
                waiting_ = false;
                waited_ = 0;
                ++next_;
                break;
            case Kind::EndOfFrame:
                waiting_ = true;  // EndFrame goes on from here
                return;
            case Kind::Until:
                if (steps_[index].condition && !steps_[index].condition()) {
                    waiting_ = true;
                    return;
                }
                waiting_ = false;
                waited_ = 0;
                ++next_;
                break;
        }
        credit = 0;
    }
}

}  // namespace orvane
