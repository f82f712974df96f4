#pragma once

#include <cstdint>

namespace orvane {

class AssetBundles;
struct GameContext;
class SceneObject;
class World;

// The illustrated main window, filling parent: a rounded white frame around the clipped
// illustration area, where the project's background bundle is placed and grows with the
// phases and hired helpers. Returns the frame, which carries the BackgroundSetter and then
// the ProjectGameWindow that reads the loaded background.
SceneObject* BuildMainWindow(World& world, SceneObject* parent, const GameContext& context,
                             AssetBundles& bundles, int32_t projectNumber);

}  // namespace orvane
