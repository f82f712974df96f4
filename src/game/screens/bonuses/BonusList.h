#pragma once

#include <cstdint>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/ProjectData.h"

namespace orvane {

struct GameContext;
class PhaseBonuses;
class PlayerSaveData;

// The bonuses screen: one row per phase of the current project, built on first activation,
// and a button that buys every bonus the player can afford, lower phases first.
class BonusList : public Component {
    ORVANE_COMPONENT(BonusList, Component)
public:
    // The context's player state names the current project.
    explicit BonusList(const GameContext& context) : context_(context) {}

    // The authored balance; must outlive the screen.
    const ProjectData* projectDataList = nullptr;
    // Template of a row; its root (or an object below it) carries the PhaseBonuses.
    ObjectTemplate phaseBonusesPrefab;
    Ref<SceneObject> container;
    Ref<Button> button_PurchaseAll;
    // The rows in phase order.
    std::vector<Ref<PhaseBonuses>> bonuses;

    void AddPhase(int32_t phaseNumber);
    void OnClickPurchaseAll();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    const GameContext& context_;
    ScopedConnection purchaseAllConnection_;
};

}  // namespace orvane
