#pragma once

#include "game/context/GameContext.h"

namespace orvane {

class World;

// Registers the scenes "Splash" (the start-up pictures, then the project screen) and
// "MainGame" (the project screen). The context must outlive the World.
void RegisterGameScenes(World& world, const GameContext& context);

}  // namespace orvane
