/*
 * Drives SafeAreaBottom through a World whose screen size and safe area are written directly, with
 * one Tick to let the component notice a change. The screen has to be set before the component is
 * created, because creation already applies the safe area once.
 */
#include "game/kit/look/SafeAreaBottom.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace orvane {
namespace {

// A bottom bar whose top edge is authored at a fifth of the screen.
struct Screen {
    World world;
    SafeAreaBottom* panel = nullptr;

    void Create(bool simulate = false) {
        SceneObject* o = world.CreateObject("bottomBar");
        o->layout().anchorMax = {1, 0.2f};
        if (simulate) {
            // While the object is inactive the component is not yet created in the engine's sense,
            // so the flag is set before the first Refresh reads it.
            o->SetActive(false);
            panel = o->AddComponent<SafeAreaBottom>();
            panel->simulateIPhoneX = true;
            o->SetActive(true);
        } else {
            panel = o->AddComponent<SafeAreaBottom>();
        }
    }
    RectLayout& layout() { return panel->object().layout(); }
};

TEST(SafeAreaBottomTest, WithoutInsetsTheAnchorIsSetOnceWhenCreated) {
    Screen s;
    s.world.screen() = {1080, 1920, {0, 0, 1080, 1920}};
    SceneObject* o = s.world.CreateObject("bottomBar");
    o->layout().anchorMin = {0.3f, 0.3f};
    s.panel = o->AddComponent<SafeAreaBottom>();
    EXPECT_EQ(s.panel->Panel, &o->layout());
    EXPECT_EQ(o->layout().anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(s.panel->LastSafeArea, (Rect{0, 0, 1080, 1920}));
    for (int frame = 0; frame < 3; ++frame) {
        // A marker that applying the area again would overwrite. It survives because the safe area
        // still equals LastSafeArea.
        o->layout().anchorMin = {0.3f, 0.3f};
        s.world.Tick(0.016f);
        EXPECT_EQ(o->layout().anchorMin, (Vector2{0.3f, 0.3f})) << frame;
    }
}

TEST(SafeAreaBottomTest, ChangedSafeAreaMovesOnlyTheLowerLeftAnchor) {
    Screen s;
    s.world.screen() = {1000, 2000, {0, 0, 1000, 2000}};
    s.Create();
    // 50 / 1000 and 100 / 2000 both give 0.05. The area also ends 50 short of the right and top
    // edges, which must not reach anchorMax.
    s.world.screen().safeArea = {50, 100, 900, 1850};
    s.world.Tick(0.016f);
    EXPECT_EQ(s.layout().anchorMin, (Vector2{0.05f, 0.05f}));
    EXPECT_EQ(s.layout().anchorMax, (Vector2{1, 0.2f}));
    EXPECT_EQ(s.panel->LastSafeArea, (Rect{50, 100, 900, 1850}));
}

TEST(SafeAreaBottomTest, SimulatedNotchUsesTheRectangleOfTheOrientation) {
    struct Case {
        int width, height;
        Rect expected;
    };
    // In the first case the bottom inset is 0.04187192 * 2000, about 83.7 pixels; divided by the
    // height again it becomes the anchor.
    const Case cases[] = {
        {1000, 2000, {0, 0.04187192f * 2000, 1000, 0.9039409f * 2000}},
        {2000, 1000, {0.054187194f * 2000, 0.056f * 1000, 0.89162564f * 2000, 0.944f * 1000}},
        {1000, 1000, {0, 0.04187192f * 1000, 1000, 0.9039409f * 1000}},  // square: portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen s;
        // The screen's own safe area is left empty, so a result taken from it by mistake would not
        // match.
        s.world.screen() = {c.width, c.height, {0, 0, 0, 0}};
        s.Create(true);
        EXPECT_EQ(s.panel->GetSafeArea(), c.expected);
        EXPECT_EQ(s.layout().anchorMin, (Vector2{c.expected.x / static_cast<float>(c.width),
                                                 c.expected.y / static_cast<float>(c.height)}));
    }
}

TEST(SafeAreaBottomTest, EmptyScreenKeepsTheAnchorsUntilItHasASize) {
    Screen s;
    s.world.screen() = {0, 0, {0, 0, 0, 0}};
    s.Create();
    // This area differs from the zero LastSafeArea and so passes the comparison in Refresh; it is
    // the size check in ApplySafeArea that has to hold it back.
    s.world.screen() = {0, 0, {10, 10, 0, 0}};
    s.world.Tick(0.016f);
    EXPECT_EQ(s.layout().anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(s.panel->LastSafeArea, (Rect{}));
    s.world.screen() = {1000, 1000, {0, 100, 1000, 900}};
    // LastSafeArea was left alone, so the first real size is applied: 100 / 1000 gives 0.1.
    s.world.Tick(0.016f);
    EXPECT_EQ(s.layout().anchorMin, (Vector2{0, 0.1f}));
}

}  // namespace
}  // namespace orvane
