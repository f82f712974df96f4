#include "game/screens/project/TopBar.h"

#include <string>

#include "core/Log.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/CountryName.h"
#include "game/data/MyUtils.h"
#include "game/data/ProjectData.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

void Write(const Ref<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.Get()) {
        l->SetText(std::move(text));
    }
}

void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

}  // namespace

void TopBar::Refresh() {
    PlayerSaveData& save = SaveData();
    if (save.data.currentProject != currentProject) {
        currentProject = save.data.currentProject;
        ShowProject(currentProject);
    }
    ProjectSaveData& project = save.GetCurrentProject();

    const double total =
        project.isGlobal ? save.GlobalCurrencyTotal() : save.data.currentProjectCurrency();
    Write(text_TamselsTotal, MyUtils::FormatCurrency(total));
    if (ProjectCalculator* calculator = Calculator()) {
        Write(text_TamselsOutput,
              MyUtils::FormatCurrency(calculator->GetCurrencyPerSecond(true, false)) + " /s");
    }
    Write(text_SuperTamselsTotal, MyUtils::FormatLargeNumber(PlayfabUtils::superCurrency));

    timesReset = project.timesReset;
    Show(projectCompleted, project.isCompleted && timesReset <= 0);
    Show(levelIndicator, timesReset > 0);
    if (timesReset > 0) {
        Write(text_LevelNumber, std::to_string(timesReset + 1));
    }
}

void TopBar::ShowProject(int32_t projectNumber) {
    if (projectList == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > projectList->projects.size()) {
        // A save pointing past the authored projects shows no names rather than stale ones.
        Log::Warning("Top bar: no project data for project " + std::to_string(projectNumber));
        Write(text_CountryName, "");
        Write(text_ProjectName, "");
        return;
    }
    const SingleProjectData& data = projectList->GetProject(projectNumber);
    Write(text_CountryName, CountryNameName(data.countryName));
    Write(text_ProjectName, data.projectType);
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
