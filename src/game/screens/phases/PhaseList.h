#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/data/PhaseData.h"
#include "game/data/ProjectData.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The list of the current project's phase cards, with the global-funds card and the
// completion card where the project places them. Cards are built once, from the save.
class PhaseList : public Component {
    ORVANE_COMPONENT(PhaseList, Component)
public:
    // The context's player state names the current project.
    explicit PhaseList(const GameContext& context) : context_(context) {}

    // The authored balance; must outlive the list.
    const ProjectData* projectList = nullptr;
    const PhaseData* phaseDataList = nullptr;
    // Templates of the cards; a special card left unset is not placed.
    ObjectTemplate phasePrefab;
    ObjectTemplate completeProjectPrefab;
    ObjectTemplate unlockGlobalFundsPrefab;
    // The list area the cards go in.
    Ref<SceneObject> container;

protected:
    // Clears what an earlier build left in the list area.
    void OnCreate() override;
    void OnStart() override;

private:
    void AddCard(const ObjectTemplate& prefab, int32_t phaseNumber);
    void AddProjectCard(const ObjectTemplate& prefab, const SingleProjectData& project);

    const GameContext& context_;
};

}  // namespace orvane
