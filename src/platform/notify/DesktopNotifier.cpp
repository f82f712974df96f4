#include "platform/notify/DesktopNotifier.h"

#include <cstdlib>

#include <libnotify/notify.h>

#include "core/Log.h"

namespace orvane::notify {

namespace {

// The service reads the body as markup: the game's texts are shown as they are written.
std::string Escaped(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string out = escaped != nullptr ? escaped : "";
    g_free(escaped);
    return out;
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName, std::function<Clock::time_point()> clock)
    : appName_(std::move(appName)), clock_(std::move(clock)) {}

DesktopNotifier::~DesktopNotifier() {
    if (service_ == Service::Ready) {
        notify_uninit();
    }
}

void DesktopNotifier::Schedule(const std::string& id, const std::string& title,
                               const std::string& body, Clock::time_point at) {
    if (!pending_.Add({id, title, body, at})) {
        Log::Warning("Notifications: the schedule is full; \"" + id + "\" is not scheduled");
    }
}

void DesktopNotifier::CancelAll() {
    pending_.Clear();
}

void DesktopNotifier::Pump() {
    if (pending_.waiting().empty()) {
        return;
    }
    for (const LocalNotification& n : pending_.TakeDue(clock_())) {
        if (!Ready()) {
            return;  // nothing can be shown; what came due is dropped
        }
        Show(n);
    }
}

// Only a session bus that is already there is used: without one the bus library would try to
// start one, which is a program run on the game's behalf.
bool DesktopNotifier::Ready() {
    if (service_ == Service::Unknown) {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const bool ready = bus != nullptr && *bus != '\0' && notify_init(appName_.c_str());
        service_ = ready ? Service::Ready : Service::Absent;
        if (!ready) {
            Log::Warning("Notifications: no desktop notification service; none are shown");
        }
    }
    return service_ == Service::Ready;
}

void DesktopNotifier::Show(const LocalNotification& notification) {
    NotifyNotification* shown = notify_notification_new(
        notification.title.c_str(), Escaped(notification.body).c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        Log::Warning("Notifications: \"" + notification.id +
                     "\" not shown: " + (error != nullptr ? error->message : "no reason given"));
        g_clear_error(&error);
    }
    g_object_unref(G_OBJECT(shown));
}

}  // namespace orvane::notify
