#pragma once

#include "core/SharedVariables.h"

namespace orvane {

// The player's display preferences every screen of a world follows: one scale for all text
// and whether motion is reduced (no overshooting pops, flashes, shakes or wobbles). The game
// sets them from its stored settings; the text labels and the animation helpers read them.
struct DisplayPreferences {
    FloatVariable textScale{{1}};
    BoolVariable reducedMotion{{false}};
};

}  // namespace orvane
