#pragma once

#include "core/Signal.h"
#include "engine/Component.h"

namespace orvane {

// Removes its object once the skeleton on it has played an animation to its end: a one-off
// effect that cleans up after itself.
class AnimPlayOnceAndDie : public Component {
    ORVANE_COMPONENT(AnimPlayOnceAndDie, Component)
protected:
    void OnStart() override;

private:
    ScopedConnection completed_;
};

}  // namespace orvane
