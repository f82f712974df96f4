#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/kit/controls/ButtonWithCost.h"

namespace orvane {

class Phase;

// The face of a phase at level 0: the unlock button at the phase's base price. The button
// spends; this face only turns the purchase into the unlock.
class LockedPhase : public Component {
    ORVANE_COMPONENT(LockedPhase, Component)
public:
    Ref<Phase> phase;
    Ref<ButtonWithCost> button_Unlock;

protected:
    // The price is set on the first frame, after the card's Init has chosen its phase.
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

private:
    ScopedConnection purchasedConnection_;
};

}  // namespace orvane
