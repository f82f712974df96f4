#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace orvane {

namespace {

// Alive settings in the order made; the last is current.
std::vector<QualitySettings*>& Alive() {
    static std::vector<QualitySettings*> alive;
    return alive;
}

constexpr float kDefaultFrameRate = 60;

// Full quality: what the game draws without any settings.
const QualityLevel kFullQuality{"High", 1, 0, true, 0};

}  // namespace

float QualityLevel::FrameRate(float displayRate) const {
    if (frameRateCap > 0) {
        return frameRateCap;
    }
    return displayRate > 0 ? displayRate : kDefaultFrameRate;
}

QualitySettings::QualitySettings()
    : levels_{
          // A phone saving its battery: few particles, choppier characters, pixels scaled
          // as they are, and half the frames.
          {"Battery Saver", 0.25f, 12, false, 30},
          {"Low", 0.5f, 20, true, 0},
          {"Medium", 0.75f, 30, true, 0},
          kFullQuality,
      } {
    Alive().push_back(this);
}

QualitySettings::~QualitySettings() {
    std::erase(Alive(), this);
}

QualitySettings* QualitySettings::Current() {
    return Alive().empty() ? nullptr : Alive().back();
}

const QualityLevel& QualitySettings::CurrentLevel() {
    const QualitySettings* settings = Current();
    return settings != nullptr ? settings->current() : kFullQuality;
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    out.reserve(levels_.size());
    for (const QualityLevel& l : levels_) {
        out.push_back(l.name);
    }
    return out;
}

void QualitySettings::SetLevel(int level) {
    const int clamped = std::clamp(level, 0, static_cast<int>(levels_.size()) - 1);
    if (clamped == level_) {
        return;
    }
    level_ = clamped;
    levelChanged.Emit(level_);
}

}  // namespace orvane
