#pragma once

#include <cstdint>

namespace orvane {

// Where a helper's ability stands; the controls follow the phase's saved timers.
enum class AbilityState : int32_t {
    NotSet = 0,
    Locked = 1,
    Available = 2,
    InProgress = 3,
    InCooldown = 4,
};

}  // namespace orvane
