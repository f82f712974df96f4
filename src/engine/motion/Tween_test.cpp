/*
 * Tests the easing curves on their own and then tweens running through a Tweener and a World. The
 * tween tests share a fixture with one box and its tweener, start tweens, move time with Tick and
 * read the box's layout or count callbacks. Most frame times are binary fractions such as 0.25, so
 * many results can be compared exactly.
 */
#include "engine/motion/Tween.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Graphic.h"

namespace orvane {
namespace {

// Tweens depend on this: Apply hits its end values bit for bit only if the curve returns exactly 0
// and 1. Progress outside that range is clamped.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e :
         {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicIn, Ease::CubicOut,
          Ease::CubicInOut, Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut, Ease::SineInOut,
          Ease::ElasticOut, Ease::BackOut, Ease::BounceOut}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(Easing, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float p;
        float expected;
    };
    // The expected values follow from the powers: 0.5 cubed is 0.125, its mirror is 0.875, 0.5 to
    // the fifth is 0.03125, and the first half of the in-out curve is 4 * 0.25 cubed = 0.0625.
    for (const Case& c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::CubicIn, 0.5f, 0.125f},
                          Case{Ease::CubicOut, 0.5f, 0.875f}, Case{Ease::QuintIn, 0.5f, 0.03125f},
                          Case{Ease::CubicInOut, 0.25f, 0.0625f}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.p), c.expected, 1e-6f) << static_cast<int>(c.ease);
    }
    // Elastic out overshoots its target on the way (the pop).
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, Evaluate(Ease::ElasticOut, static_cast<float>(i) / 100));
    }
    EXPECT_GT(highest, 1.01f);
}

// Members are initialised in the order declared, so world must stay above box, and box above
// tweener.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { world.maxFrameTime = 2; }  // long test frames are not cut short
    World world;
    SceneObject* box = world.CreateObject("box");
    Tweener& tweener = Tweener::Of(*box);
};

TEST_F(TweenTest, MovesScalesRotatesAndFadesToExactTargets) {
    auto* image = box->AddComponent<Image>();
    box->layout().anchoredPosition = {10, 20};
    tweener.Move({110, -20}, 1, Ease::CubicOut);
    tweener.Scale({2, 3}, 1, Ease::ElasticOut);
    tweener.Rotate(90, 1, Ease::QuintIn);
    tweener.Fade(0.25f, 1);
    SceneObject* side = world.CreateObject("side");
    side->layout().anchoredPosition = {5, 6};
    Tweener::Of(*side).MoveY(-6, 1);
    world.Tick(0.5f);
    // Halfway from 6 to -6 is 0, and x keeps its 5 because MoveY writes only y.
    EXPECT_EQ(side->layout().anchoredPosition, (Vector2{5, 0}));
    EXPECT_FLOAT_EQ(box->layout().anchoredPosition.x, 10 + 100 * 0.875f);
    EXPECT_FLOAT_EQ(box->layout().rotation, 90 * 0.03125f);
    // The fade runs from the image's initial alpha of 1 to 0.25, so half of the 0.75 difference is
    // gone.
    EXPECT_FLOAT_EQ(image->color.a, 1 - 0.75f * 0.5f);
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_EQ(box->layout().anchoredPosition, (Vector2{110, -20}));
    EXPECT_EQ(box->layout().scale, (Vector2{2, 3}));
    EXPECT_EQ(box->layout().rotation, 90.0f);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(tweener.runningCount(), 0u);
}

TEST_F(TweenTest, ValueTweenFeedsTheSetterAndCompletesAfterTheLastValue) {
    std::vector<std::string> order;
    tweener.Value(2, 4, 0.5f, [&](float v) { order.push_back(std::to_string(v)); }).OnComplete([&] {
        order.push_back("done");
    });
    tweener.DelayedCall(0.5f, [&] { order.push_back("call"); });
    // The tweens end on the second frame; the third shows that nothing is called again.
    for (int i = 0; i < 3; ++i) {
        world.Tick(0.25f);
    }
    // Both end in the same frame: callbacks run in the order the tweens were made.
    EXPECT_EQ(order, (std::vector<std::string>{"3.000000", "4.000000", "done", "call"}));
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    tweener.Move({100, 0}, 1).SetDelay(0.5f);
    world.Tick(0.25f);
    box->layout().anchoredPosition = {50, 0};  // moved by someone else during the delay
    world.Tick(0.25f);
    // The delay ends exactly here with no time left over, so the tween starts at 50, and half a
    // second later it is halfway to 100, at 75.
    EXPECT_EQ(box->layout().anchoredPosition.x, 50);
    world.Tick(0.5f);
    EXPECT_FLOAT_EQ(box->layout().anchoredPosition.x, 75);
    // A long frame spanning the end of the delay moves by what lies past it.
    tweener.Rotate(10, 1).SetDelay(0.25f);
    world.Tick(0.0f);
    world.Tick(0.3125f);  // registered last frame, so this frame is its first
    // Of the 0.3125 s, 0.25 go to the delay; the other 0.0625 s turn the box by 10 * 0.0625
    // degrees.
    EXPECT_FLOAT_EQ(box->layout().rotation, 0.625f);
}

TEST_F(TweenTest, LoopsRestartOrPingPongAndEndOnTheRightValue) {
    struct Case {
        int passes;
        LoopMode mode;
        std::vector<float> expected;  // x after each 0.25 s frame of a 0.5 s tween 0 -> 8
    };
    for (const Case& c : {
             // With Restart the frame that ends the first pass already shows the start of the
             // second, so 8 appears only at the very end. Two ping-pong passes finish back at 0,
             // three finish at 8.
             Case{2, LoopMode::Restart, {4, 0, 4, 8, 8}},
             Case{2, LoopMode::PingPong, {4, 8, 4, 0, 0}},
             Case{3, LoopMode::PingPong, {4, 8, 4, 0, 4, 8, 8}},
             Case{-1, LoopMode::PingPong, {4, 8, 4, 0, 4, 8, 4, 0, 4}},
         }) {
        World w;
        SceneObject* o = w.CreateObject("o");
        int completions = 0;
        Tweener::Of(*o)
            .Move({8, 0}, 0.5f)
            .From(Vector2{0, 0})
            .SetLoops(c.passes, c.mode)
            .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            w.Tick(0.25f);
            seen.push_back(o->layout().anchoredPosition.x);
        }
        EXPECT_EQ(seen, c.expected) << c.passes;
        EXPECT_EQ(completions, c.passes < 0 ? 0 : 1);
    }
}

// Thirty float steps of 1/60 s may add up to slightly less than 0.5 s; the slack in Advance has to
// absorb that.
TEST_F(TweenTest, FrameTimesThatDoNotSumExactlyStillEndOnTime) {
    bool done = false;
    tweener.Move({1, 0}, 0.5f).OnComplete([&] { done = true; });
    for (int i = 0; i < 30; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, CancelAllStopsEveryTweenWithoutCallbacks) {
    int calls = 0;
    tweener.Move({100, 0}, 1).OnComplete([&] { ++calls; });
    tweener.DelayedCall(0.5f, [&] { ++calls; });
    const uint64_t spin = tweener.Rotate(90, 1).OnComplete([&] { ++calls; }).id();
    world.Tick(0.25f);
    tweener.Cancel(spin);
    // A cancelled tween leaves the count at once, without waiting for a tick.
    EXPECT_EQ(tweener.runningCount(), 2u);
    tweener.CancelAll();
    const Vector2 stoppedAt = box->layout().anchoredPosition;
    // Longer than what any of the tweens had left, so a surviving one would move the box or call
    // back.
    world.Tick(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->layout().anchoredPosition, stoppedAt);
    EXPECT_EQ(tweener.runningCount(), 0u);
}

TEST_F(TweenTest, ACallbackMayCancelItsSiblingsAndStartNewTweens) {
    int later = 0;
    tweener.DelayedCall(0.25f, [&] {
        tweener.CancelAll();
        tweener.DelayedCall(0.25f, [&] { ++later; });
    });
    tweener.DelayedCall(0.25f, [&] { ADD_FAILURE() << "cancelled by the first"; });
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_EQ(later, 1);
}

// The callbacks would fall due after Destroy has been called on the parent, and they write to the
// objects, so running one would touch an object on its way out or already freed.
TEST_F(TweenTest, TweensDieWithTheirObjectAndNeverCallIntoIt) {
    // Under the address sanitizer a callback into the freed object would be caught.
    SceneObject* child = world.CreateObject("child", box);
    int calls = 0;
    Tweener::Of(*child).Move({5, 5}, 0.5f).OnComplete([&] {
        ++calls;
        child->SetName("x");
    });
    Tweener::Of(*child).DelayedCall(0.75f, [&] { ++calls; });
    tweener.DelayedCall(0.5f, [&] {
        ++calls;
        box->SetName("y");
    });
    world.Tick(0.25f);
    world.Destroy(box);
    world.Tick(0.25f);  // the parent is queued: nothing of the child runs any more
    world.Tick(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST_F(TweenTest, TweensPauseWhileTheirObjectIsHidden) {
    tweener.Move({100, 0}, 1);
    world.Tick(0.25f);
    box->SetActive(false);
    world.Tick(0.5f);
    box->SetActive(true);
    world.Tick(0.25f);
    // Only the two visible quarter seconds count, which makes half of the way to 100.
    EXPECT_FLOAT_EQ(box->layout().anchoredPosition.x, 50);
}

TEST_F(TweenTest, AlphaWithoutAGraphicIsAnErrorNotACrash) {
    LogCapture log;
    bool done = false;
    tweener.Fade(0, 0.25f).OnComplete([&] { done = true; });
    // This tick covers the whole duration, so the missing completion comes from the failed start
    // and not from a lack of time.
    world.Tick(0.25f);
    EXPECT_TRUE(log.Contains("Alpha tween on 'box', which has no graphic"));
    EXPECT_FALSE(done);
    EXPECT_EQ(tweener.runningCount(), 0u);
}

}  // namespace
}  // namespace orvane
