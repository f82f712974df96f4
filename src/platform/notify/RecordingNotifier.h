#pragma once

#include <functional>
#include <vector>

#include "platform/notify/Notifier.h"
#include "platform/notify/PendingNotifications.h"

namespace orvane::notify {

// The test form: keeps what is scheduled and records what it would have shown, at the time
// of its clock.
class RecordingNotifier : public Notifier {
public:
    explicit RecordingNotifier(std::function<Clock::time_point()> clock = Clock::now)
        : clock_(std::move(clock)) {}

    void Schedule(const std::string& id, const std::string& title, const std::string& body,
                  Clock::time_point at) override;
    void CancelAll() override;
    void Pump() override;

    const std::vector<LocalNotification>& scheduled() const { return pending_.waiting(); }
    std::vector<LocalNotification> shown;
    int cancelCount = 0;

private:
    std::function<Clock::time_point()> clock_;
    PendingNotifications pending_;
};

}  // namespace orvane::notify
