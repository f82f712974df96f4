/*
 * Builds the column of cards for the project the save names as current. Creation empties the list
 * area; the start step then walks the phase numbers upwards from 1, adding one card for each and
 * slipping a special card in behind the phase that calls for it. Cards enter the area in the order
 * they are created, so the loop decides the layout.
 */
#include "game/screens/phases/PhaseList.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/ProjectListCard.h"
#include "game/screens/phases/Phase.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void PhaseList::OnCreate() {
    SceneObject* area = container.Get();
    if (area == nullptr) {
        return;
    }
    // Counting upwards relies on Destroy leaving the child list untouched during the loop; if it
    // shrank at once, every second child would be skipped.
    for (size_t i = 0; i < area->childCount(); ++i) {
        world().Destroy(area->GetChild(i));
    }
}

void PhaseList::OnStart() {
    PlayerSaveData& save = context_.saveData;
    const int32_t projectNumber = save.data.currentProject;
    // Project numbers start at 1: with one project, both 0 and 2 stop here and no card is built.
    // Zero would pass the upper bound, so it needs its own test.
    if (projectList == nullptr || container.Get() == nullptr || !phasePrefab.valid() ||
        projectNumber < 1 || static_cast<size_t>(projectNumber) > projectList->projects.size()) {
        Log::Error("Phase list: no balance, list area or card template for project " +
                   std::to_string(projectNumber));
        return;
    }
    const SingleProjectData& project = projectList->GetProject(projectNumber);
    const auto phases = static_cast<int32_t>(project.phases.size());
    for (int32_t n = 1; n <= phases; ++n) {
        AddCard(phasePrefab, n);
        // Both checks come after the phase's own card, and the funds card goes first if one phase
        // triggers both. A trigger beyond the last phase places nothing.
        if (n == project.globalAfterPhase() && unlockGlobalFundsPrefab.valid()) {
            AddProjectCard(unlockGlobalFundsPrefab, project);
        }
        if (n == project.completionAfterPhase && completeProjectPrefab.valid()) {
            AddProjectCard(completeProjectPrefab, project);
        }
    }
}

void PhaseList::AddCard(const ObjectTemplate& prefab, int32_t phaseNumber) {
    SceneObject* card = world().CreateFromTemplate(prefab, container.Get());
    Phase* phase = card != nullptr ? card->GetComponent<Phase>() : nullptr;
    // The component may sit on the template's root or on an object below it; the root is asked
    // first.
    if (phase == nullptr && card != nullptr) {
        phase = card->FindComponentBelow<Phase>(true);
    }
    if (phase == nullptr) {
        Log::Error("Phase list: the card template '" + prefab.name() + "' has no phase card");
        return;
    }
    // Named by phase, so scripts and logs can tell the cards apart.
    card->SetName(prefab.name() + " " + std::to_string(phaseNumber));
    phase->Init(phaseNumber);
}

// A special card is set up right away: until Init it knows neither its project nor its price,
// and a card left so would never open (nor would the phases it holds back).
void PhaseList::AddProjectCard(const ObjectTemplate& prefab, const SingleProjectData& project) {
    SceneObject* card = world().CreateFromTemplate(prefab, container.Get());
    ProjectListCard* special = card != nullptr ? card->GetComponent<ProjectListCard>() : nullptr;
    if (special == nullptr && card != nullptr) {
        special = card->FindComponentBelow<ProjectListCard>(true);
    }
    if (special == nullptr) {
        Log::Error("Phase list: the card template '" + prefab.name() + "' has no project card");
        return;
    }
    special->Init(project);
}

}  // namespace orvane
