#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

// Fades its graphic out while growing, then removes its object: the touch ripple.
class TapRipple : public Component {
    ORVANE_COMPONENT(TapRipple, Component)
public:
    float seconds = 0.4f;
    float startScale = 0.3f;
    float endScale = 1.2f;
    float delay = 0;
    // Removed when the ripple ends; the ripple's own object when unset.
    Ref<SceneObject> removeWhenDone;

protected:
    // Next frame, so the settings made after adding it count.
    void OnStart() override;
};

// Throws the authored sparks each time its object is shown (the floating amount's sparks).
class SparksOnShow : public Component {
    ORVANE_COMPONENT(SparksOnShow, Component)

protected:
    void OnShow() override;
};

}  // namespace orvane
