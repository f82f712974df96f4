#include "game/kit/anim/EntryAnimBase.h"

#include "engine/SceneObject.h"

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

void EntryAnimBase::EntryCompleted() {
    if (animateOutImmediatelyAfter) {
        AnimateOut(nullptr);
    }
}

}  // namespace orvane
