#pragma once

#include "ui/GameEvent.h"
#include "ui/SharedVariables.h"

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
    IntVariable purchaseCount{{1}};
};

// Builds the project screen: inside the safe-area frame the top bar, the main window, the
// quantity row, the phase list and the bottom bar; the heartbeat that moves time forward, the
// login, the player id label, the project-name banner and the first-start music question.
void BuildMainGameScene(World& world, const GameContext& context, MainGameShared& shared);

}  // namespace orvane
