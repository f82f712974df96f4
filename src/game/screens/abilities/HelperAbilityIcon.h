#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PhaseData.h"
#include "game/state/SaveRecords.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The ability's picture in colour over its greyscale copy; the coloured part drains radially
// while the ability runs, and the factor is written beside output and speed abilities.
class HelperAbilityIcon : public Component {
    ORVANE_COMPONENT(HelperAbilityIcon, Component)
public:
    // The timers are read from the context's player state.
    explicit HelperAbilityIcon(const GameContext& context) : context_(context) {}

    Ref<Image> image_Icon;
    Ref<Image> image_IconGrey;
    Ref<TextLabel> text_Multiplier;
    Ref<Image> fillMask;
    int32_t phaseNumber = 0;
    // The current project's record of the phase, looked up on every call: loading replaces
    // the records.
    PhaseSaveData* phaseSaveData() const;
    // The ability shown; must outlive the icon. Null until Init.
    const SingleHelperAbilityData* abilityData = nullptr;

    void Init(int32_t phaseNumber, const SingleHelperAbilityData* abilityData);

protected:
    void OnFrame() override;

private:
    const GameContext& context_;
};

}  // namespace orvane
