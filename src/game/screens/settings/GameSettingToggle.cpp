/*
 * Keeps an on/off setting as a stored 1 or 0 and shows the matching face. A press flips the state,
 * shows and saves it, then applies what can change at once: a volume or the display preferences.
 */
#include "game/screens/settings/GameSettingToggle.h"

#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"

namespace orvane {

void GameSettingToggle::OnCreate() {
    // Only a stored 1 reads as on; another number, such as 2, reads as off.
    isOn =
        context_.preferences.GetInt(PreferenceKey(toToggle), OnWhenAbsent(toToggle) ? 1 : 0) == 1;
    UpdateDisplay();
}

void GameSettingToggle::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void GameSettingToggle::UpdateDisplay() {
    if (SceneObject* o = on.Get()) {
        o->SetActive(isOn);
    }
    if (SceneObject* o = off.Get()) {
        o->SetActive(!isOn);
    }
}

void GameSettingToggle::OnClick() {
    isOn = !isOn;
    UpdateDisplay();
    context_.preferences.SetInt(PreferenceKey(toToggle), isOn ? 1 : 0);
    context_.preferences.Save();
    switch (toToggle) {
        case PlayerPrefSetting::SFX:
            context_.sound.SetSXFVolume(isOn ? 1.0f : 0.0f);
            break;
        case PlayerPrefSetting::Music:
            // Music at full is 0.5, half the effects' level, so it stays below them.
            context_.sound.SetMusicVolume(isOn ? 0.5f : 0.0f);
            break;
        case PlayerPrefSetting::Notifications:
            // The player has answered: the one-time question is not asked any more.
            context_.preferences.SetInt(options::kNotificationsAskedKey, 1);
            context_.preferences.Save();
            break;
        case PlayerPrefSetting::ReducedMotion:
            options::ApplyDisplayPreferences(context_.preferences, world());
            break;
        // These two have numbered options and nothing to apply here; they are listed so that the
        // switch names each setting.
        case PlayerPrefSetting::Graphics:
        case PlayerPrefSetting::TextScale:
            break;
    }
}

}  // namespace orvane
