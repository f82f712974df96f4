/*
 * Exercises Signal and ScopedConnection by letting handlers append to a log or raise counters, so
 * the expected values pin who ran and, in the logs, in which order. The cases go from plain
 * scoping, through connecting and releasing while an emission is walking its snapshot, to moving a
 * connection and keeping one longer than its signal.
 */
#include "core/Signal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SignalTest, HandlersRunInConnectionOrderUntilTheirConnectionGoes) {
    Signal<int> signal;
    std::vector<std::string> calls;
    ScopedConnection first =
        signal.Connect([&](int v) { calls.push_back("first " + std::to_string(v)); });
    {
        ScopedConnection second =
            signal.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
        signal.Emit(1);
    }
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_EQ(signal.ConnectionCount(), 1u);
}

TEST(SignalTest, ConnectingAndDisconnectingDuringAnEmission) {
    Signal<> signal;
    std::string calls;
    ScopedConnection later, victim, self;
    ScopedConnection changer = signal.Connect([&] {
        calls += "c";
        victim.Reset();  // connected after this one: must not be called any more
        if (!later.Connected()) {
            later = signal.Connect([&] { calls += "l"; });  // first called by the next emission
        }
    });
    // The emission's snapshot shares ownership of the slot, so this handler's captures stay valid
    // while it runs.
    self = signal.Connect([&] {
        calls += "s";
        self.Reset();  // a handler releasing itself skips nobody after it
    });
    victim = signal.Connect([&] { calls += "v"; });
    ScopedConnection last = signal.Connect([&] { calls += "z"; });
    signal.Emit();
    EXPECT_EQ(calls, "csz");
    calls.clear();
    signal.Emit();
    // Now self and victim are gone, and later still holds its handler, so changer adds no second
    // one; that handler runs last because it connected last.
    EXPECT_EQ(calls, "czl");
    EXPECT_EQ(signal.ConnectionCount(), 3u);
}

TEST(SignalTest, MovingAConnectionKeepsOneHoldAndReplacingOneReleasesIt) {
    Signal<> signal;
    int a = 0, b = 0;
    ScopedConnection held = signal.Connect([&] { ++a; });
    ScopedConnection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    signal.Emit();
    // The new handler connects before the assignment drops the old one, whose dead slot therefore
    // stays stored; ConnectionCount skips it.
    moved = signal.Connect([&] { ++b; });
    signal.Emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(signal.ConnectionCount(), 1u);
}

TEST(SignalTest, ConnectionMayOutliveTheSignal) {
    ScopedConnection held;
    {
        Signal<> signal;
        held = signal.Connect([] {});
        EXPECT_TRUE(held.Connected());
    }
    EXPECT_FALSE(held.Connected());
    held.Reset();
    EXPECT_FALSE(held.Connected());
}

}  // namespace
}  // namespace orvane
