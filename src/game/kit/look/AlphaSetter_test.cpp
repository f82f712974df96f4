/*
 * Checks that a fade changes only the alpha of its graphics, that a repeated alpha leaves outside
 * changes alone, and that destroyed graphics are passed over.
 */
#include "game/kit/look/AlphaSetter.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/TextLabel.h"

namespace orvane {
namespace {

struct Faded {
    World world;
    Image* image = nullptr;
    TextLabel* label = nullptr;
    AlphaSetter fader;

    Faded() {
        image = world.CreateObject("image")->AddComponent<Image>();
        label = world.CreateObject("label")->AddComponent<TextLabel>();
        image->color = {0.2f, 0.4f, 0.6f, 1};
        label->color = {0.9f, 0.8f, 0.7f, 1};
        fader.toFade = {MakeRef<Graphic>(image), MakeRef<Graphic>(label)};
    }
};

TEST(AlphaSetterTest, StartsOpaqueAndFadesKeepingColour) {
    Faded f;
    EXPECT_EQ(f.fader.currentAlpha, 1.0f);
    f.fader.SetAlpha(0.5f);
    EXPECT_EQ(f.fader.currentAlpha, 0.5f);
    EXPECT_EQ(f.image->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(f.label->color, (Color{0.9f, 0.8f, 0.7f, 0.5f}));
}

TEST(AlphaSetterTest, SameAlphaAgainChangesNothing) {
    struct Case {
        float first, second, expected;  // expected alpha of the altered image afterwards
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.9f},  // repeated: the alteration stays
        {0.5f, 0.7f, 0.7f},  // a new value applies again
        {1.0f, 1.0f, 0.9f},  // the initial alpha counts as already set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        Faded f;
        f.fader.SetAlpha(c.first);
        // Plays another part changing the image directly. The fader still remembers the first
        // value, so only a different second value overwrites the 0.9.
        f.image->color.a = 0.9f;
        f.fader.SetAlpha(c.second);
        EXPECT_EQ(f.image->color.a, c.expected);
    }
}

TEST(AlphaSetterTest, DestroyedGraphicsAreSkipped) {
    Faded f;
    f.world.Destroy(&f.image->object());
    // The tick lets the destruction finish, so the image's reference, first in the list, is empty
    // when the fade runs and the loop has to go on to the label.
    f.world.Tick(0.016f);
    f.fader.SetAlpha(0.25f);
    EXPECT_EQ(f.label->color.a, 0.25f);
}

}  // namespace
}  // namespace orvane
