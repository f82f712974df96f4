/*
 * Moves track 0 to a random time between zero and its animation's duration, once on show and again
 * on start, and does nothing while the skeleton or its animation is missing.
 */
#include "game/kit/anim/SpineGraphicStartTimeRandomiser.h"

#include "engine/motion/SkeletonView.h"
#include "engine/platform/Random.h"

namespace orvane {

void SpineGraphicStartTimeRandomiser::Randomise() {
    SkeletonView* skeleton = skeletonGraphic.Get();
    if (skeleton == nullptr) {
        return;
    }
    SkeletonPlayer& player = skeleton->player();
    const AnimationDefinition* animation = player.animationOn(0);
    if (animation == nullptr) {
        return;
    }
    Random& r = random_ != nullptr ? *random_ : Random::Shared();
    player.SetTrackTime(0, r.Range(0.0f, animation->duration));
}

}  // namespace orvane
