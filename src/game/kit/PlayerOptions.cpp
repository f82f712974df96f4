/*
 * Turns the stored integer settings into the values the game uses and copies the display ones to
 * the world; a missing key means notifications off, 100 % text and full motion.
 */
#include "game/kit/PlayerOptions.h"

#include <cmath>

#include "engine/World.h"
#include "engine/platform/Preferences.h"

namespace orvane::options {

std::vector<std::string> TextScaleNames() {
    std::vector<std::string> names;
    for (const float scale : kTextScales) {
        // Rounded because 1.15f lies slightly below 1.15, and cutting off the fraction could show
        // 114 %.
        names.push_back(std::to_string(static_cast<int>(std::lround(scale * 100))) + " %");
    }
    return names;
}

bool NotificationsOn(const Preferences& preferences) {
    return preferences.GetInt(kNotificationsKey, 0) == 1;
}

float TextScale(const Preferences& preferences) {
    const int option = preferences.GetInt(kTextScaleKey, 1);
    // An option of 4 gives 1.0, not the nearest size, 1.3.
    if (option < 1 || option > static_cast<int>(kTextScales.size())) {
        return kTextScales[0];
    }
    return kTextScales[static_cast<size_t>(option - 1)];
}

bool ReducedMotion(const Preferences& preferences) {
    return preferences.GetInt(kReducedMotionKey, 0) == 1;
}

void ApplyDisplayPreferences(const Preferences& preferences, World& world) {
    world.display.textScale.Value = TextScale(preferences);
    world.display.reducedMotion.Value = ReducedMotion(preferences);
}

}  // namespace orvane::options
