#pragma once

#include <string>
#include <vector>

#include "core/Signal.h"

namespace orvane {

// What one graphics quality level draws.
struct QualityLevel {
    std::string name;
    // Share of each particle burst's particles that are thrown (at least one of a burst).
    float particleShare = 1;
    // Skeleton poses per second; 0 poses every frame.
    float animationRate = 0;
    // Pictures scaled with linear filtering; nearest-pixel scaling when false.
    bool smoothTextures = true;
    // Frames per second at most; 0 is the display's own rate (60 when it is unknown).
    float frameRateCap = 0;

    // The frame cap on a display of this rate (0: unknown).
    float FrameRate(float displayRate) const;
};

// The graphics quality levels, 0 (lightest) to 3 (everything), by name. The settings menu
// offers levels 1 to 3 (its option k is level k); level 0 is there for the
// platform's own use, a phone saving its battery. Level 3, the default, draws what the game
// was made to look like. Who draws reads the current level when it draws (particle bursts
// when thrown, skeletons every frame); the program applies the rest (texture filtering, the
// frame cap) when the level changes.
//
// One QualitySettings is current per process: the one most recently made that is still
// alive, as for World. Without any, everything draws at full quality.
class QualitySettings {
public:
    QualitySettings();
    ~QualitySettings();
    QualitySettings(const QualitySettings&) = delete;
    QualitySettings& operator=(const QualitySettings&) = delete;

    static QualitySettings* Current();
    // The current settings' level, or the full quality level without any.
    static const QualityLevel& CurrentLevel();

    // The names of the levels, lowest first.
    std::vector<std::string> names() const;
    int level() const { return level_; }
    const QualityLevel& current() const { return levels_[static_cast<size_t>(level_)]; }
    const std::vector<QualityLevel>& levels() const { return levels_; }
    // Out-of-range levels are clamped.
    void SetLevel(int level);
    // Raised with the new level when SetLevel changes it.
    Signal<int> levelChanged;

private:
    std::vector<QualityLevel> levels_;
    int level_ = 3;
};

}  // namespace orvane
