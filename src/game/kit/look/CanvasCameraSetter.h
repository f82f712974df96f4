#pragma once

#include "engine/Component.h"

namespace orvane {

// Attaches its object's own canvas to the main camera: the screen's view of the reference
// canvas, through which every root is drawn. A canvas nested in a template (a truck, an
// effect made under some container) otherwise draws as part of whatever holds it; attached,
// it takes its own place among the screen's layers with its sorting layer and order, and
// what it holds is drawn and hit in that order. When created; a Canvas is added if the
// object has none.
class CanvasCameraSetter : public Component {
    ORVANE_COMPONENT(CanvasCameraSetter, Component)

protected:
    void OnCreate() override;
};

}  // namespace orvane
