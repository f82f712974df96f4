#include "game/screens/abilities/HelperLevelDisplay.h"

#include <string>

#include "engine/ui/Parts.h"
#include "game/data/NumberFormat.h"

namespace orvane {

std::string FactorText(float multiplier) {
    // Appended rather than concatenated: GCC 12 misreads a one-letter literal plus a
    // temporary string as an overlapping copy at -O3.
    std::string text = "x";
    text += FormatSingleDefault(multiplier);
    return text;
}

void HelperLevelDisplayInner::SetLevel(float multiplier, int32_t level) {
    SetLabel(text_Level, std::to_string(level));
    SetLabel(text_Multiplier, FactorText(multiplier));
}

void HelperLevelDisplay::SetLevel(float multiplier, int32_t level, int32_t currentLevel) {
    if (HelperLevelDisplayInner* inner = beforeBuyingInner.Get()) {
        inner->SetLevel(multiplier, level);
    }
    SetShown(beforeBuying, currentLevel < level);
    SetShown(afterBuying, currentLevel >= level);
}

}  // namespace orvane
