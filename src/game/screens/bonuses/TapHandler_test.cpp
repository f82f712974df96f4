/*
 * Checks that ripples do not pile up under rapid tapping and that each fades away by itself, with
 * and without reduced motion. The scene is made by BuildTapAnimations, and presses are queued as
 * pointer events that the handler reads in the next frame. Build has to be called first in each
 * case, as it sets up a fresh world and the handler pointer.
 */
#include "game/screens/bonuses/TapHandler.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/screens/bonuses/BonusScreens.h"

namespace orvane {
namespace {

// The screen-wide ripples as the scene builds them, driven by queued presses.
class TapRipplesTest : public ::testing::Test {
protected:
    void Build() {
        // Replacing the world destroys the old one with its ripples, so pointers into it, taps
        // included, are invalid until set again below.
        world = std::make_unique<World>();
        SceneObject* canvas = world->CreateObject("Canvas");
        canvas->layout().Stretch();
        taps = BuildTapAnimations(*world, canvas);
        Frame();
    }
    size_t Children() const {
        size_t alive = 0;
        for (size_t i = 0; i < taps->object().childCount(); ++i) {
            // A replaced ripple may still be listed as a child until its queued destruction is
            // carried out, so it is left out here.
            alive += taps->object().GetChild(i)->destroyQueued() ? 0 : 1;
        }
        return alive;
    }
    void Press(Vector2 at) { world->input().QueuePointer({PointerPhase::Down, 0, at}); }
    void Frame() { world->Tick(1.0f / 60.0f); }

    std::unique_ptr<World> world = std::make_unique<World>();
    TapHandler* taps = nullptr;
};

TEST_F(TapRipplesTest, RapidTapsNeverPileUpIntoADisc) {
    struct Case {
        const char* what;
        int pressesPerFrame;
        int frames;
        float spacing;  // between one press and the next, in screen pixels
        size_t mostAlive;
    };
    // Presses on one spot replace each other, so one ripple may be alive. The spread cases may
    // reach the limit of three, however many presses come.
    const Case cases[] = {
        {"a burst on one spot in one frame", 12, 1, 0, 1},
        {"drumming on one spot", 1, 40, 0, 1},
        {"a burst spread over the screen", 8, 1, 170, TapHandler::kMaxRipples},
        {"a swipe of taps", 1, 40, 60, TapHandler::kMaxRipples},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        // Runs on across frames, so the swipe keeps moving and does not start over each frame.
        float x = 100;
        size_t peak = 0;
        for (int f = 0; f < c.frames; ++f) {
            for (int p = 0; p < c.pressesPerFrame; ++p) {
                Press({x, 500});
                x += c.spacing;
            }
            Frame();
            const size_t alive = Children();
            // Two independent counts, the scene's children and the handler's own list, have to
            // agree after each frame.
            EXPECT_EQ(alive, taps->ripplesAlive());
            peak = std::max(peak, alive);
        }
        EXPECT_GE(peak, 1u) << "every tap is still answered";
        EXPECT_LE(peak, c.mostAlive);
        // The last one fades and goes by itself.
        for (int f = 0; f < 60; ++f) {
            Frame();
        }
        EXPECT_EQ(taps->ripplesAlive(), 0u);
        EXPECT_EQ(Children(), 0u);
    }
}

// A touch's ripple grows as it fades; with reduced motion it stands at its full size and
// only fades. Either way it is gone within half a second.
TEST_F(TapRipplesTest, WithReducedMotionARippleOnlyFades) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Build();
        // Set after Build, which makes a new World with its own setting, and before the press, so
        // the ripple starts under it.
        world->display.reducedMotion.Value = reduced;
        Press({300, 500});
        Frame();
        // The first frame creates the ripple and the second gives it one frame of its own before
        // the starting values are read.
        Frame();
        ASSERT_EQ(Children(), 1u);
        const SceneObject* ring = taps->object().GetChild(0)->Find("Ring");
        ASSERT_NE(ring, nullptr);
        const float first = ring->layout().scale.x;
        const float firstAlpha = ring->GetComponent<Graphic>()->color.a;
        // Twelve frames, a fifth of a second: long enough for a visible change while the ripple is
        // still there to be read.
        for (int i = 0; i < 12; ++i) {
            Frame();
        }
        const float later = ring->layout().scale.x;
        EXPECT_LT(ring->GetComponent<Graphic>()->color.a, firstAlpha);
        if (reduced) {
            EXPECT_FLOAT_EQ(first, later);
        } else {
            EXPECT_GT(later, first + 0.2f);
        }
        // 44 frames in all since the press, after which no ripple may be left in either mode.
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        EXPECT_EQ(Children(), 0u);
    }
}

}  // namespace
}  // namespace orvane
