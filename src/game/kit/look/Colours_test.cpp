/*
 * Checks the palette lookup from three sides: spot values of chosen names and shades, agreement of
 * GetColour with the array that GetShades returns, and the fallback for names and shades outside
 * the palette. Colours from the palette hold float channels, so the table test passes them through
 * Bytes and compares whole numbers from 0 to 255.
 */
#include "game/kit/look/Colours.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Rounds instead of truncating: a channel stored as 203 / 255 can come back from the
// multiplication a hair below 203, and a plain cast would then report 202.
Rgba Bytes(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255)), static_cast<int>(std::lround(c.a * 255))};
}

// GoogleTest finds this through the namespace of Rgba, so it has to stay beside the struct;
// without it a failed comparison prints raw bytes.
void PrintTo(const Rgba& c, std::ostream* os) {
    *os << c.r << ", " << c.g << ", " << c.b << ", " << c.a;
}

struct Entry {
    ColourName name;
    int shade;
    Rgba expected;
};

TEST(ColoursTest, PaletteEntries) {
    const Entry table[] = {
        {ColourName::Red, 1, {255, 203, 204, 255}},
        {ColourName::Red, 4, {153, 49, 51, 255}},
        {ColourName::Yellow, 2, {254, 185, 53, 255}},
        {ColourName::Yellow, 3, {222, 161, 44, 255}},
        {ColourName::Blue, 2, {70, 174, 237, 255}},
        {ColourName::Blue, 4, {44, 95, 138, 255}},
        {ColourName::Green, 1, {176, 240, 232, 255}},
        {ColourName::Green, 3, {6, 152, 132, 255}},
        {ColourName::Orange, 2, {252, 138, 57, 255}},
        {ColourName::Orange, 4, {187, 81, 5, 255}},
        {ColourName::Purple, 1, {222, 201, 255, 255}},
        {ColourName::Purple, 3, {157, 93, 252, 255}},
        {ColourName::Neutral, 1, {0, 0, 0, 255}},
        {ColourName::Neutral, 4, {50, 61, 79, 255}},
        {ColourName::Bronze, 2, {255, 180, 86, 255}},
        {ColourName::Bronze, 4, {0, 0, 0, 255}},
        {ColourName::Silver, 1, {0, 0, 0, 255}},
        {ColourName::Silver, 3, {161, 161, 161, 255}},
        {ColourName::WorldMapGreen, 2, {126, 192, 128, 255}},
        {ColourName::WorldMapGreen, 4, {68, 140, 71, 255}},
        {ColourName::White, 1, {255, 255, 255, 255}},
        {ColourName::White, 4, {255, 255, 255, 255}},
    };
    for (const Entry& e : table) {
        EXPECT_EQ(Bytes(Colours::GetColour(e.name, e.shade)), e.expected)
            << static_cast<int>(e.name) << " shade " << e.shade;
    }
}

TEST(ColoursTest, EveryEntryIsOpaqueAndInTheNamesOwnArray) {
    // Walks the names by number. A name added after 10 needs this bound raised, and the 11 that
    // the next test uses as an unknown name moved up.
    for (int n = 0; n <= 10; ++n) {
        const auto name = static_cast<ColourName>(n);
        const Colours::Shades* shades = Colours::GetShades(name);
        // Has to stop the test on null, because the array is dereferenced below.
        ASSERT_NE(shades, nullptr) << n;
        for (int k = 1; k <= 4; ++k) {
            const Color c = Colours::GetColour(name, k);
            EXPECT_EQ(c.a, 1.0f) << n << " shade " << k;
            // Shades count from 1 and the array from 0, so shade 4 is element 3.
            EXPECT_EQ(c, (*shades)[static_cast<size_t>(k - 1)]);
        }
    }
    // Compares addresses, so a copy with equal colours would not pass.
    EXPECT_EQ(Colours::GetShades(ColourName::WorldMapGreen), &Colours::colours_WorldMapGreen);
}

TEST(ColoursTest, OutsideThePaletteIsOpaqueBlack) {
    const Color black{0, 0, 0, 1};
    EXPECT_EQ(Colours::GetShades(static_cast<ColourName>(11)), nullptr);
    EXPECT_EQ(Colours::GetColour(static_cast<ColourName>(11), 2), black);
    EXPECT_EQ(Colours::GetColour(static_cast<ColourName>(-1), 1), black);
    // 0 and 5 are the nearest numbers on either side of the valid shades 1 to 4.
    EXPECT_EQ(Colours::GetColour(ColourName::Blue, 0), black);
    EXPECT_EQ(Colours::GetColour(ColourName::Blue, 5), black);
}

}  // namespace
}  // namespace orvane
