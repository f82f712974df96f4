#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/PhaseData.h"
#include "game/data/ProjectData.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/abilities/HelperAbility.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// One row of the ability list: a phase's helper portrait in the phase's colours beside the
// control of its ability. It stays hidden until the helper is trained far enough.
class HelperAbilityContainer : public Component {
    ORVANE_COMPONENT(HelperAbilityContainer, Component)
public:
    // The helper level is read from the context's player state.
    explicit HelperAbilityContainer(const GameContext& context) : context_(context) {}

    bool isAvailable = false;
    // The authored balance; must outlive the row.
    const PhaseData* phaseDataList = nullptr;
    int32_t phaseNumber = 0;
    const ProjectData* projectDataList = nullptr;
    Ref<HelperAbility> ability;
    Ref<Image> helperIcon;
    Ref<ColourSetter> colourSetter;

    // Refused with an error line when the balance does not have phase n.
    void Init(int32_t phaseNumber);
    // Shows the row once the helper has reached the ability's level; never hides it.
    void SetActiveIfUnlocked();
    bool ActivateIfReady();

private:
    PlayerSaveData& SaveData() const;

    const GameContext& context_;
};

}  // namespace orvane
