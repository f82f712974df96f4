/*
 * Holds the palette as constant tables of four colours and looks them up by name and shade number.
 * GetColour finds the table through GetShades, checks the shade range, and only then indexes.
 * Input outside the palette yields opaque black instead of an error, so a caller cannot tell it
 * from a black entry by the result alone.
 */
#include "game/kit/look/Colours.h"

namespace orvane {
namespace {

// Scales 0 to 255 down to 0 to 1, so 255 becomes 1 and 70 about 0.27. Being constexpr, it lets the
// tables be filled before any dynamic initialisation runs, so other static objects can read them
// while they are being set up.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

constexpr Color kOpaqueBlack{0, 0, 0, 1};

}  // namespace

const Colours::Shades Colours::colours_Red{Rgb(255, 203, 204), Rgb(237, 98, 101), Rgb(212, 82, 84),
                                           Rgb(153, 49, 51)};
const Colours::Shades Colours::colours_Yellow{Rgb(255, 226, 173), Rgb(254, 185, 53),
                                              Rgb(222, 161, 44), Rgb(163, 111, 23)};
const Colours::Shades Colours::colours_Blue{Rgb(189, 230, 255), Rgb(70, 174, 237),
                                            Rgb(39, 148, 215), Rgb(44, 95, 138)};
const Colours::Shades Colours::colours_Green{Rgb(176, 240, 232), Rgb(10, 200, 175),
                                             Rgb(6, 152, 132), Rgb(6, 94, 82)};
const Colours::Shades Colours::colours_Orange{Rgb(247, 205, 175), Rgb(252, 138, 57),
                                              Rgb(219, 113, 38), Rgb(187, 81, 5)};
const Colours::Shades Colours::colours_Purple{Rgb(222, 201, 255), Rgb(175, 128, 245),
                                              Rgb(157, 93, 252), Rgb(133, 74, 219)};
// Shade 1 is black here, although in most tables it is the lightest entry.
const Colours::Shades Colours::colours_Neutral{Rgb(0, 0, 0), Rgb(84, 94, 112), Rgb(60, 71, 88),
                                               Rgb(50, 61, 79)};
const Colours::Shades Colours::colours_Bronze{Rgb(0, 0, 0), Rgb(255, 180, 86), Rgb(212, 145, 60),
                                              Rgb(0, 0, 0)};
const Colours::Shades Colours::colours_Silver{Rgb(0, 0, 0), Rgb(204, 204, 204), Rgb(161, 161, 161),
                                              Rgb(0, 0, 0)};
const Colours::Shades Colours::colours_WorldMapGreen{Rgb(204, 226, 204), Rgb(126, 192, 128),
                                                     Rgb(97, 168, 100), Rgb(68, 140, 71)};
// All four shades are equal, so graphics that differ only by shade become indistinguishable in
// this colour.
const Colours::Shades Colours::colours_White{Rgb(255, 255, 255), Rgb(255, 255, 255),
                                             Rgb(255, 255, 255), Rgb(255, 255, 255)};

// The returned pointer refers to a static table, so it stays valid and must not be freed. A new
// name needs its own case here, or it falls through to null.
const Colours::Shades* Colours::GetShades(ColourName name) {
    switch (name) {
        case ColourName::Red:
            return &colours_Red;
        case ColourName::Yellow:
            return &colours_Yellow;
        case ColourName::Blue:
            return &colours_Blue;
        case ColourName::Green:
            return &colours_Green;
        case ColourName::Orange:
            return &colours_Orange;
        case ColourName::Purple:
            return &colours_Purple;
        case ColourName::Neutral:
            return &colours_Neutral;
        case ColourName::Bronze:
            return &colours_Bronze;
        case ColourName::Silver:
            return &colours_Silver;
        case ColourName::WorldMapGreen:
            return &colours_WorldMapGreen;
        case ColourName::White:
            return &colours_White;
    }
    return nullptr;
}

Color Colours::GetColour(ColourName name, int32_t colourNumber) {
    const Shades* shades = GetShades(name);
    // The null test comes first because the table is dereferenced below, and the range test keeps
    // the index within 0 to 3.
    if (shades == nullptr || colourNumber < 1 || colourNumber > 4) {
        return kOpaqueBlack;
    }
    // Blue with shade 2 reads index 1, which is Rgb(70, 174, 237).
    return (*shades)[static_cast<size_t>(colourNumber - 1)];
}

}  // namespace orvane
