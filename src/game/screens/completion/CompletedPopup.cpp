/*
 * Fills the congratulation popup for one project: helper levels in the save choose the phase, the
 * balance supplies that phase's picture, and MainText supplies the words. Init needs projectData
 * set beforehand and leaves the card untouched when it cannot find the project.
 */
#include "game/screens/completion/CompletedPopup.h"

#include "core/Log.h"
#include "game/context/GameContext.h"
#include "game/data/CurrencyNames.h"
#include "game/data/ProjectData.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void CompletedPopup::Init(int32_t projectNumber) {
    if (projectData == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > projectData->projects.size()) {
        Log::Error("Completed popup: no balance for project " + std::to_string(projectNumber));
        return;
    }
    const SingleProjectData& project = projectData->GetProject(projectNumber);
    ProjectSaveData& record = context_.saveData.GetProject(projectNumber);
    int32_t phase = 1;
    // Searches from the last phase down, so the first hit is the highest phase with a helper:
    // levels 4, 2, 0 give phase 2. With no helper at all, phase stays 1.
    for (int32_t p = static_cast<int32_t>(record.phases.size()); p >= 1; --p) {
        if (record.GetPhaseSaveData(p).helperLevel > 0) {
            phase = p;
            break;
        }
    }
    // The phase number comes from the save, so it is checked against the balance as well before
    // the lookup there.
    if (Image* icon = characterIcon.Get();
        icon != nullptr && static_cast<size_t>(phase) <= project.phases.size()) {
        icon->sprite = project.GetPhase(phase).helperIconSmall;
    }
    if (TextLabel* text = text_Main.Get()) {
        text->SetText(MainText(projectNumber, project.projectType));
    }
}

std::string CompletedPopup::MainText(int32_t projectNumber, const std::string& projectType) {
    // Returns before projectType is used, so the farewell reads the same for any type.
    if (projectNumber == kLastProject) {
        return "Wow, congratulations! You built all the projects. That's really impressive. In "
               "the real world of course the work is never finished, there's always somewhere "
               "in need of help. If this game has helped open your eyes and you want to learn "
               "more, check out the Orvane website.";
    }
    const std::string& currency = CurrencyNames::mainCurrency;
    return "Great work on completing this " + projectType +
           " project! This project will continue earning " + currency +
           " as the community benefits. You can keep working on it to increase your " + currency +
           " output or you can start a new project from the World Map.";
}

}  // namespace orvane
