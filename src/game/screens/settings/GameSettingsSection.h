#pragma once

#include "engine/Component.h"

namespace orvane {

// Marks a section (a menu or sub-menu) of the settings screen.
class GameSettingsSection : public Component {
    ORVANE_COMPONENT(GameSettingsSection, Component)
};

}  // namespace orvane
