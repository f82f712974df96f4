/*
 * Runs one phase's row: its bonus cards, its dim or available look, and a bar that shows how far
 * the phase's level has come towards the bonus levels. Init must succeed first; until then the
 * frame and display updates do nothing. After that OnFrame polls the save record, so a level
 * raised elsewhere reaches the row without a call.
 */
#include "game/screens/bonuses/PhaseBonuses.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/screens/bonuses/Bonus.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PhaseSaveData& PhaseBonuses::phaseSaveData() const {
    PlayerSaveData& save = context_.saveData;
    return save.GetCurrentProject().GetPhaseSaveData(phaseNumber);
}

void PhaseBonuses::Init(int32_t n) {
    // The lower bound is tested before the cast to size_t, where a negative n would turn into a
    // huge number. A refused row keeps its old state.
    if (phaseDataList == nullptr || n < 1 || n > kSavedPhasesPerProject ||
        static_cast<size_t>(n) > phaseDataList->phases.size()) {
        Log::Error("Bonus row: the balance has no phase " + std::to_string(n));
        return;
    }
    phaseNumber = n;
    SetLabel(text_PhaseNumber, "Phase " + std::to_string(n));
    phaseData = &phaseDataList->GetPhase(n);
    for (size_t k = 0; k < bonuses.size(); ++k) {
        if (Bonus* card = bonuses[k].Get()) {
            card->Init(*phaseData, static_cast<int32_t>(k), n);
        }
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColoursByPhaseNumber(n);
    }
    // Must be set before UpdateDisplay, which returns early without it. The row starts dim, and
    // the next OnFrame lifts that if the phase has a level.
    initialised_ = true;
    SetAvailable(false);
    UpdateDisplay();
}

void PhaseBonuses::SetAvailable(bool a) {
    isAvailable = a;
    SetShown(available, a);
    SetShown(preAvailable, !a);
}

void PhaseBonuses::UpdateDisplay() {
    if (!initialised_) {
        return;
    }
    if (Image* image = bar.Get()) {
        // GetFill runs past 1 above the last bonus level, so the bar is held at full.
        image->fillAmount = std::clamp(GetFill(), 0.0f, 1.0f);
    }
}

float PhaseBonuses::GetFill() const {
    if (phaseData == nullptr) {
        return 0;
    }
    const auto level = static_cast<float>(phaseSaveData().level);
    const auto& pos = levelPositions;
    auto lv = [this](size_t k) { return static_cast<float>(phaseData->bonuses[k].level); };
    // Tries k = 2, 1, 0 and stops at the highest bonus reached. With bonus levels 10, 25, 50 and
    // 100, level 30 stops at k = 1 and gives 0.3869 + 0.3066 * 5 / 25, about 0.448.
    for (size_t k = kBonusesPerPhase - 1; k-- > 0;) {
        if (level >= lv(k)) {
            const float span = lv(k + 1) - lv(k);
            // Two bonuses at one level: the stretch between them is already passed.
            if (span <= 0) {
                return pos[k + 1];
            }
            return pos[k] + (pos[k + 1] - pos[k]) * (level - lv(k)) / span;
        }
    }
    // Below the first bonus the bar grows from 0 to the first marker. A first bonus at level 0 is
    // caught by the loop, so this does not divide by zero.
    return pos[0] * level / lv(0);
}

void PhaseBonuses::PurchaseAllAvailable() {
    for (const Ref<Bonus>& ref : bonuses) {
        if (Bonus* card = ref.Get()) {
            card->PurchaseIfAvailable();
        }
    }
}

void PhaseBonuses::OnShow() {
    UpdateDisplay();
}

void PhaseBonuses::OnFrame() {
    if (!initialised_) {
        return;
    }
    timeSinceLastUpdate += world().time().deltaTime;
    // The bar is refreshed about once a second, while availability is checked each frame so that a
    // bought phase lights up at once.
    if (timeSinceLastUpdate > 1) {
        timeSinceLastUpdate = 0;
        UpdateDisplay();
    }
    if (!isAvailable && phaseSaveData().level > 0) {
        SetAvailable(true);
    }
}

}  // namespace orvane
