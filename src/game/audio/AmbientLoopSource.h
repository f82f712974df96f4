#pragma once

#include <optional>

#include "game/audio/AudioSource.h"

namespace orvane {

// One slot of the ambient loop pool: its channel (made on first use) and the loop's own
// volume scale, kept so switching effects on and off restores each loop's level.
struct AmbientLoopSource {
    std::optional<AudioSource> audioSource;
    float volumeScale = 1;
};

}  // namespace orvane
