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
    std::vector<std::string> names_{"Low", "Medium", "High"};
    int level_ = 2;
};

}  // namespace orvane
