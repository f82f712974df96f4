/*
 * Keeps the card about unavailable global funds up to date: the explanation is written once on
 * creation, the amount is refreshed every frame, and the card removes itself when the project
 * turns global.
 */
#include "game/screens/completion/GlobalFundsPopup.h"

#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/data/ProjectData.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void GlobalFundsPopup::OnCreate() {
    Popup::OnCreate();
    SetLabel(text_Amount, "");
    const int32_t number = context_.saveData.data.currentProject;
    // Projects count from 1, so number may equal the size. Outside the range text_Main keeps its
    // present text.
    if (projectData != nullptr && number >= 1 &&
        static_cast<size_t>(number) <= projectData->projects.size()) {
        SetLabel(text_Main, MainText(projectData->GetProject(number).globalAfterPhase()));
    }
}

std::string GlobalFundsPopup::MainText(int32_t globalAfterPhase) {
    return "Your global funds from other projects are currently unavailable to use in this "
           "project. You can unlock them after phase " +
           std::to_string(globalAfterPhase) + ".";
}

void GlobalFundsPopup::OnFrame() {
    PlayerSaveData& save = context_.saveData;
    // With totals of 100 and 30 and project 2 current, this shows 130 - 30 = 100.
    SetLabel(text_Amount, MyUtils::FormatCurrency(save.GlobalCurrencyTotal() -
                                                  save.data.currentProjectCurrency()));
    if (save.GetCurrentProject().isGlobal) {
        RemovePopup();
    }
}

void GlobalFundsPopup::OnClickOK() {
    SetShown(full, false);
}

}  // namespace orvane
