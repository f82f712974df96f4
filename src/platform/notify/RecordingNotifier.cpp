/*
 * Runs the same pending list as a real notifier would, but moves what its clock makes due into a
 * growing record instead of displaying it.
 */
#include "platform/notify/RecordingNotifier.h"

namespace orvane::notify {

void RecordingNotifier::Schedule(const std::string& id, const std::string& title,
                                 const std::string& body, Clock::time_point at) {
    pending_.Add({id, title, body, at});
}

void RecordingNotifier::CancelAll() {
    pending_.Clear();
    ++cancelCount;
}

void RecordingNotifier::Pump() {
    for (LocalNotification& n : pending_.TakeDue(clock_())) {
        shown.push_back(std::move(n));
    }
}

}  // namespace orvane::notify
