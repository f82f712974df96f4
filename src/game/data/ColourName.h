#pragma once

#include <cstdint>

namespace orvane {

// Colour schemes of the palette. Declared with the balance data because authored
// records (timed boosts) name their scheme; the palette itself belongs to the UI.
enum class ColourName : int32_t {
    Red = 0,
    Yellow = 1,
    Blue = 2,
    Green = 3,
    Orange = 4,
    Purple = 5,
    Neutral = 6,
    Bronze = 7,
    Silver = 8,
    WorldMapGreen = 9,
    White = 10,
};

const char* ColourNameName(ColourName colour);
bool ParseColourName(const char* name, ColourName& out);

}  // namespace orvane
