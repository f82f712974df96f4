#pragma once

namespace orvane {

// The player's settings, each an integer preference under its own key.
enum class PlayerPrefSetting : int { Music = 0, SFX = 1, Graphics = 2 };

inline const char* PreferenceKey(PlayerPrefSetting setting) {
    switch (setting) {
        case PlayerPrefSetting::Music:
            return "Music";
        case PlayerPrefSetting::SFX:
            return "SFX";
        case PlayerPrefSetting::Graphics:
            break;
    }
    return "Graphics";
}

}  // namespace orvane
