/*
 * Checks the rectangle arithmetic and the screen-to-canvas mapping against numbers worked out by
 * hand. The first test puts children with different anchors in an inset panel and compares their
 * world bounds. The second takes one child through rotation, scale and a change of parent, then
 * resizes the screen; its steps build on each other, so their order matters.
 */
#include "engine/RectLayout.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace orvane {
namespace {

// The tolerance absorbs float rounding from the rotation and the divisions.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(RectLayout, AnchorsPivotAndSizeGiveTheRectangle) {
    World world;
    SceneObject* panel = world.CreateObject("panel");
    panel->layout().Stretch(40, 100, 40, 200);  // canvas 1080 x 1920 minus insets
    EXPECT_EQ(panel->layout().rect().size(), (Vector2{1000, 1620}));
    ExpectNear(panel->layout().ToWorld(panel->layout().rect().min()), {40, 100});

    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeOffset;
        Rect worldBounds;
    };
    // The panel covers (40, 100) to (1040, 1720). In the first case the pivot lands at (40 + 10,
    // 1720 - 20) = (50, 1700), and a height of 100 below it puts the lower edge at 1600.
    const Case cases[] = {
        // top-left corner, pivot top-left
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {50, 1600, 200, 100}},
        // centred
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 885, 100, 50}},
        // stretched across the width, fixed height at the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}, {90, 130, 900, 80}},
    };
    for (const auto& c : cases) {
        SceneObject* child = world.CreateObject("child", panel);
        RectLayout& t = child->layout();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.anchored;
        t.sizeOffset = c.sizeOffset;
        const Rect b = t.WorldBounds();
        EXPECT_NEAR(b.x, c.worldBounds.x, 1e-3);
        EXPECT_NEAR(b.y, c.worldBounds.y, 1e-3);
        EXPECT_NEAR(b.width, c.worldBounds.width, 1e-3);
        EXPECT_NEAR(b.height, c.worldBounds.height, 1e-3);
    }
}

TEST(RectLayout, RotationScaleAndSpaceConversionsRoundTrip) {
    World world;
    SceneObject* parent = world.CreateObject("p");
    parent->layout().Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    parent->layout().rotation = 90;
    parent->layout().scale = {2, 2};
    SceneObject* child = world.CreateObject("c", parent);
    child->layout().Place({0.5f, 0.5f}, {50, 0}, {10, 10});
    // 50 units right in the parent, rotated a quarter turn and doubled: 100 units up.
    ExpectNear(child->layout().ToWorld({0, 0}), {540, 1060});
    ExpectNear(child->layout().ToLocal({540, 1060}), {0, 0});
    child->layout().SetLocalPosition({0, 25});
    ExpectNear(child->layout().anchoredPosition, {0, 25});
    child->SetParent(nullptr, true);  // keeps its place on screen
    // (0, 25) doubled is (0, 50), and a quarter turn makes it (-50, 0) from the old parent's
    // centre at (540, 960).
    ExpectNear(child->layout().ToWorld({0, 0}), {490, 960});

    // Screen <-> canvas, letterboxed: a 1000 x 1000 window shows the canvas 520.8 wide.
    world.screen() = {1000, 1000, {0, 100, 1000, 800}};
    // Height limits the scale, as 1000 / 1920 is less than 1000 / 1080, so the bars are at the
    // sides and the vertical offset is 0.
    const float s = 1000.0f / 1920.0f;
    EXPECT_FLOAT_EQ(world.CanvasScale(), s);
    ExpectNear(world.CanvasOffset(), {(1000 - 1080 * s) / 2, 0});
    ExpectNear(world.ScreenToWorld(world.WorldToScreen({123, 456})), {123, 456});
    ExpectNear(world.ScreenToWorld({500, 500}), {540, 960});
    const Rect safe = world.SafeAreaInCanvas();
    EXPECT_NEAR(safe.y, 100 / s, 1e-2);
    EXPECT_NEAR(safe.height, 800 / s, 1e-2);
    // The 1000 pixels span 1920 canvas units, from -420 to 1500, before clipping.
    EXPECT_NEAR(safe.width, 1080, 1e-2) << "clipped to the canvas";
    EXPECT_EQ(world.screen().orientation(), ScreenOrientation::Portrait);
    // A square screen counts as portrait; one more pixel of width tips it.
    world.screen().width = 1001;
    EXPECT_EQ(world.screen().orientation(), ScreenOrientation::Landscape);
}

}  // namespace
}  // namespace orvane
