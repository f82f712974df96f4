/*
 * Implements waiting for both clocks: the steady one sleeps the thread for the remaining time, the
 * manual one jumps forward; a target already past changes nothing.
 */
#include "engine/Clock.h"

#include <chrono>
#include <thread>

namespace orvane {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepUntil(double seconds) {
    const double wait = seconds - Now();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void ManualClock::SleepUntil(double seconds) {
    if (seconds > now_) {
        now_ = seconds;
    }
}

}  // namespace orvane
