#pragma once

#include <chrono>
#include <string>

namespace orvane::notify {

using Clock = std::chrono::system_clock;

// One local notification: shown by the device at `at` unless cancelled before.
struct LocalNotification {
    std::string id;
    std::string title;
    std::string body;
    Clock::time_point at;
    friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

// The game's seam to the device's local notifications. The game schedules them when it goes
// to the background and cancels them all when it comes back, so none shows while it is in
// front. Scheduling an id again replaces the earlier one.
class Notifier {
public:
    virtual ~Notifier() = default;

    virtual void Schedule(const std::string& id, const std::string& title, const std::string& body,
                          Clock::time_point at) = 0;
    virtual void CancelAll() = 0;
    // Shows what has come due. Call once per frame, in the background too; it never blocks
    // on anything but the delivery itself.
    virtual void Pump() = 0;
};

}  // namespace orvane::notify
