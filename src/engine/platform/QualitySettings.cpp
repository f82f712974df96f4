#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace orvane {

void QualitySettings::SetLevel(int level) {
    level_ = std::clamp(level, 0, static_cast<int>(names_.size()) - 1);
}

}  // namespace orvane
