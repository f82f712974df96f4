#pragma once

#include "core/GameEvent.h"
#include "core/SharedVariables.h"
#include "game/screens/tutorial/TutorialEvents.h"

namespace orvane {

class World;
struct GameContext;

// The project screen's scene-wide events and shared values. They outlive every load of the
// scene, so a component that unregisters while the scene is torn down never meets a gone
// event, and the chosen purchase quantity stays as the player left it.
struct MainGameShared {
    GameEvent showProjectNameEvent{"showProjectNameEvent"};
    GameEvent phaseUnlockedTrigger{"phaseUnlockedTrigger"};
    GameEvent helperHiredTrigger{"helperHiredTrigger"};
    GameEvent onCompletedEvent{"onCompletedEvent"};
    IntVariable purchaseCount{{1}};
    // The tutorial steps' events, which the pointing hands listen to.
    TutorialEvents tutorialEvents;
};

// Builds the project screen: inside the safe-area frame the top bar, the main window (with
// its tap handler and the running-boost badge), the quantity row, the phase list, the bottom
// bar with the feature buttons and the player id, and the popup stack; over it the floating
// amounts, the feature overlays' layer ("Overlays": bonuses, abilities, boosts, one at a
// time), the project-name banner, the video player, the touch ripples; the heartbeat with its
// welcome-back screen and standing cards, the login and the first-start music question.
void BuildMainGameScene(World& world, const GameContext& context, MainGameShared& shared);

}  // namespace orvane
