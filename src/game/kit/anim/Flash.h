#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// A bright overlay that appears at full colour and fades away: a camera flash, a glint.
class Flash : public Component {
    ORVANE_COMPONENT(Flash, Component)
public:
    float time = 1;  // seconds of the fade
    RectLayout* rectTrans = nullptr;
    // The first image among its object and children, hidden until it flashes.
    Ref<Image> image;
    Color startColour;

    void DoFlash();

protected:
    void OnCreate() override;
};

}  // namespace orvane
