#pragma once

#include <array>

#include "engine/Ref.h"

namespace orvane {

class Helicopter;

// The most recently started truck on each of the four tracks, so a new truck keeps its
// distance from the one ahead. Lives for the process; a slot whose truck is gone is empty.
class TruckTracker {
public:
    static constexpr int kTracks = 4;
    static inline std::array<Ref<Helicopter>, kTracks> lastTruckOnEachTrack{};
};

}  // namespace orvane
