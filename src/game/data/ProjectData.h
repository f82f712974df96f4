#pragma once

#include <string>
#include <vector>

#include "game/data/CountryName.h"
#include "game/data/PhaseData.h"

namespace orvane {

// Texts and pictures of one phase in one project.
struct ProjectSpecificPhaseData {
    std::string phaseName;
    Sprite icon;
    Sprite iconGreyscale;
    std::string helperName;
    Sprite helperIconSmall;
    Sprite helperIconLarge;
};

// One aid project: its country, texts, prices and per-phase texts.
struct SingleProjectData {
    CountryName countryName = CountryName::Mali;
    std::string projectType;
    std::string polaroidText;
    std::vector<std::string> conversation;
    Sprite flagIcon;
    double cost = 0;
    int32_t starsRequired = 0;
    double costToComplete = 0;
    int32_t completionAfterPhase = 0;
    std::vector<ProjectSpecificPhaseData> phases;

    // The phase after which the project's funds can be made global.
    int32_t globalAfterPhase() const { return completionAfterPhase - 1; }
    ProjectSpecificPhaseData GetPhase(int32_t phaseNumber) const { return phases[phaseNumber - 1]; }
};

// All projects; element k describes project number k + 1.
struct ProjectData {
    std::vector<SingleProjectData> projects;

    const SingleProjectData& GetProject(int32_t projectNumber) const {
        return projects[projectNumber - 1];
    }
};

}  // namespace orvane
