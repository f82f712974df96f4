#pragma once

#include "engine/Component.h"

namespace orvane {

// Marks one setting's row of the settings screen.
class GameSetting : public Component {
    ORVANE_COMPONENT(GameSetting, Component)
};

}  // namespace orvane
