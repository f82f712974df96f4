#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/ColourName.h"

namespace orvane {

// Recolours a panel's registered graphics (images or texts) to one palette colour at once,
// so a phase, a boost card or a map entry takes its colour with a single call.
class ColourSetter : public Component {
    ORVANE_COMPONENT(ColourSetter, Component)
public:
    // Graphics that take shade 1, 2, 3 and 4; destroyed ones are skipped.
    std::vector<Ref<Graphic>> images_Colour1;
    std::vector<Ref<Graphic>> images_Colour2;
    std::vector<Ref<Graphic>> images_Colour3;
    std::vector<Ref<Graphic>> images_Colour4;
    // Colours by phase number, in a cycle.
    std::vector<ColourName> backgroundColours{ColourName::Blue, ColourName::Green, ColourName::Red,
                                              ColourName::Yellow};

    void SetColours(ColourName name);
    void SetColoursByPhaseNumber(int32_t phaseNumber);
    static Color GetColour(ColourName name, int32_t colourNumber);
};

}  // namespace orvane
