#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/settings/PlayerPrefSetting.h"

namespace orvane {

struct GameContext;

// A setting with several named options (the graphics quality): each press moves to the next
// option, wrapping round, and stores its 1-based number. For the graphics the option number
// is the engine's quality level. A stored number outside the options (a hand-edited or old
// preferences file) is taken as the nearest option, never read past the list.
class GameSettingMultiToggle : public Component {
    ORVANE_COMPONENT(GameSettingMultiToggle, Component)
public:
    // It stores through the context's preferences and sets the context's quality levels.
    explicit GameSettingMultiToggle(const GameContext& context) : context_(context) {}

    Ref<Button> button;
    Ref<TextLabel> display;
    PlayerPrefSetting toToggle = PlayerPrefSetting::Graphics;
    std::vector<std::string> values;
    int32_t value = 0;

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
