#pragma once

#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/ProjectData.h"
#include "game/screens/abilities/HelperAbilityContainer.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The list of every helper ability of the current project, one row per phase shown once its
// ability is unlocked, with a button that starts every ready one.
class HelperAbilityList : public Component {
    ORVANE_COMPONENT(HelperAbilityList, Component)
public:
    // The context's player state tells the current project.
    explicit HelperAbilityList(const GameContext& context) : context_(context) {}

    // The authored balance; must outlive the list.
    const ProjectData* projectDataList = nullptr;
    // Builds one row (a HelperAbilityContainer on its root).
    ObjectTemplate abilityPrefab;
    Ref<SceneObject> container;
    Ref<Button> button_ActivateAll;
    std::vector<Ref<HelperAbilityContainer>> abilities;

    void CheckForUnlocks();
    // Starts every available row's ability that is ready, in phase order.
    void OnClickActivateAll();
    void AddPhase(int32_t phaseNumber);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void BuildRows();

    const GameContext& context_;
    bool built_ = false;
    ScopedConnection activateAllConnection_;
};

}  // namespace orvane
