#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// Shows a gem burst whenever an inventory refresh reports that the gem balance rose, while
// the handler's screen is up.
class GemBurstHandler : public Component {
    ORVANE_COMPONENT(GemBurstHandler, Component)
public:
    // The height of the bursts of a refresh above the middle of the handler's space.
    static constexpr float kRefreshBurstHeight = 400;

    // Template whose root carries a GemBurst.
    ObjectTemplate gemBurstPrefab;

    void OnRefreshedInventory(int32_t scIncrease);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    ScopedConnection refreshed_;
};

// The gem burst, over the space it is made in; its particles start in the middle.
ObjectTemplate GemBurstTemplate(const GameContext& context);

}  // namespace orvane
