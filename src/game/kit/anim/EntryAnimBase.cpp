#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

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
