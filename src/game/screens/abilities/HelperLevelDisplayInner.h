#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PhaseData.h"

namespace orvane {

// The writing of one level step: the level number and the speed factor it brings.
class HelperLevelDisplayInner : public Component {
    ORVANE_COMPONENT(HelperLevelDisplayInner, Component)
public:
    // The authored balance; not read by the step itself.
    const PhaseData* phaseDataList = nullptr;
    Ref<TextLabel> text_Level;
    Ref<TextLabel> text_Multiplier;

    void SetLevel(float multiplier, int32_t level);
};

}  // namespace orvane
