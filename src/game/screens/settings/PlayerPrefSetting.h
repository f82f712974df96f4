#pragma once

#include "game/kit/PlayerOptions.h"

namespace orvane {

// The player's settings, each an integer preference under its own key.
enum class PlayerPrefSetting : int {
    Music = 0,
    SFX = 1,
    Graphics = 2,
    Notifications = 3,
    ReducedMotion = 4,
    TextScale = 5
};

inline const char* PreferenceKey(PlayerPrefSetting setting) {
    switch (setting) {
        case PlayerPrefSetting::Music:
            return "Music";
        case PlayerPrefSetting::SFX:
            return "SFX";
        case PlayerPrefSetting::Notifications:
            return options::kNotificationsKey;
        case PlayerPrefSetting::ReducedMotion:
            return options::kReducedMotionKey;
        case PlayerPrefSetting::TextScale:
            return options::kTextScaleKey;
        case PlayerPrefSetting::Graphics:
            break;
    }
    return "Graphics";
}

// What an on/off setting is when nothing is stored: sound is on, notifications wait for the
// player's yes and motion is full.
inline bool OnWhenAbsent(PlayerPrefSetting setting) {
    return setting == PlayerPrefSetting::Music || setting == PlayerPrefSetting::SFX;
}

}  // namespace orvane
