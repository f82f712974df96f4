#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

class SceneObject;
class World;
struct GameContext;

// The authored looks of the timed boosts.

// The boosts overlay over a dimmed screen: the running boosts with their time left, the
// owned boost items ready to activate, or a message when there are neither; closed with
// its close button or Escape. The balance must outlive every overlay made from it.
ObjectTemplate BoostsOverlayTemplate(const GameContext& context);

// The badge showing the total boost factor and the time left while a boost runs, placed in
// the bottom-right corner of parent (the main window). Returns the holder, which carries
// the CurrentBoostDisplay component.
SceneObject* BuildCurrentBoostDisplay(World& world, SceneObject* parent,
                                      const GameContext& context);

}  // namespace orvane
