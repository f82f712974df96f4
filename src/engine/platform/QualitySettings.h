#pragma once

#include <string>
#include <vector>

namespace orvane {

// Graphics quality levels by name; the renderer reads the level (e.g. to skip soft shadows).
class QualitySettings {
public:
    QualitySettings() = default;
    const std::vector<std::string>& names() const { return names_; }
    int level() const { return level_; }
    // Out-of-range levels are clamped.
    void SetLevel(int level);

private:
    // The settings menu offers levels 1..3 (its option k is level k); level 0 is there for
    // the platform's own use.
    std::vector<std::string> names_{"Very Low", "Low", "Medium", "High"};
    int level_ = 3;
};

}  // namespace orvane
