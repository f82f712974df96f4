/*
 * Builds the rows of the ability list on the first show and reveals the unlocked ones on every
 * show. BuildRows calls AddPhase for each phase of the current project, which leaves a hidden row
 * in the abilities vector. CheckForUnlocks and the activate-all button then walk that vector in
 * phase order.
 */
#include "game/screens/abilities/HelperAbilityList.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void HelperAbilityList::AddPhase(int32_t n) {
    if (!abilityPrefab.valid()) {
        Log::Error("Ability list: no row template");
        return;
    }
    SceneObject* root = world().CreateFromTemplate(abilityPrefab, container.Get());
    HelperAbilityContainer* row =
        root != nullptr ? root->FindComponentBelow<HelperAbilityContainer>(true) : nullptr;
    // The object already sits in the container, so it is destroyed here, or an unusable row would
    // stay in the list.
    if (row == nullptr) {
        Log::Error("Ability list: the row template has no HelperAbilityContainer");
        if (root != nullptr) {
            world().Destroy(root);
        }
        return;
    }
    abilities.push_back(MakeRef(row));
    row->Init(n);
    // Hidden only after Init; CheckForUnlocks decides later whether the row appears.
    row->object().SetActive(false);
}

void HelperAbilityList::BuildRows() {
    // Set before the checks, so a failed build logs its error once and is not tried again on the
    // next show.
    built_ = true;
    PlayerSaveData& save = context_.saveData;
    const int32_t project = save.data.currentProject;
    if (projectDataList == nullptr || project < 1 ||
        static_cast<size_t>(project) > projectDataList->projects.size()) {
        Log::Error("Ability list: the balance has no project " + std::to_string(project));
        return;
    }
    const size_t phases = projectDataList->GetProject(project).phases.size();
    for (size_t n = 1; n <= phases; ++n) {
        AddPhase(static_cast<int32_t>(n));
    }
}

void HelperAbilityList::CheckForUnlocks() {
    for (const Ref<HelperAbilityContainer>& ref : abilities) {
        if (HelperAbilityContainer* row = ref.Get()) {
            row->SetActiveIfUnlocked();
        }
    }
}

void HelperAbilityList::OnClickActivateAll() {
    for (const Ref<HelperAbilityContainer>& ref : abilities) {
        // Locked rows are skipped, and a row that is running or cooling down refuses by itself, so
        // the result can be ignored.
        if (HelperAbilityContainer* row = ref.Get(); row != nullptr && row->isAvailable) {
            row->ActivateIfReady();
        }
    }
}

void HelperAbilityList::OnShow() {
    if (!built_) {
        BuildRows();
    }
    // Connected on every show because OnHide drops the connection.
    if (Button* press = button_ActivateAll.Get()) {
        activateAllConnection_ = press->onClick.Connect([this] { OnClickActivateAll(); });
    }
    // Must follow BuildRows, or the first show would find no rows to reveal.
    CheckForUnlocks();
}

void HelperAbilityList::OnHide() {
    activateAllConnection_.Reset();
}

}  // namespace orvane
