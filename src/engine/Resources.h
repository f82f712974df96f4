#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace orvane {

// A stretch of text drawn with one font of a face's fallback chain.
struct TextRun {
    std::string text;
    int font = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// What UI logic needs to know about pictures and fonts; the back end answers from the real
// files. Without one, native sizes and text measurement are unavailable (and say so).
class Resources {
public:
    virtual ~Resources() = default;
    // Pixel size of a picture, {0, 0} when it cannot be loaded.
    virtual Vector2 PictureSize(const std::string& path) = 0;
    // Splits text into runs by the first font of the face's chain that has each character.
    virtual void SplitRuns(std::string_view utf8, int face, std::vector<TextRun>& out) = 0;
    virtual float RunWidth(const TextRun& run, int pixelSize) = 0;
    virtual float LineHeight(int face, int pixelSize) = 0;
};

}  // namespace orvane
