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

class PlayerSaveData;

// The list of every helper ability of the current project, one row per phase shown once its
// ability is unlocked, with a button that starts every ready one.
class HelperAbilityList : public Component {
    ORVANE_COMPONENT(HelperAbilityList, Component)
public:
    // saveData tells the current project; the game's instance when null.
    explicit HelperAbilityList(PlayerSaveData* saveData = nullptr) : saveData_(saveData) {}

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

    PlayerSaveData* saveData_;
    bool built_ = false;
    ScopedConnection activateAllConnection_;
};

}  // namespace orvane
