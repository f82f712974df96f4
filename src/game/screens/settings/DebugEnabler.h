#pragma once

#include <cstdint>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace orvane {

// A developer button that reveals hidden objects one press at a time; the press after the
// last one removes the button itself.
class DebugEnabler : public Component {
    ORVANE_COMPONENT(DebugEnabler, Component)
public:
    // Found on the same object when unset.
    Ref<Button> button;
    int32_t index = 0;
    std::vector<Ref<SceneObject>> toEnable;

    void OnClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    ScopedConnection clicked_;
};

}  // namespace orvane
