#pragma once

#include "engine/Component.h"

namespace orvane {

// Marks the root of the settings screen.
class GameSettings : public Component {
    ORVANE_COMPONENT(GameSettings, Component)
};

}  // namespace orvane
