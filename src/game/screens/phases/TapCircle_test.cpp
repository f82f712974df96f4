/*
 * Runs a phase card frame by frame against the real calculator and checks its circle: the start by
 * a press, the growing fill and the bursts. The driver component reduces the timers, the card
 * reacts to the saved fraction, and the fixture counts finished bursts through the player's
 * completed signal. IdleCard has to come first in a test, as it prepares the save before the card
 * is made.
 */
#include "game/screens/phases/TapCircle.h"

#include <vector>

#include "game/screens/phases/PhaseFixture.h"

namespace orvane {
namespace {

// Advances the cycles every frame, before the cards, as the project heartbeat does.
class CycleDriver : public Component {
    ORVANE_COMPONENT(CycleDriver, Component)
public:
    explicit CycleDriver(ProjectCalculator& calculator) : calculator_(calculator) {}

protected:
    void OnFrame() override {
        calculator_.GetCurrencyEarnedAndReduceTimers(world().time().deltaTime, false);
    }

private:
    ProjectCalculator& calculator_;
};

class TapCircleTest : public PhaseFixture {
protected:
    TapCircleTest() { world->CreateObject("Heartbeat")->AddComponent<CycleDriver>(*calc); }

    // A shown card of phase n with a cycle of `seconds`, idle.
    TestCard IdleCard(int n, float seconds, int helperLevel = 0) {
        Data(n).time = seconds;
        for (int earlier = 1; earlier < n; ++earlier) {
            Saved(earlier).level = 1;  // so the card is available
        }
        Saved(n) = PhaseSaveData(1, helperLevel);
        TestCard card = Card(n);
        Ticks(2);
        ScopedConnection counting = card.burst->player().completed.Connect(
            [this](size_t, const std::string&) { ++burstsCompleted; });
        // Held by the fixture because a scoped connection disconnects when it is destroyed, and
        // bursts after this function would go uncounted.
        connections.push_back(std::move(counting));
        out.ClearRecord();
        return card;
    }

    int burstsCompleted = 0;
    std::vector<ScopedConnection> connections;
};

TEST_F(TapCircleTest, PressStartsACycleOnceAndNeverRestartsIt) {
    TestCard card = IdleCard(1, 5);
    EXPECT_FALSE(Saved(1).inProgress);
    EXPECT_EQ(card.circleFill->fillAmount, 1.0f);
    Press(card.circlePress);
    EXPECT_TRUE(Saved(1).inProgress);
    EXPECT_EQ(Saved(1).fractionOfCycleRemaining, 1.0f);
    EXPECT_EQ(Played("tapCircle"), std::vector<float>{0.1f});

    // Sixty frames are one second, a fifth of the 5 second cycle, which leaves 0.8.
    Ticks(60);
    const float running = Saved(1).fractionOfCycleRemaining;
    EXPECT_NEAR(running, 0.8f, 0.01f);
    Press(card.circlePress);
    EXPECT_EQ(Saved(1).fractionOfCycleRemaining, running);
    EXPECT_EQ(Played("tapCircle").size(), 1u);
}

TEST_F(TapCircleTest, FillGrowsOverTheCycleAndOneBurstMarksItsEnd) {
    TestCard card = IdleCard(3, 5);
    EXPECT_FALSE(card.burst->object().active());
    Press(card.circlePress);
    // Starts below any fill rather than at the idle card's 1, since the press drops the fill to
    // near 0 first.
    float previous = -1;
    // Runs a second longer than the cycle, so the burst at its end can also complete.
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        Ticks(1);
        const float fill = card.circleFill->fillAmount;
        EXPECT_GE(fill, previous) << frame;
        previous = fill;
        // Frame 150 is 2.5 seconds in, half of the cycle, where the burst must still be hidden.
        if (frame == 150) {
            EXPECT_NEAR(fill, 0.5f, 0.01f);
            EXPECT_FALSE(card.burst->object().active());
        }
    }
    EXPECT_EQ(card.circleFill->fillAmount, 1.0f);
    EXPECT_FALSE(Saved(3).inProgress);
    EXPECT_TRUE(card.burst->object().active());
    EXPECT_EQ(card.burst->player().skin(), "Red");
    EXPECT_EQ(burstsCompleted, 1);
}

TEST_F(TapCircleTest, HelperPhaseBurstsAtEveryCycleAndIgnoresPresses) {
    // Helper level 1 makes the cycle run without a press.
    TestCard card = IdleCard(6, 3, 1);
    Ticks(1);
    ASSERT_TRUE(Saved(6).inProgress);
    Press(card.circlePress);
    EXPECT_TRUE(Played("tapCircle").empty());
    // Cycles end at 3, 6 and 9 seconds.
    Ticks(10 * 60);
    // The third burst starts near 9 seconds, which leaves it about a second to complete before the
    // count.
    EXPECT_EQ(burstsCompleted, 3);
    // Phase 6 wraps round the four colours: (6 - 1) % 4 is 1, the second one.
    EXPECT_EQ(card.burst->player().skin(), "Green");
}

}  // namespace
}  // namespace orvane
