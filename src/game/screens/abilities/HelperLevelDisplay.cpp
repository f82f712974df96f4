#include "game/screens/abilities/HelperLevelDisplay.h"

#include <string>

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
    if (TextLabel* label = text_Level.Get()) {
        label->SetText(std::to_string(level));
    }
    if (TextLabel* label = text_Multiplier.Get()) {
        label->SetText(FactorText(multiplier));
    }
}

void HelperLevelDisplay::SetLevel(float multiplier, int32_t level, int32_t currentLevel) {
    if (HelperLevelDisplayInner* inner = beforeBuyingInner.Get()) {
        inner->SetLevel(multiplier, level);
    }
    if (SceneObject* before = beforeBuying.Get()) {
        before->SetActive(currentLevel < level);
    }
    if (SceneObject* after = afterBuying.Get()) {
        after->SetActive(currentLevel >= level);
    }
}

}  // namespace orvane
