#pragma once

#include <utility>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

class Popup;

// Keeps the stack of notification cards in order of arrival: the oldest at the top slot,
// each newer one a slot lower; cards slide into their slots and close gaps when one goes.
class PopupContainer : public Component {
    ORVANE_COMPONENT(PopupContainer, Component)
public:
    // Distance between two slots, and where a new card starts its slide from.
    static constexpr float kSlotSpacing = 140;
    static constexpr float kEntryY = -500;

    // The cards added and not yet destroyed, in order of arrival.
    std::vector<Ref<Popup>> popups;

    // Called by whoever creates a card, right after creating it under the container.
    void OnPopupAdded(Popup* popup);
    void OnPopupRemoved(Popup* popup);
    void UpdateDesiredPositions();

private:
    std::vector<std::pair<const Popup*, ScopedConnection>> removedConnections_;
};

}  // namespace orvane
