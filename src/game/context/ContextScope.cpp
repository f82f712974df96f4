/*
 * Resolves the context for an object by finding the nearest scope, null when none exists.
 */
#include "game/context/ContextScope.h"

#include "engine/SceneObject.h"

namespace orvane {

const GameContext* ContextScope::Find(const SceneObject& object) {
    const ContextScope* scope = object.FindComponentAbove<ContextScope>();
    return scope != nullptr ? &scope->context : nullptr;
}

}  // namespace orvane
