#pragma once

#include "game/kit/Popup.h"

namespace orvane {

// The card telling the player the game is offline; tapping it opens the login prompt (its
// overlay template). It stays until the player closes it.
class OfflinePopup : public Popup {
    ORVANE_COMPONENT(OfflinePopup, Popup)
public:
    using Popup::Popup;
};

}  // namespace orvane
