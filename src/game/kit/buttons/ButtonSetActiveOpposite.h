#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

// A button that toggles its target, or its own object when it has none (which then hides
// itself for good, since it cannot be clicked while hidden).
class ButtonSetActiveOpposite : public Component {
    ORVANE_COMPONENT(ButtonSetActiveOpposite, Component)
public:
    // The button on the same object, taken when created.
    Ref<Button> button;
    Ref<SceneObject> toSet;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClick();
    ScopedConnection click_;
};

}  // namespace orvane
