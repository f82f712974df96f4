/*
 * Checks how a panel is recoloured, by colour name and by phase number. Each test builds a panel
 * with one image per shade plus a label, calls the setter, and compares the graphics with the
 * palette. Expected colours mostly come from the palette itself, so these tests check the routing
 * of shades, while one test pins two literal values.
 */
#include "game/kit/look/ColourSetter.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/look/Colours.h"

namespace orvane {
namespace {

// A panel with one image per shade and a text label sharing shade 2.
struct Panel {
    World world;
    ColourSetter* setter = nullptr;
    Image* shade[4] = {};
    TextLabel* label = nullptr;

    Panel() {
        SceneObject* root = world.CreateObject("panel");
        setter = root->AddComponent<ColourSetter>();
        std::vector<Ref<Graphic>>* groups[] = {&setter->images_Colour1, &setter->images_Colour2,
                                               &setter->images_Colour3, &setter->images_Colour4};
        for (int k = 0; k < 4; ++k) {
            shade[k] = world.CreateObject("shade", root)->AddComponent<Image>();
            groups[k]->push_back(MakeRef<Graphic>(shade[k]));
        }
        label = world.CreateObject("label", root)->AddComponent<TextLabel>();
        // Puts two graphics of different types in one list, so a setter that stopped after the
        // first would be noticed.
        setter->images_Colour2.push_back(MakeRef<Graphic>(label));
    }

    // Index k holds shade k + 1; the label has to match the second image.
    void ExpectColour(ColourName name) const {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shade[k]->color, Colours::GetColour(name, k + 1)) << "shade " << k + 1;
        }
        EXPECT_EQ(label->color, Colours::GetColour(name, 2));
    }
};

TEST(ColourSetterTest, SetColoursGivesEachGroupItsShade) {
    Panel p;
    p.shade[1]->color.a = 0.3f;  // a faded graphic becomes opaque: the palette is opaque
    p.setter->SetColours(ColourName::Orange);
    p.ExpectColour(ColourName::Orange);
    p.setter->SetColours(ColourName::Silver);
    p.ExpectColour(ColourName::Silver);
}

TEST(ColourSetterTest, GetColourMatchesThePalette) {
    // The hex digits 46, ae and ed are 70, 174 and 237, the second blue entry of the palette.
    EXPECT_EQ(ColourSetter::GetColour(ColourName::Blue, 2), Color::Hex(0x46aeed));
    EXPECT_EQ(ColourSetter::GetColour(ColourName::Bronze, 4), (Color{0, 0, 0, 1}));
}

TEST(ColourSetterTest, PhaseNumbersCycleThroughTheBackgroundColours) {
    struct Case {
        int phase;
        ColourName expected;
    };
    // Phase -2 gives -3 % 4 = -3, raised by 4 to 1, green. The largest 32-bit number gives
    // 2147483646 % 4 = 2, red.
    const Case cases[] = {
        {1, ColourName::Blue},         {2, ColourName::Green},  {3, ColourName::Red},
        {4, ColourName::Yellow},       {5, ColourName::Blue},   {9, ColourName::Blue},
        {15, ColourName::Red},         {0, ColourName::Yellow}, {-2, ColourName::Green},
        {2147483647, ColourName::Red},
    };
    Panel p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        p.setter->SetColoursByPhaseNumber(c.phase);
        p.ExpectColour(c.expected);
    }
}

TEST(ColourSetterTest, AuthoredColourListIsUsed) {
    Panel p;
    p.setter->backgroundColours = {ColourName::Purple, ColourName::White, ColourName::Neutral};
    // With three colours, phase 6 gives 5 % 3 = 2, the last, and phase 7 wraps to 0, the first.
    p.setter->SetColoursByPhaseNumber(6);
    p.ExpectColour(ColourName::Neutral);
    p.setter->SetColoursByPhaseNumber(7);
    p.ExpectColour(ColourName::Purple);
}

TEST(ColourSetterTest, EmptyColourListChangesNothingAndSaysSo) {
    Panel p;
    // Gives the panel a known colour first, so that an unwanted change would be visible.
    p.setter->SetColours(ColourName::Red);
    p.setter->backgroundColours.clear();
    LogCapture log;
    p.setter->SetColoursByPhaseNumber(3);
    p.ExpectColour(ColourName::Red);
    EXPECT_TRUE(log.Contains("no colours for phase 3"));
}

TEST(ColourSetterTest, DestroyedGraphicsAreSkipped) {
    Panel p;
    p.world.Destroy(&p.shade[2]->object());
    p.world.Tick(0.016f);
    p.setter->SetColours(ColourName::Green);
    // The fourth image comes after the destroyed third one, so its colour proves that the loop
    // carried on.
    EXPECT_EQ(p.shade[3]->color, Colours::GetColour(ColourName::Green, 4));
}

}  // namespace
}  // namespace orvane
