/*
 * Fills the bonuses screen with one row per phase of the current project and passes a press on the
 * buy-all button to the rows in turn. The rows are made once, on creation, while the button is
 * connected on every show and released on every hide.
 */
#include "game/screens/bonuses/BonusList.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/screens/bonuses/PhaseBonuses.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void BonusList::OnCreate() {
    PlayerSaveData& save = context_.saveData;
    const int32_t projectNumber = save.data.currentProject;
    // Project numbers start at 1: with three projects, 0 and 4 both end here and the list stays
    // empty.
    if (projectDataList == nullptr || container.Get() == nullptr || !phaseBonusesPrefab.valid() ||
        projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > projectDataList->projects.size()) {
        Log::Error("Bonus list: no balance, list area or row template for project " +
                   std::to_string(projectNumber));
        return;
    }
    const auto phases =
        static_cast<int32_t>(projectDataList->GetProject(projectNumber).phases.size());
    for (int32_t n = 1; n <= phases; ++n) {
        AddPhase(n);
    }
}

void BonusList::AddPhase(int32_t phaseNumber) {
    SceneObject* row = world().CreateFromTemplate(phaseBonusesPrefab, container.Get());
    PhaseBonuses* phaseRow = row != nullptr ? row->GetComponent<PhaseBonuses>() : nullptr;
    // The root is tried first, then the objects below it.
    if (phaseRow == nullptr && row != nullptr) {
        phaseRow = row->FindComponentBelow<PhaseBonuses>(true);
    }
    if (phaseRow == nullptr) {
        Log::Error("Bonus list: the row template '" + phaseBonusesPrefab.name() +
                   "' has no phase row");
        return;
    }
    row->SetName(phaseBonusesPrefab.name() + " " + std::to_string(phaseNumber));
    bonuses.push_back(MakeRef(phaseRow));
    phaseRow->Init(phaseNumber);
}

void BonusList::OnClickPurchaseAll() {
    // Row order decides who gets the money: each row spends from what the rows before it left.
    for (const Ref<PhaseBonuses>& ref : bonuses) {
        if (PhaseBonuses* row = ref.Get()) {
            row->PurchaseAllAvailable();
        }
    }
}

void BonusList::OnShow() {
    if (Button* pressable = button_PurchaseAll.Get()) {
        purchaseAllConnection_ = pressable->onClick.Connect([this] { OnClickPurchaseAll(); });
    }
}

void BonusList::OnHide() {
    purchaseAllConnection_.Reset();
}

}  // namespace orvane
