/*
 * Prices a card that makes the current project global, reports when it may be bought and records
 * the purchase. Init stores the project data that BecameAvailable later reads, so until then the
 * card counts as unavailable.
 */
#include "game/screens/completion/UnlockGlobalFunds.h"

#include "core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void UnlockGlobalFunds::Init(const SingleProjectData& data) {
    projectData = &data;
    const int32_t phase = data.globalAfterPhase();
    ButtonWithCost* button = button_Unlock.Get();
    // Phases count from 1. An out-of-range one is logged and leaves the button's cost unset, but
    // Init still carries on.
    if (phaseDataList != nullptr && phase >= 1 &&
        static_cast<size_t>(phase) <= phaseDataList->phases.size()) {
        if (button != nullptr) {
            button->SetCost(phaseDataList->GetPhase(phase).GetUpgradeCost(kPriceLevel), 1);
        }
    } else {
        Log::Error("Global funds card: no phase data for phase " + std::to_string(phase));
    }
    SetAvailable(false);
    if (context_.saveData.GetCurrentProject().isGlobal) {
        Log::Debug("Completed at init, destroy");
        DestroyCard();
    }
}

bool UnlockGlobalFunds::BecameAvailable() {
    if (projectData == nullptr) {
        return false;
    }
    ProjectSaveData& project = context_.saveData.GetCurrentProject();
    const int32_t phase = projectData->globalAfterPhase();
    // The bounds check comes first because the saved phases may be fewer than the number asked
    // for. Level 0 means not yet unlocked; level 1 is enough.
    if (phase < 1 || static_cast<size_t>(phase) > project.phases.size() ||
        project.GetPhaseSaveData(phase).level <= 0) {
        return false;
    }
    Log::Debug("AVAILABLE");
    return true;
}

void UnlockGlobalFunds::OnPurchased() {
    // Stored with the next save, as the price just spent is.
    context_.saveData.GetCurrentProject().isGlobal = true;
    SetCompleted(true);
    context_.sound.PlaySingle(context_.sound.sfx.completeProject, 1);
}

}  // namespace orvane
