/*
 * Decides when a project can be completed for money and what the purchase sets off: Init prices
 * the button, BecameAvailable reads the save, and OnPurchased writes it before telling listeners.
 */
#include "game/screens/completion/CompleteProject.h"

#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void CompleteProject::Init(const SingleProjectData& data) {
    // Kept as a pointer, so the balance data must outlive the card.
    projectData = &data;
    if (ButtonWithCost* button = button_Unlock.Get()) {
        button->SetCost(data.costToComplete, 1);
    }
    SetAvailable(false);
    if (context_.saveData.GetCurrentProject().isCompleted) {
        DestroyCard();
    }
}

bool CompleteProject::BecameAvailable() {
    if (projectData == nullptr) {
        return false;
    }
    ProjectSaveData& project = context_.saveData.GetCurrentProject();
    const int32_t phase = projectData->completionAfterPhase;
    // Phases count from 1, so 0 or a number past the saved phases means not available.
    return phase >= 1 && static_cast<size_t>(phase) <= project.phases.size() &&
           project.GetPhaseSaveData(phase).level > 0;
}

void CompleteProject::OnPurchased() {
    // The record changes first, so a listener of the event below already finds the project
    // complete.
    context_.saveData.GetCurrentProject().CompleteProject();
    SetCompleted(true);
    if (onCompletedEvent != nullptr) {
        onCompletedEvent->Raise();
    }
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.cheer, 0.5f);
    sound.PlaySingle(sound.sfx.cheer2, 0.5f);
    sound.PlaySingle(sound.sfx.completeProject, 1);
}

}  // namespace orvane
