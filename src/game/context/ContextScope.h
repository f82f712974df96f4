#pragma once

#include "engine/Component.h"

namespace orvane {

struct GameContext;

// Hands the game context to the parts of a tree that are made by shared builders too small to
// take it (the kit's pressable button, say): a scene builder puts one on its root, and such a
// part finds the nearest one above it. Everything else still takes the context directly.
class ContextScope : public Component {
    ORVANE_COMPONENT(ContextScope, Component)
public:
    explicit ContextScope(const GameContext& context) : context(context) {}

    const GameContext& context;

    // The context of the nearest scope at or above object; null outside every scope.
    static const GameContext* Find(const SceneObject& object);
};

}  // namespace orvane
