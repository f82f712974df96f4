#include "core/GameEvent.h"

#include <algorithm>

namespace orvane {

void GameEvent::Raise() {
    // Walk a snapshot, so a listener that unregisters itself or another one during the
    // raise neither shifts the walk (calling someone twice) nor is called once removed.
    const std::vector<GameEventReceiver*> snapshot = listeners_;
    for (size_t i = snapshot.size(); i-- > 0;) {
        if (std::find(listeners_.begin(), listeners_.end(), snapshot[i]) != listeners_.end()) {
            snapshot[i]->OnEventRaised();
        }
    }
}

void GameEvent::RegisterListener(GameEventReceiver* listener) {
    listeners_.push_back(listener);
}

void GameEvent::UnregisterListener(GameEventReceiver* listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) {
        listeners_.erase(it);
    }
}

}  // namespace orvane
