/*
 * Keeps one setting as an option number and steps through the option names on a button. Creation
 * reads the stored number and fits it to the list; a press advances it, shows it, saves it and
 * then applies it for graphics or text size. The fields must be set before OnCreate runs, since it
 * reads the list and the setting.
 */
#include "game/screens/settings/GameSettingMultiToggle.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "game/context/GameContext.h"

namespace orvane {

void GameSettingMultiToggle::OnCreate() {
    const int32_t count = static_cast<int32_t>(values.size());
    // The graphics start at the best quality, the text at its usual size.
    const int32_t absent = toToggle == PlayerPrefSetting::TextScale ? 1 : count;
    const int32_t stored = context_.preferences.GetInt(PreferenceKey(toToggle), absent);
    // With three options a stored 7 becomes 3 and a stored 0 becomes 1. An empty list gives 0,
    // because std::clamp needs a low bound no higher than the high one.
    value = count > 0 ? std::clamp(stored, 1, count) : 0;
    if (count > 0 && stored != value) {
        Log::Info(std::string("Stored ") + PreferenceKey(toToggle) + " option " +
                  std::to_string(stored) + " is not one of the " + std::to_string(count) +
                  " options; showing option " + std::to_string(value));
    }
    UpdateDisplay();
}

void GameSettingMultiToggle::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void GameSettingMultiToggle::UpdateDisplay() {
    TextLabel* label = display.Get();
    if (label == nullptr) {
        return;
    }
    // The 0 of an empty list fails this test and shows an empty caption.
    const bool inRange = value >= 1 && value <= static_cast<int32_t>(values.size());
    label->SetText(inRange ? values[static_cast<size_t>(value - 1)] : std::string());
}

void GameSettingMultiToggle::OnClick() {
    const int32_t count = static_cast<int32_t>(values.size());
    if (count == 0) {
        return;
    }
    value = value >= count || value < 1 ? 1 : value + 1;
    UpdateDisplay();
    context_.preferences.SetInt(PreferenceKey(toToggle), value);
    context_.preferences.Save();
    if (toToggle == PlayerPrefSetting::Graphics && context_.quality != nullptr) {
        QualitySettings& quality = *context_.quality;
        quality.SetLevel(value);
        const auto& names = quality.names();
        // The level is read back after being set, so the log reports what the quality object
        // holds, as a bare number if it has no name.
        const int level = quality.level();
        const bool named = level >= 0 && level < static_cast<int>(names.size());
        Log::Info("Quality set to " +
                  (named ? names[static_cast<size_t>(level)] : std::to_string(level)));
    }
    if (toToggle == PlayerPrefSetting::TextScale) {
        options::ApplyDisplayPreferences(context_.preferences, world());
    }
}

}  // namespace orvane
