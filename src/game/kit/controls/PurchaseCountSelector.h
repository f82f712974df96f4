#pragma once

#include <cstdint>
#include <vector>

#include "core/SharedVariables.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/kit/controls/PurchaseCountButton.h"

namespace orvane {

// The quantity row: exactly one of its buttons is highlighted, and its amount is kept in the
// shared count that every phase's level-up button reads. The first button is selected when
// the row first runs.
class PurchaseCountSelector : public Component {
    ORVANE_COMPONENT(PurchaseCountSelector, Component)
public:
    // The shared asset; it must outlive the selector.
    IntVariable* purchaseCount = nullptr;
    std::vector<Ref<PurchaseCountButton>> buttons;

    // Stores the amount and clears every highlight; the pressed button highlights itself
    // right after, so it alone stays highlighted.
    void Selected(int32_t multiplierAmount);

protected:
    void OnShow() override;
    void OnStart() override;
    void OnHide() override;

private:
    std::vector<ScopedConnection> selectedConnections_;
};

}  // namespace orvane
