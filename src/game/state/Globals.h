#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
    // Backend failures that drop the login are noted here; nothing displays it.
    static inline std::string debugLog;

    // Writes one line to the diagnostic log.
    static void Log(const std::string& text);
    // Where log lines go; standard error until the engine installs its log.
    static void SetLogSink(std::function<void(const std::string&)> sink);
};

}  // namespace orvane
