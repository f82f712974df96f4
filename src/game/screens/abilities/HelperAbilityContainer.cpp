/*
 * Binds one row of the ability list to a phase and reveals it once the helper's saved level is
 * high enough. Init must succeed first, because it sets the phase number that SetActiveIfUnlocked
 * relies on. Presses and timers are left to the HelperAbility inside the row.
 */
#include "game/screens/abilities/HelperAbilityContainer.h"

#include <string>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PlayerSaveData& HelperAbilityContainer::SaveData() const {
    return context_.saveData;
}

void HelperAbilityContainer::Init(int32_t n) {
    // The phase must exist both in the save and in the balance. A refused call returns before
    // phaseNumber is set, so a fresh row keeps 0 and can never be revealed.
    if (phaseDataList == nullptr || n < 1 || n > kSavedPhasesPerProject ||
        static_cast<size_t>(n) > phaseDataList->phases.size()) {
        Log::Error("Ability list: the balance has no phase " + std::to_string(n));
        return;
    }
    phaseNumber = n;
    if (HelperAbility* control = ability.Get()) {
        control->Init(n, &phaseDataList->GetPhase(n).helper.ability);
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColoursByPhaseNumber(n);
    }
    // The ability depends on the phase alone, but the portrait also depends on the current
    // project. A project or phase out of range just leaves the sprite as it was. Phase 3 reads
    // phases[2].
    const int32_t project = SaveData().data.currentProject;
    if (Image* portrait = helperIcon.Get();
        portrait != nullptr && projectDataList != nullptr && project >= 1 &&
        static_cast<size_t>(project) <= projectDataList->projects.size()) {
        const SingleProjectData& data = projectDataList->GetProject(project);
        if (static_cast<size_t>(n) <= data.phases.size()) {
            portrait->sprite = data.phases[static_cast<size_t>(n - 1)].helperIconSmall;
        }
    }
}

void HelperAbilityContainer::SetActiveIfUnlocked() {
    if (phaseNumber < 1 || phaseDataList == nullptr) {
        return;
    }
    const int32_t helperLevel =
        SaveData().GetCurrentProject().GetPhaseSaveData(phaseNumber).helperLevel;
    // Reaching the level exactly is enough: an ability available at level 10 opens at 10. The
    // isAvailable flag is what lets the list's activate-all button include this row.
    if (helperLevel >= phaseDataList->GetPhase(phaseNumber).helper.ability.availableAtLevel) {
        isAvailable = true;
        object().SetActive(true);
    }
}

bool HelperAbilityContainer::ActivateIfReady() {
    HelperAbility* control = ability.Get();
    return control != nullptr && control->ActivateIfReady();
}

}  // namespace orvane
