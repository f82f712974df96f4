/*
 * Pins down the order in which an event calls its listeners and what happens when the list changes
 * during a raise. Listeners append their names to a shared string, so one comparison shows who was
 * called, how often and in which order.
 */
#include "core/GameEvent.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct RecordingListener : GameEventReceiver {
    std::string name;
    std::string* log;
    // Runs after the name is logged, so a listener that removes itself still appears in that
    // raise. Left empty, it is skipped.
    std::function<void()> extra;
    RecordingListener(std::string n, std::string* l) : name(std::move(n)), log(l) {}
    void OnEventRaised() override {
        *log += name;
        if (extra) {
            extra();
        }
    }
};

TEST(GameEventTest, RaiseWithoutListenersDoesNothing) {
    GameEvent event("empty");
    event.Raise();
    EXPECT_TRUE(event.listeners().empty());
}

TEST(GameEventTest, CallsListenersFromLastToFirst) {
    std::string log;
    RecordingListener a("a", &log), b("b", &log), c("c", &log);
    GameEvent event;
    event.RegisterListener(&a);
    event.RegisterListener(&b);
    event.RegisterListener(&c);
    event.Raise();
    EXPECT_EQ(log, "cba");
}

// Here b removes itself in the middle of the walk, yet a still gets its turn. The second raise
// shows that the removal lasted.
TEST(GameEventTest, ListenerUnregisteringDuringRaiseSkipsNoOther) {
    std::string log;
    GameEvent event;
    RecordingListener a("a", &log), b("b", &log), c("c", &log);
    b.extra = [&] { event.UnregisterListener(&b); };
    event.RegisterListener(&a);
    event.RegisterListener(&b);
    event.RegisterListener(&c);
    event.Raise();
    EXPECT_EQ(log, "cba");
    log.clear();
    event.Raise();
    EXPECT_EQ(log, "ca");
}

// The last registered listener, c, runs first and removes a before its turn, so a is not called
// although the walk began with it listed.
TEST(GameEventTest, ListenerUnregisteringAnEarlierOneDuringRaise) {
    std::string log;
    GameEvent event;
    RecordingListener a("a", &log), b("b", &log), c("c", &log);
    c.extra = [&] { event.UnregisterListener(&a); };
    event.RegisterListener(&a);
    event.RegisterListener(&b);
    event.RegisterListener(&c);
    event.Raise();
    EXPECT_EQ(log, "cb");
}

TEST(GameEventTest, RegisteredTwiceRespondsTwiceAndUnregisterRemovesOne) {
    std::string log;
    RecordingListener a("a", &log);
    GameEvent event;
    event.RegisterListener(&a);
    event.RegisterListener(&a);
    event.Raise();
    EXPECT_EQ(log, "aa");
    event.UnregisterListener(&a);
    log.clear();
    event.Raise();
    EXPECT_EQ(log, "a");
}

}  // namespace
}  // namespace orvane
