#pragma once

#include <array>
#include <string>
#include <vector>

namespace orvane {

class Preferences;
class World;

// The player's comfort settings, each an integer preference: local notifications (off until
// the player says yes), whether they have been asked, the text size and reduced motion. Kept
// here because the settings, the one-time question and the start-up all read them.
namespace options {

inline constexpr const char* kNotificationsKey = "Notifications";
inline constexpr const char* kNotificationsAskedKey = "NotificationsAsked";
inline constexpr const char* kTextScaleKey = "TextScale";
inline constexpr const char* kReducedMotionKey = "ReducedMotion";

// The text sizes offered; the stored option k (from 1) is entry k - 1.
inline constexpr std::array<float, 3> kTextScales{1.0f, 1.15f, 1.3f};
std::vector<std::string> TextScaleNames();

bool NotificationsOn(const Preferences& preferences);
// The stored option clamped to those offered (a damaged value gives 100 %).
float TextScale(const Preferences& preferences);
bool ReducedMotion(const Preferences& preferences);

// Sets the world's text scale and reduced motion from the stored settings.
void ApplyDisplayPreferences(const Preferences& preferences, World& world);

}  // namespace options
}  // namespace orvane
