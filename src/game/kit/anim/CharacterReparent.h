#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

// Where an in-game character moves to once the project reaches a phase or is completed.
struct CharacterReparent {
    Ref<SceneObject> newParent;
    int32_t reparentOnPhase = 0;  // 0: never on a phase
    bool reparentOnCompleted = false;
    // All zero keeps the character's scale.
    Vector2 newScaleOnReparent{0, 0};
};

}  // namespace orvane
