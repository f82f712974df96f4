#pragma once

namespace orvane {

class SceneObject;
class World;
struct GameContext;

// The band at the top of the project screen, filling parent: the flag, country and project
// name, the coin total with its rate per second, the gem balance with the shop button
// ("shopButton", for the shop to connect), and the prestige level and completion badges.
// Returns the band, which carries the TopBar component.
SceneObject* BuildTopBar(World& world, SceneObject* parent, const GameContext& context);

}  // namespace orvane
