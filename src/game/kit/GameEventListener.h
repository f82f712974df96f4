#pragma once

#include <functional>
#include <vector>

#include "core/GameEvent.h"
#include "engine/Component.h"

namespace orvane {

// Runs its configured actions whenever its event is raised, but only while shown: it
// registers with the event when shown and unregisters when hidden, so a hidden screen
// does not react.
class GameEventListener : public Component, public GameEventReceiver {
    ORVANE_COMPONENT(GameEventListener, Component)

public:
    GameEvent* gameEvent = nullptr;
    // Calls on objects of the scene, with their arguments bound.
    std::vector<std::function<void()>> response;

    void OnEventRaised() override;

protected:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace orvane
