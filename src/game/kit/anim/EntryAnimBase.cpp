/*
 * Lets showing a panel start its entry and a finished entry start its exit, each behind its own
 * flags, while one world setting decides whether the variants' tweens get time and delay.
 */
#include "game/kit/anim/EntryAnimBase.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void AnimateInAllBelow(SceneObject& root) {
    for (EntryAnimBase* anim : root.ComponentsBelow<EntryAnimBase>(true)) {
        anim->AnimateIn();
    }
}

void EntryAnimBase::OnShow() {
    if (animateOnEnable && !(onlyAnimateOnce && animated)) {
        AnimateIn();
    }
}

bool EntryAnimBase::Plain() const {
    return object().world().display.reducedMotion.Value;
}

void EntryAnimBase::EntryCompleted() {
    if (animateOutImmediatelyAfter) {
        AnimateOut(nullptr);
    }
}

}  // namespace orvane
