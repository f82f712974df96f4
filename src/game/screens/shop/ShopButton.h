#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace orvane {

// The top bar's "+" beside the gem balance: opens the shop.
class ShopButton : public Component {
    ORVANE_COMPONENT(ShopButton, Component)
public:
    Ref<Button> button_Shop;
    Ref<SceneObject> shopOverlay;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    ScopedConnection clicked_;
};

}  // namespace orvane
