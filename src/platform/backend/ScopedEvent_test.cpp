/*
 * Exercises an event's listener order, changes made to its listeners from inside a raise, and a
 * subscription released after its event has been destroyed.
 */
#include "platform/backend/ScopedEvent.h"

#include <optional>

#include <gtest/gtest.h>

namespace orvane::backend {
namespace {

TEST(ScopedEvent, ListenersRunInSubscriptionOrderUntilTheirSubscriptionGoes) {
    Event<int> event;
    std::vector<std::string> calls;
    Subscription first =
        event.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    {
        Subscription second =
            event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(ScopedEvent, ChangesDuringARaiseAreSafe) {
    Event<> event;
    int laterCalls = 0, victimCalls = 0;
    Subscription later, victim;
    // This one subscribes first, so in the first raise it runs before the victim, whose slot is in
    // the snapshot but already inactive when its turn comes.
    Subscription changer = event.Subscribe([&] {
        victim.Reset();
        // Without this check the second raise would replace `later` before its turn, and its count
        // would stay 0.
        if (!later.Active()) {
            later = event.Subscribe([&] { ++laterCalls; });
        }
    });
    victim = event.Subscribe([&] { ++victimCalls; });
    event.Raise();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(laterCalls, 0);
    event.Raise();
    EXPECT_EQ(laterCalls, 1);
}

TEST(ScopedEvent, SubscriptionMayOutliveTheEvent) {
    Subscription held;
    {
        Event<> event;
        held = event.Subscribe([] {});
    }
    held.Reset();
    EXPECT_FALSE(held.Active());
}

}  // namespace
}  // namespace orvane::backend
