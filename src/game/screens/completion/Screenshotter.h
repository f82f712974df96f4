#pragma once

#include "engine/Component.h"

namespace orvane {

// Marks the object the completion snapshot films (the project's illustrated main window);
// the overlay looks it up when it is not given one.
class Screenshotter : public Component {
    ORVANE_COMPONENT(Screenshotter, Component)
};

}  // namespace orvane
