#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

// Which parts of the main window's illustration show at which stage of the project: from a
// phase on, until a later phase, and before or after the project is completed.
struct EnableAtPhase {
    // 0: not tied to a phase.
    int32_t enableAtPhase = 0;
    int32_t disableAtPhase = 0;
    bool enableOnCompletion = false;
    bool disableOnCompletion = false;
    std::vector<Ref<SceneObject>> objects;

    // Whether the objects show when phase `currentPhase` is the highest unlocked one.
    bool ShownAt(int32_t currentPhase, bool completed) const {
        const bool byPhase = enableAtPhase > 0 && currentPhase >= enableAtPhase &&
                             (disableAtPhase <= 0 || currentPhase < disableAtPhase);
        if (!completed) {
            return byPhase;
        }
        return !disableOnCompletion && (enableOnCompletion || byPhase);
    }
};

}  // namespace orvane
