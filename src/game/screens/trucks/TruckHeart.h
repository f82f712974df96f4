#pragma once

#include "core/Signal.h"
#include "engine/Component.h"

namespace orvane {

// The heart a tapped truck throws out: it plays its one animation and removes itself at the
// end (the truck only listens to it, it never removes it).
class TruckHeart : public Component {
    ORVANE_COMPONENT(TruckHeart, Component)
public:
    static constexpr const char* kAnimation = "Pop";

protected:
    void OnCreate() override;

private:
    ScopedConnection completed_;
};

}  // namespace orvane
