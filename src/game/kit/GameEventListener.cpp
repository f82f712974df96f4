#include "game/kit/GameEventListener.h"

namespace orvane {

void GameEventListener::OnShow() {
    if (gameEvent != nullptr) {
        gameEvent->RegisterListener(this);
    }
}

void GameEventListener::OnHide() {
    if (gameEvent != nullptr) {
        gameEvent->UnregisterListener(this);
    }
}

void GameEventListener::OnEventRaised() {
    // A response may hide or destroy this listener; the copy keeps the walk valid.
    const auto actions = response;
    for (const auto& action : actions) {
        if (action) {
            action();
        }
    }
}

}  // namespace orvane
