#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/screens/settings/PlayerPrefSetting.h"

namespace orvane {

struct GameContext;

// An on/off setting: shows `on` or `off`, and a press flips it, stores it and applies it at
// once (music and effects volumes, reduced motion). Absent means on for the sound, so a fresh
// installation shows both on, and off for notifications and reduced motion.
class GameSettingToggle : public Component {
    ORVANE_COMPONENT(GameSettingToggle, Component)
public:
    // It stores through the context's preferences and applies through its sound service.
    explicit GameSettingToggle(const GameContext& context) : context_(context) {}

    Ref<Button> button;
    Ref<SceneObject> on;
    Ref<SceneObject> off;
    PlayerPrefSetting toToggle = PlayerPrefSetting::Music;
    bool isOn = true;

    void UpdateDisplay();
    void OnClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    const GameContext& context_;
    ScopedConnection clicked_;
};

}  // namespace orvane
