#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

// A button that makes an object from its template at the scene root on every click.
class ButtonAddPrefab : public Component {
    ORVANE_COMPONENT(ButtonAddPrefab, Component)
public:
    // The button on the same object, taken when created.
    Ref<Button> button;
    ObjectTemplate prefab;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClick();
    ScopedConnection click_;
};

}  // namespace orvane
