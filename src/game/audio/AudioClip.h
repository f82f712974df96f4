#pragma once

#include <string>

namespace orvane {

// A sound as the game names it: the name decides repeat suppression (two clips with the same
// name count as one), the path is the file the audio output plays.
struct AudioClip {
    std::string name;
    std::string path;

    bool empty() const { return path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace orvane
