#pragma once

#include <functional>
#include <string>

#include "platform/notify/Notifier.h"
#include "platform/notify/PendingNotifications.h"

namespace orvane::notify {

// The desktop form: keeps the schedule itself and, while the program runs in the background,
// shows each notification when its time comes through the desktop's notification service
// (libnotify, over the session bus). Without a session bus or service (headless, CI) it logs
// one warning at its first delivery and shows nothing.
class DesktopNotifier : public Notifier {
public:
    explicit DesktopNotifier(std::string appName = "orvane",
                             std::function<Clock::time_point()> clock = Clock::now);
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Schedule(const std::string& id, const std::string& title, const std::string& body,
                  Clock::time_point at) override;
    void CancelAll() override;
    void Pump() override;

    size_t waitingCount() const { return pending_.waiting().size(); }

private:
    bool Ready();
    void Show(const LocalNotification& notification);

    std::string appName_;
    std::function<Clock::time_point()> clock_;
    PendingNotifications pending_;
    enum class Service { Unknown, Ready, Absent } service_ = Service::Unknown;
};

}  // namespace orvane::notify
