/*
 * Waits for the skeleton beside it to complete an animation, then destroys the object.
 */
#include "game/kit/anim/AnimPlayOnceAndDie.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/SkeletonView.h"

namespace orvane {

void AnimPlayOnceAndDie::OnStart() {
    auto* skeleton = object().GetComponent<SkeletonView>();
    if (skeleton == nullptr) {
        Log::Warning("AnimPlayOnceAndDie " + object().name() + ": no skeleton to wait for");
        return;
    }
    // Track and animation name are ignored, so the first completion on whichever track ends the
    // object.
    completed_ = skeleton->player().completed.Connect([this](size_t, const std::string&) {
        completed_.Reset();
        world().Destroy(&object());
    });
}

}  // namespace orvane
