#pragma once

#include <cstdint>
#include <string>

#include "core/Log.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {

// Process-wide flags. Only versionNumber is a constant; the rest live for the process.
struct Globals {
    // The current save layout version.
    static constexpr int32_t versionNumber = 1;
    static inline int32_t trucksSeen = 0;
    static inline bool infiniteMoney = false;
    static inline bool playingVideo = false;
    static inline bool playingLocally = false;
    static inline bool hasInitialisedPush = false;
    // Backend failures that drop the login are noted here, one line each; nothing displays
    // it. The session keeps the list, as its failure handler appends to it too.
    static inline std::string& debugLog = PlayfabUtils::debugLog;

    // Writes one line to the diagnostic log at info level.
    static void Log(const std::string& text) { orvane::Log::Info(text); }
};

}  // namespace orvane
