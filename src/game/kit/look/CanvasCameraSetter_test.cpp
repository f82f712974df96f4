#include "game/kit/look/CanvasCameraSetter.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"

namespace orvane {
namespace {

// A canvas nested in a template draws as part of what holds it until it is attached to the
// main camera; then it takes its own place among the screen's layers, for drawing and for
// the pointer alike.
TEST(CanvasCameraSetterTest, ANestedCanvasTakesItsOwnPlaceInTheScreensDrawingOrder) {
    World world;
    UiSystem ui(world);
    // A container on the default order holding an effect whose canvas asks for order 10,
    // and a panel drawn above the container on order 5.
    SceneObject* container = world.CreateObject("container");
    container->layout().Stretch();
    SceneObject* effect = world.CreateObject("effect", container);
    effect->layout().Stretch();
    Image* effectImage = effect->AddComponent<Image>();
    Canvas* canvas = effect->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    SceneObject* panel = world.CreateObject("panel");
    panel->layout().Stretch();
    Image* panelImage = panel->AddComponent<Image>();
    panel->AddComponent<Canvas>()->sortingOrder = 5;
    const Vector2 middle{540, 960};
    EXPECT_EQ(ui.HitTest(middle), panelImage) << "unattached, the effect sits with its container";

    effect->AddComponent<CanvasCameraSetter>();
    EXPECT_TRUE(canvas->ownSorting);
    EXPECT_EQ(ui.HitTest(middle), effectImage) << "attached, its own order puts it on top";
    const auto drawn = ui.Collect();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back().graphic, effectImage);

    // An object without a canvas gets one, on the default layer and order.
    SceneObject* bare = world.CreateObject("bare", container);
    bare->AddComponent<CanvasCameraSetter>();
    ASSERT_NE(bare->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(bare->GetComponent<Canvas>()->ownSorting);
    EXPECT_EQ(bare->GetComponent<Canvas>()->sortingOrder, 0);
}

}  // namespace
}  // namespace orvane
