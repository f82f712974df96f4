/*
 * Copies game state into the labels and badges of the top bar. Refresh runs at start and on each
 * frame: it redraws names and flag through ShowProject when the save's project number differs from
 * the one last shown, then rewrites the amounts and sets the badges. The save and calculator come
 * from the context given to the constructor, the gem balance from a static value.
 */
#include "game/screens/project/TopBar.h"

#include <string>

#include "core/Log.h"
#include "engine/ui/Parts.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/CountryName.h"
#include "game/data/MyUtils.h"
#include "game/data/ProjectData.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void TopBar::Refresh() {
    PlayerSaveData& save = SaveData();
    if (save.data.currentProject != currentProject) {
        // Stored before the call, so a project number without data logs its warning once per
        // change and not on each frame.
        currentProject = save.data.currentProject;
        ShowProject(currentProject);
    }
    ProjectSaveData& project = save.GetCurrentProject();

    const double total =
        project.isGlobal ? save.GlobalCurrencyTotal() : save.data.currentProjectCurrency();
    SetLabel(text_TamselsTotal, MyUtils::FormatCurrency(total));
    if (ProjectCalculator* calculator = Calculator()) {
        SetLabel(text_TamselsOutput,
                 MyUtils::FormatCurrency(calculator->GetCurrencyPerSecond(true, false)) + " /s");
    }
    SetLabel(text_SuperTamselsTotal, MyUtils::FormatLargeNumber(PlayfabUtils::superCurrency));

    timesReset = project.timesReset;
    // The two conditions on timesReset exclude each other, so the badges never show together; a
    // project completed again after a reset keeps its level badge.
    SetShown(projectCompleted, project.isCompleted && timesReset <= 0);
    SetShown(levelIndicator, timesReset > 0);
    if (timesReset > 0) {
        // Levels count from 1 and resets from 0, so the first reset shows "2".
        SetLabel(text_LevelNumber, std::to_string(timesReset + 1));
    }
}

void TopBar::ShowProject(int32_t projectNumber) {
    // Project numbers run from 1 to the list's size. The test for less than 1 comes first, so a
    // negative number never reaches the unsigned cast.
    if (projectList == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > projectList->projects.size()) {
        // A save pointing past the authored projects shows no names rather than stale ones.
        Log::Warning("Top bar: no project data for project " + std::to_string(projectNumber));
        SetLabel(text_CountryName, "");
        SetLabel(text_ProjectName, "");
        return;
    }
    const SingleProjectData& data = projectList->GetProject(projectNumber);
    SetLabel(text_CountryName, CountryNameName(data.countryName));
    SetLabel(text_ProjectName, data.projectType);
    if (Image* flag = image_Flag.Get()) {
        flag->sprite = data.flagIcon;
    }
}

PlayerSaveData& TopBar::SaveData() {
    return context_.saveData;
}

ProjectCalculator* TopBar::Calculator() {
    return &context_.calculator;
}

}  // namespace orvane
