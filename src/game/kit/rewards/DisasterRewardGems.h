#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// The large presentation of a gem reward: the number of gems paid.
class DisasterRewardGems : public Component {
    ORVANE_COMPONENT(DisasterRewardGems, Component)
public:
    Ref<TextLabel> text_Amount;

    void Init(int32_t n);
};

}  // namespace orvane
