/*
 * Refreshes the badge each frame from the context's calculator. OnFrame asks for the total factor,
 * hides the display when it is 1 or less, and otherwise writes the factor and the shortest time
 * left. Nothing is cached between frames, so a change in the save shows on the next one.
 */
#include "game/screens/boosts/CurrentBoostDisplay.h"

#include <string>

#include "engine/ui/Parts.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/screens/boosts/Boost.h"

namespace orvane {

float CurrentBoostDisplay::LowestTimeRemaining() const {
    float lowest = kNoEnd;
    if (const ProjectCalculator* calculator = Calculator()) {
        for (const TimedBoostSaveData& boost : calculator->save().data.activeBoosts) {
            const float left = calculator->TimeRemaining(boost);
            // Boosts with no time left are skipped, so a finished one still in the save cannot
            // win; with 7140 and 3540 left the result is 3540.
            if (left > 0 && left < lowest) {
                lowest = left;
            }
        }
    }
    return lowest;
}

void CurrentBoostDisplay::OnFrame() {
    SceneObject* shown = display.Get();
    const ProjectCalculator* calculator = Calculator();
    const float m = calculator != nullptr ? calculator->GetTotalBoostMultiplier() : 1;
    if (m <= 1) {
        if (shown != nullptr) {
            shown->SetActive(false);
        }
        return;
    }
    if (shown != nullptr) {
        shown->SetActive(true);
    }
    SetLabel(text_Multiplier, MultiplierText(m));
    if (TextLabel* label = text_TimeRemaining.Get()) {
        const float t = LowestTimeRemaining();
        // The exact comparison works because kNoEnd is a power of two, which a float holds
        // exactly, and it is returned unchanged.
        label->SetText(t == kNoEnd ? std::string("\xE2\x88\x9E") : MyUtils::SecondsToTime(t));
    }
}

ProjectCalculator* CurrentBoostDisplay::Calculator() const {
    return &context_.calculator;
}

}  // namespace orvane
