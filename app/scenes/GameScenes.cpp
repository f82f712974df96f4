/*
 * Gives the World a builder function for each scene name.
 */
#include "scenes/GameScenes.h"

#include <memory>

#include "engine/World.h"
#include "game/screens/startup/StartupScreens.h"
#include "scenes/MainGameScene.h"

namespace orvane {

void RegisterGameScenes(World& world, const GameContext& context) {
    // Owned by the builder's closure, so the purchase count and the events carry over when the
    // screen is rebuilt.
    auto shared = std::make_shared<MainGameShared>();
    world.RegisterScene("MainGame",
                        [&context, shared](World& w) { BuildMainGameScene(w, context, *shared); });
    world.RegisterScene("Splash",
                        [root = context.assetRoot](World& w) { BuildSplashScene(w, root); });
}

}  // namespace orvane
