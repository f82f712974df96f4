#pragma once

#include <cstdint>

namespace orvane {

// A disaster card's state.
enum class DisasterState : int32_t { Inactive = 0, Active = 1, Finished = 2 };

// The relief overlay's headline state. Collected is never switched to: its object is shown
// beside NoneAvailable.
enum class DisastersState : int32_t {
    NotSet = 0,
    Begin = 1,
    NoneAvailable = 2,
    InProgress = 3,
    Completed = 4,
    Collected = 5
};

}  // namespace orvane
