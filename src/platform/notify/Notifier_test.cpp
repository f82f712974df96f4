/*
 * Checks the pending list and both notifiers on a clock the tests move by hand. The clock lambdas
 * capture a local `now` by reference, so adding minutes to it decides what the next Pump finds
 * due. The desktop case also changes the process environment and captures the log, to see what
 * happens when no session bus is announced.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/PendingNotifications.h"
#include "platform/notify/RecordingNotifier.h"

namespace orvane::notify {
namespace {

using std::chrono::minutes;

// A fixed instant, so no expectation depends on the time of the run.
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(500000);

TEST(PendingNotifications, DueOnesLeaveEarliestFirstAndAnIdIsReplaced) {
    PendingNotifications pending;
    ASSERT_TRUE(pending.Add({"boost", "B", "first", kStart + minutes(5)}));
    ASSERT_TRUE(pending.Add({"mission", "M", "m", kStart + minutes(120)}));
    ASSERT_TRUE(pending.Add({"ability", "A", "a", kStart + minutes(2)}));
    // The same id overwrites the waiting entry: three remain, and boost is now due at minute 4
    // instead of 5.
    ASSERT_TRUE(pending.Add({"boost", "B", "second", kStart + minutes(4)}));
    EXPECT_EQ(pending.waiting().size(), 3u);

    struct Case {
        minutes at;
        std::vector<std::string> due;
    };
    // The cases share one list and must run in this order, since each take removes what it
    // returns. At minute 4 ability (due at 2) comes before boost (due at exactly 4), though boost
    // was added first; by minute 119 both are gone.
    for (const Case& c : std::vector<Case>{{minutes(1), {}},
                                           {minutes(4), {"ability", "boost"}},
                                           {minutes(119), {}},
                                           {minutes(121), {"mission"}},
                                           {minutes(999), {}}}) {
        SCOPED_TRACE(c.at.count());
        std::vector<std::string> ids;
        for (const LocalNotification& n : pending.TakeDue(kStart + c.at)) {
            ids.push_back(n.id);
            if (n.id == "boost") {
                EXPECT_EQ(n.body, "second");
            }
        }
        EXPECT_EQ(ids, c.due);
    }
}

TEST(PendingNotifications, RefusesMoreThanItsLimit) {
    PendingNotifications pending;
    for (size_t i = 0; i < PendingNotifications::kMax; ++i) {
        ASSERT_TRUE(pending.Add({"n" + std::to_string(i), "t", "b", kStart}));
    }
    EXPECT_FALSE(pending.Add({"one more", "t", "b", kStart}));
    // Replacing an id that already waits needs no new place, so it succeeds even when the list is
    // full.
    EXPECT_TRUE(pending.Add({"n0", "t", "replaced", kStart}));
}

TEST(RecordingNotifier, ShowsAtItsTimeAndNothingAfterCancel) {
    Clock::time_point now = kStart;
    RecordingNotifier notifier([&now] { return now; });
    notifier.Schedule("a", "T", "B", kStart + minutes(10));
    notifier.Schedule("b", "T", "B", kStart + minutes(20));
    // Exactly the due time of the first one: a notification is due at its minute, not after it.
    now += minutes(10);
    notifier.Pump();
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].id, "a");
    notifier.CancelAll();
    now += minutes(60);
    notifier.Pump();
    EXPECT_EQ(notifier.shown.size(), 1u);
    EXPECT_TRUE(notifier.scheduled().empty());
}

TEST(DesktopNotifier, WithoutASessionBusWarnsOnceAndShowsNothing) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may not survive the change to the environment below.
    const std::string keep = saved != nullptr ? saved : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Clock::time_point now = kStart;
    LogCapture log;
    {
        DesktopNotifier notifier("orvane-test", [&now] { return now; });
        notifier.Schedule("a", "T", "<b>bold</b>", kStart + minutes(1));
        notifier.Schedule("b", "T", "B", kStart + minutes(2));
        notifier.Pump();
        EXPECT_EQ(notifier.waitingCount(), 2u);  // not yet due: nothing is tried
        EXPECT_TRUE(log.lines().empty());
        now += minutes(5);
        notifier.Pump();
        // Already due when scheduled, so the third Pump tries another delivery. The service was
        // found absent on the second Pump and is not looked for again, which keeps the warnings at
        // one.
        notifier.Schedule("c", "T", "B", kStart);
        notifier.Pump();
        EXPECT_EQ(notifier.waitingCount(), 0u);
    }
    int warnings = 0;
    for (const LogCapture::Line& line : log.lines()) {
        warnings += line.level == LogLevel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains("no desktop notification service"));
    // Restored only if it was set before; an empty value is not the same as an unset variable.
    if (saved != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    }
}

}  // namespace
}  // namespace orvane::notify
