/*
 * Holds the waiting notifications in a vector that is not ordered by time: adding looks for the id
 * first, and taking splits off the due ones and sorts only those.
 */
#include "platform/notify/PendingNotifications.h"

#include <algorithm>

namespace orvane::notify {

bool PendingNotifications::Add(LocalNotification notification) {
    auto same = std::find_if(waiting_.begin(), waiting_.end(),
                             [&](const LocalNotification& n) { return n.id == notification.id; });
    // Looked for before the limit is tested, so a full list still takes replacements.
    if (same != waiting_.end()) {
        *same = std::move(notification);
        return true;
    }
    if (waiting_.size() >= kMax) {
        return false;
    }
    waiting_.push_back(std::move(notification));
    return true;
}

std::vector<LocalNotification> PendingNotifications::TakeDue(Clock::time_point now) {
    std::vector<LocalNotification> due;
    // Later ones move to the front and due ones, including those at exactly `now`, to the back,
    // where they can be cut off in one piece.
    auto rest = std::stable_partition(waiting_.begin(), waiting_.end(),
                                      [now](const LocalNotification& n) { return n.at > now; });
    due.assign(std::make_move_iterator(rest), std::make_move_iterator(waiting_.end()));
    waiting_.erase(rest, waiting_.end());
    std::stable_sort(
        due.begin(), due.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.at < b.at; });
    return due;
}

}  // namespace orvane::notify
