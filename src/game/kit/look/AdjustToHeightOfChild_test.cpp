#include "game/kit/look/AdjustToHeightOfChild.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace orvane {
namespace {

// A card that holds a text block: the card keeps its width and takes the block's height.
TEST(AdjustToHeightOfChildTest, EveryFrameTheContainerTakesTheChildsHeightAndKeepsItsWidth) {
    World world;
    SceneObject* card = world.CreateObject("card");
    card->layout().Place({0.5f, 0.5f}, {0, 0}, {800, 100});
    SceneObject* text = world.CreateObject("text", card);
    text->layout().Place({0.5f, 1}, {0, 0}, {700, 260});
    auto* adjust = card->AddComponent<AdjustToHeightOfChild>();
    EXPECT_EQ(adjust->rt, &card->layout()) << "its own rectangle, taken when created";
    adjust->child = MakeRef(text);
    EXPECT_EQ(card->layout().size(), (Vector2{800, 100})) << "nothing before the first frame";

    world.Tick(1.0f / 60);
    EXPECT_EQ(card->layout().size(), (Vector2{800, 260}));
    text->layout().SetSize({700, 410});
    world.Tick(1.0f / 60);
    EXPECT_EQ(card->layout().size(), (Vector2{800, 410})) << "it follows the child as it grows";

    // Stretched across its parent, the width stays what the anchors make it.
    card->layout().Stretch();
    world.Tick(1.0f / 60);
    EXPECT_EQ(card->layout().size(), (Vector2{1080, 410}));

    // Without its child it stays as it was.
    world.Destroy(text);
    world.Tick(1.0f / 60);
    world.Tick(1.0f / 60);
    EXPECT_EQ(card->layout().size(), (Vector2{1080, 410}));
}

}  // namespace
}  // namespace orvane
