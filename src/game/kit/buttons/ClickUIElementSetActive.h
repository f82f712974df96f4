#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace orvane {

// Makes any tappable element (a backdrop, a picture) hide, show or destroy an object when
// tapped, without being a button. The element needs a hit-target graphic.
class ClickUIElementSetActive : public Component, public PointerHandler {
    ORVANE_COMPONENT(ClickUIElementSetActive, Component)
public:
    bool setInactive = true;
    Ref<SceneObject> toSet;
    bool destroy = false;

    PointerHandler* pointerHandler() override { return this; }
    bool OnPress(const PointerData& data) override;
    void OnClick(const PointerData& data) override;
};

}  // namespace orvane
