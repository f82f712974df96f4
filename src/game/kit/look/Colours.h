#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "game/data/ColourName.h"

namespace orvane {

// The one fixed palette every screen is tinted from: four shades per colour name (light
// background, main, darker, darkest), all fully opaque. The black entries of Neutral, Bronze
// and Silver are real entries.
class Colours {
public:
    using Shades = std::array<Color, 4>;

    static const Shades colours_Red;
    static const Shades colours_Yellow;
    static const Shades colours_Blue;
    static const Shades colours_Green;
    static const Shades colours_Orange;
    static const Shades colours_Purple;
    static const Shades colours_Neutral;
    static const Shades colours_Bronze;
    static const Shades colours_Silver;
    static const Shades colours_WorldMapGreen;
    static const Shades colours_White;

    // The four shades of a name; null for a value outside the enumeration.
    static const Shades* GetShades(ColourName name);
    // Shade 1 to 4 of a name; opaque black for a name or shade outside the palette.
    static Color GetColour(ColourName name, int32_t colourNumber);
};

}  // namespace orvane
