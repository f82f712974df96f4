#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

// A developer switch for unlimited money: while on, every price is affordable and spending
// takes nothing. It lasts for the process and is never stored.
class CheatToggle : public Component {
    ORVANE_COMPONENT(CheatToggle, Component)
public:
    // Found on the same object when unset.
    Ref<Toggle> toggle;

    void OnToggled(bool isOn);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { changed_.Reset(); }

private:
    ScopedConnection changed_;
};

}  // namespace orvane
