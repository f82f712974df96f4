#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

class Phase;

// The bar that fills towards the phase's next bonus milestone.
class LevelBar : public Component {
    ORVANE_COMPONENT(LevelBar, Component)
public:
    Ref<Phase> phase;
    // An image with a fill amount.
    Ref<Image> bar;

protected:
    void OnFrame() override;
};

}  // namespace orvane
