/*
 * Pushes the four shades of a colour name into four lists of graphics, with a phase number first
 * turned into a name through the cycling list.
 */
#include "game/kit/look/ColourSetter.h"

#include <string>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "game/kit/look/Colours.h"

namespace orvane {

void ColourSetter::SetColours(ColourName name) {
    const std::vector<Ref<Graphic>>* groups[] = {&images_Colour1, &images_Colour2, &images_Colour3,
                                                 &images_Colour4};
    // Shades count from 1 and the array from 0, hence k - 1. The whole colour is replaced,
    // including any alpha set before.
    for (int32_t k = 1; k <= 4; ++k) {
        const Color colour = GetColour(name, k);
        for (const Ref<Graphic>& ref : *groups[k - 1]) {
            if (Graphic* graphic = ref.Get()) {
                graphic->color = colour;
            }
        }
    }
}

void ColourSetter::SetColoursByPhaseNumber(int32_t phaseNumber) {
    if (backgroundColours.empty()) {
        Log::Warning("ColourSetter on " + object().name() + " has no colours for phase " +
                     std::to_string(phaseNumber));
        return;
    }
    // Phases cycle through the list; a floor modulo also keeps a number below 1 in range
    // instead of reading before the list.
    const auto count = static_cast<int64_t>(backgroundColours.size());
    // With four colours, phase 6 gives 5 % 4 = 1, the second; phase 0 gives -1, raised to 3, the
    // last. The 64-bit type keeps the subtraction from overflowing.
    int64_t i = (static_cast<int64_t>(phaseNumber) - 1) % count;
    if (i < 0) {
        i += count;
    }
    SetColours(backgroundColours[static_cast<size_t>(i)]);
}

Color ColourSetter::GetColour(ColourName name, int32_t colourNumber) {
    return Colours::GetColour(name, colourNumber);
}

}  // namespace orvane
