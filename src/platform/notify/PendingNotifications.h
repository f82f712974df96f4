#pragma once

#include <vector>

#include "platform/notify/Notifier.h"

namespace orvane::notify {

// The notifications waiting for their time, one per id, at most kMax (the game schedules a
// handful; a runaway caller cannot grow it without bound).
class PendingNotifications {
public:
    static constexpr size_t kMax = 64;

    // Replaces a waiting one with the same id; false when full.
    bool Add(LocalNotification notification);
    void Clear() { waiting_.clear(); }
    // Removes and returns those due at `now`, earliest first.
    std::vector<LocalNotification> TakeDue(Clock::time_point now);
    const std::vector<LocalNotification>& waiting() const { return waiting_; }

private:
    std::vector<LocalNotification> waiting_;
};

}  // namespace orvane::notify
