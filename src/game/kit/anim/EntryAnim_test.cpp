/*
 * Drives the entry animations, the wobble and the mover through a World in simulated time and
 * checks positions, scales and callbacks. Each test builds its object with Make, so its fields are
 * set before it is first shown, and then advances time with Run or single ticks. Exact values are
 * expected where a tween starts or has ended, ranges where movement or chance is involved. Tests
 * that loop over cases destroy their object before the next case begins.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"
#include "game/kit/anim/EasyMover.h"
#include "game/kit/anim/Jiggle.h"
#include "game/kit/anim/SimpleEntryAnimHoriz.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/anim/SimpleEntryAnimVert.h"

namespace orvane {
namespace {

class AnimTest : public ::testing::Test {
protected:
    // An object at (40, 70), its component added and set up while hidden, then shown.
    template <class T, class Setup>
    T* Make(Setup setup) {
        SceneObject* object = world.CreateObject("panel");
        object->layout().anchoredPosition = {40, 70};
        // Hidden first, so that OnShow runs only after setup and sees the test's flags;
        // animateOnEnable set any later would miss the showing.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        setup(*component);
        object->SetActive(true);
        return component;
    }
    void Run(float seconds) {
        // Fixed steps of 0.05 s. Float rounding of t may add one step, so the expectations keep
        // clear of exact end times.
        for (float t = 0; t < seconds; t += 0.05f) {
            world.Tick(0.05f);
        }
    }
    static Vector2 Position(const Component& c) { return c.object().layout().anchoredPosition; }
    static float ScaleOf(const Component& c) { return c.object().layout().scale.x; }

    World world;
};

TEST_F(AnimTest, AnimatesOnEveryShowingOrOnlyTheFirst) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once);
        auto* anim = Make<SimpleEntryAnimScale>([once](SimpleEntryAnimScale& a) {
            a.animateOnEnable = true;
            a.onlyAnimateOnce = once;
        });
        EXPECT_TRUE(anim->animated);
        // AnimateIn puts the panel at its start scale within SetActive, so 0 is seen before any
        // tick.
        EXPECT_EQ(ScaleOf(*anim), 0);
        Run(1);
        EXPECT_EQ(ScaleOf(*anim), 1);
        anim->object().SetActive(false);
        anim->object().SetActive(true);
        // With once set, animated blocks the second entry and the scale stays 1; otherwise the
        // entry restarts from 0.
        EXPECT_EQ(ScaleOf(*anim), once ? 1 : 0);
        world.Destroy(&anim->object());
        world.Tick(0);
    }
}

TEST_F(AnimTest, WithoutAnimateOnEnableShowingLeavesItAlone) {
    auto* anim = Make<SimpleEntryAnimHoriz>([](SimpleEntryAnimHoriz&) {});
    EXPECT_FALSE(anim->animated);
    EXPECT_EQ(Position(*anim).x, 40);
    EXPECT_EQ(anim->restingPos.x, 40);
}

TEST_F(AnimTest, MovingEntriesLeaveTowardTheirSideOrTheOppositeOne) {
    // Horizontal offset 500 around x 40; vertical offset 200 around y 70.
    const struct {
        const char* name;
        bool vertical;
        bool fromStart;  // fromLeft / fromBottom
        bool opposite;
        // Each value is the resting place plus or minus the offset: 40 - 500 = -460 and 40 + 500 =
        // 540 sideways, 70 - 200 = -130 and 70 + 200 = 270 vertically.
        float enterFrom;
        float exitTo;
    } cases[] = {
        {"from the left, back left", false, true, false, -460, -460},
        {"from the left, out right", false, true, true, -460, 540},
        {"from the right, back right", false, false, false, 540, 540},
        {"from the right, out left", false, false, true, 540, -460},
        {"from below, back down", true, true, false, -130, -130},
        {"from below, out the top", true, true, true, -130, 270},
        {"from above, back up", true, false, false, 270, 270},
        {"from above, out the bottom", true, false, true, 270, -130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryAnimBase* anim = nullptr;
        if (c.vertical) {
            anim = Make<SimpleEntryAnimVert>([&c](SimpleEntryAnimVert& a) {
                a.fromBottom = c.fromStart;
                a.animateOutOppositeDirection = c.opposite;
            });
        } else {
            anim = Make<SimpleEntryAnimHoriz>([&c](SimpleEntryAnimHoriz& a) {
                a.fromLeft = c.fromStart;
                a.animateOutOppositeDirection = c.opposite;
            });
        }
        const auto along = [&] { return c.vertical ? Position(*anim).y : Position(*anim).x; };
        const auto across = [&] { return c.vertical ? Position(*anim).x : Position(*anim).y; };
        const float rest = c.vertical ? 70 : 40;
        anim->startDelay = 0.5f;
        anim->AnimateIn();
        EXPECT_EQ(along(), c.enterFrom);
        Run(0.4f);
        EXPECT_EQ(along(), c.enterFrom);  // still waiting out the delay
        // About 1.4 s in all, past the 0.5 s delay plus the default 0.8 s of travel.
        Run(1);
        EXPECT_EQ(along(), rest);
        int done = 0;
        anim->AnimateOut([&done] { ++done; });
        Run(0.7f);  // no delay on the way out
        // The exit takes the full 0.8 s, so at about 0.7 s its callback must still be pending; a
        // 0.5 s delay would make the next check fail.
        EXPECT_EQ(done, 0);
        Run(0.2f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(along(), c.exitTo);
        EXPECT_EQ(across(), c.vertical ? 40 : 70);
        // More time must not run the callback a second time.
        Run(1);
        EXPECT_EQ(done, 1);
        world.Destroy(&anim->object());
        world.Tick(0);
    }
}

TEST_F(AnimTest, ScaleEntryGrowsToItsEndAndShrinksBack) {
    auto* anim = Make<SimpleEntryAnimScale>([](SimpleEntryAnimScale& a) {
        a.startScale = 0.5f;
        a.endScale = 1.25f;
        a.time = 0.4f;
        a.easing = Ease::Linear;
    });
    anim->AnimateIn();
    EXPECT_EQ(anim->object().layout().scale, (Vector2{0.5f, 0.5f}));
    // Halfway through 0.4 s a linear scale is near 0.5 + 0.75 / 2 = 0.875; an elastic easing could
    // overshoot the upper bound.
    Run(0.2f);
    EXPECT_GT(ScaleOf(*anim), 0.5f);
    EXPECT_LT(ScaleOf(*anim), 1.25f);
    Run(0.3f);
    EXPECT_EQ(anim->object().layout().scale, (Vector2{1.25f, 1.25f}));
    bool gone = false;
    anim->AnimateOut([&gone] { gone = true; });
    Run(0.5f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(anim->object().layout().scale, (Vector2{0.5f, 0.5f}));
}

TEST_F(AnimTest, AnEntryCanLeaveAgainByItself) {
    auto* anim = Make<SimpleEntryAnimHoriz>([](SimpleEntryAnimHoriz& a) {
        a.animateOnEnable = true;
        a.animateOutImmediatelyAfter = true;
        a.time = 0.3f;
    });
    // The entry ends at about 0.3 s and its completion starts the exit, so by now the panel has
    // not reached the far side.
    Run(0.35f);
    EXPECT_NE(Position(*anim).x, -460);
    // About 0.75 s in all covers both trips of 0.3 s; this exit runs with an empty completion.
    Run(0.4f);
    EXPECT_EQ(Position(*anim).x, -460);
}

TEST_F(AnimTest, JiggleWobblesAroundItsPlaceForever) {
    Random random(5);
    auto* jiggle = Make<Jiggle>([&random](Jiggle& j) {
        j.intensity = 3;
        j.pulseIntensity = 0.2f;
        j.SetRandom(&random);
    });
    // A tick of no length is enough to run OnStart, which records the resting place before
    // anything moves it.
    world.Tick(0);
    EXPECT_EQ(jiggle->startingPos, (Vector2{40, 70}));
    float lowestX = 40, highestX = 40, highestY = 70;
    // 400 ticks are 20 s, about 60 steps at the default 3 per second, enough for both sides to
    // come up.
    for (int i = 0; i < 400; ++i) {
        world.Tick(0.05f);
        const Vector2 p = Position(*jiggle);
        lowestX = std::min(lowestX, p.x);
        highestX = std::max(highestX, p.x);
        highestY = std::max(highestY, p.y);
        // The hop only adds to y, so 70 is the floor; the 1e-3 allows for float rounding.
        ASSERT_GE(p.y, 70 - 1e-3f);
        ASSERT_LE(std::fabs(jiggle->object().layout().rotation), 10 + 1e-3f);
        ASSERT_GE(ScaleOf(*jiggle), 1 - 1e-3f);
        ASSERT_LE(ScaleOf(*jiggle), 1.2f + 1e-3f);
    }
    // Both sides, at most two intensities away; the hop goes up.
    EXPECT_LT(lowestX, 40);
    EXPECT_GT(highestX, 40);
    // Intensity 3 times a random factor of 1 or 2 gives at most 6 units: 40 - 6 = 34 and 40 + 6 =
    // 46.
    EXPECT_GE(lowestX, 34 - 1e-3f);
    EXPECT_LE(highestX, 46 + 1e-3f);
    EXPECT_GT(highestY, 70);
    EXPECT_GT(Tweener::Of(jiggle->object()).runningCount(), 0u);
}

TEST_F(AnimTest, ReducedMotionPlacesEntriesAndExitsWithoutTravel) {
    world.display.reducedMotion.Value = true;
    // Elastic easing, a delay and a long time: none of it shows; the panel stands at rest at
    // once and its exit ends by the next frame.
    const struct {
        const char* name;
        int kind;  // 0 horizontal, 1 vertical, 2 scale
        float exitTo;
    } cases[] = {{"horizontal", 0, -460}, {"vertical", 1, -130}, {"scale", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryAnimBase* anim = nullptr;
        if (c.kind == 0) {
            anim = Make<SimpleEntryAnimHoriz>([](SimpleEntryAnimHoriz&) {});
        } else if (c.kind == 1) {
            anim = Make<SimpleEntryAnimVert>([](SimpleEntryAnimVert&) {});
        } else {
            anim = Make<SimpleEntryAnimScale>([](SimpleEntryAnimScale&) {});
        }
        // Delay and time would add up to 3 s, but TweenDelay and TweenTime turn both into 0.
        anim->time = 2;
        anim->startDelay = 1;
        anim->easing = Ease::ElasticOut;
        anim->AnimateIn();
        EXPECT_TRUE(anim->animated);
        EXPECT_EQ(Position(*anim), (Vector2{40, 70}));
        EXPECT_EQ(ScaleOf(*anim), 1);
        world.Tick(0.02f);
        EXPECT_EQ(Position(*anim), (Vector2{40, 70}));
        EXPECT_EQ(ScaleOf(*anim), 1);
        int done = 0;
        anim->AnimateOut([&done] { ++done; });
        world.Tick(0.02f);
        EXPECT_EQ(done, 1);
        // The exit still goes to its far end: 40 - 500, 70 - 200, or the start scale 0.
        EXPECT_EQ(c.kind == 2   ? ScaleOf(*anim)
                  : c.kind == 0 ? Position(*anim).x
                                : Position(*anim).y,
                  c.exitTo);
        world.Destroy(&anim->object());
        world.Tick(0);
    }
}

TEST_F(AnimTest, ReducedMotionStillsAJiggleEvenOneAlreadyWobbling) {
    for (const bool fromTheStart : {true, false}) {
        SCOPED_TRACE(fromTheStart);
        // When true, OnStart returns before its first step; when false, the wobble gets going and
        // is stopped later from within Step.
        world.display.reducedMotion.Value = fromTheStart;
        Random random(5);
        auto* jiggle = Make<Jiggle>([&random](Jiggle& j) {
            j.intensity = 3;
            j.pulseIntensity = 0.2f;
            j.SetRandom(&random);
        });
        world.Tick(0);
        Run(0.5f);
        world.display.reducedMotion.Value = true;
        Run(1);  // the step under way ends; none follows
        EXPECT_EQ(Position(*jiggle), (Vector2{40, 70}));
        EXPECT_EQ(jiggle->object().layout().rotation, 0);
        EXPECT_EQ(ScaleOf(*jiggle), 1);
        // Zero also shows that the endless pulse was cancelled, as it would not end by itself.
        EXPECT_EQ(Tweener::Of(jiggle->object()).runningCount(), 0u);
        world.Destroy(&jiggle->object());
        world.Tick(0);
    }
}

TEST_F(AnimTest, MoverStopsAtItsTargetOrStartsOver) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        Random random(3);
        auto* mover = Make<EasyMover>([&](EasyMover& m) {
            m.xTo = 140;
            m.speed = 50;  // 100 units: 2 s
            m.loop = loop;
            // Equal bounds fix the random pause, so the mover sets off at 0.5 s and arrives at 2.5
            // s.
            m.minDelay = 0.5f;
            m.maxDelay = 0.5f;
            m.SetRandom(&random);
        });
        world.Tick(0);
        Run(0.4f);
        EXPECT_EQ(Position(*mover).x, 40);
        // About 1.6 s in all: 1.1 s of travel at 50 units per second puts x near 95.
        Run(1.2f);
        EXPECT_GT(Position(*mover).x, 40);
        EXPECT_LT(Position(*mover).x, 140);
        Run(1.0f);
        if (loop) {
            // Back at the start, waiting for the next run.
            EXPECT_LT(Position(*mover).x, 140);
        } else {
            EXPECT_EQ(Position(*mover).x, 140);
            Run(5);
            EXPECT_EQ(Position(*mover).x, 140);
        }
        EXPECT_EQ(Position(*mover).y, 70);
        world.Destroy(&mover->object());
        world.Tick(0);
    }
}

TEST_F(AnimTest, VerticalMoverCanStartAnywhereOnItsWay) {
    Random random(11);
    auto* mover = Make<EasyMover>([&](EasyMover& m) {
        m.vertical = true;
        m.xTo = -30;
        m.randomiseStartPos = true;
        // A pause of at least 10 s keeps the object at its random start, which must lie between 70
        // and -30.
        m.minDelay = 10;
        m.maxDelay = 20;
        m.SetRandom(&random);
    });
    world.Tick(0);
    // startPos keeps the place the object was given, not the random one.
    EXPECT_EQ(mover->startPos, (Vector2{40, 70}));
    EXPECT_GE(Position(*mover).y, -30);
    EXPECT_LE(Position(*mover).y, 70);
    EXPECT_EQ(Position(*mover).x, 40);
}

}  // namespace
}  // namespace orvane
