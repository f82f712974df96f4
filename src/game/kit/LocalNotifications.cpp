/*
 * Turns focus and pause changes into two moves, to the background and to the front. The first
 * hands the current plan to the notifier, the second cancels everything scheduled, so each absence
 * is planned afresh.
 */
#include "game/kit/LocalNotifications.h"

#include <chrono>

#include "game/context/GameContext.h"
#include "game/kit/NotificationPlan.h"
#include "game/kit/PlayerOptions.h"
#include "platform/notify/Notifier.h"

namespace orvane {

void LocalNotifications::OnFocusChanged(bool hasFocus) {
    hasFocus ? ToFront() : ToBackground();
}

void LocalNotifications::OnPauseChanged(bool paused) {
    paused ? ToBackground() : ToFront();
}

// Losing focus and then being paused (or the other way round) schedules once.
void LocalNotifications::ToBackground() {
    if (inBackground_) {
        return;
    }
    // Set before the checks below, so an absence counts even when nothing is scheduled.
    inBackground_ = true;
    notify::Notifier* notifier = context_.notify;
    if (notifier == nullptr || !options::NotificationsOn(context_.preferences)) {
        return;
    }
    // One reading serves the whole plan, keeping the planned gaps: waits of 600 and 7200 seconds
    // end exactly 6600 apart.
    const notify::Clock::time_point now = notify::Clock::now();
    for (const PlannedNotification& planned : PlanNotifications(context_)) {
        const auto wait = std::chrono::duration_cast<notify::Clock::duration>(
            std::chrono::duration<double>(planned.secondsFromNow));
        notifier->Schedule(planned.id, planned.title, planned.body, now + wait);
    }
}

// Cancels even when inBackground_ is already false, which OnCreate relies on.
void LocalNotifications::ToFront() {
    inBackground_ = false;
    if (context_.notify != nullptr) {
        context_.notify->CancelAll();
    }
}

}  // namespace orvane
