#include "game/kit/anim/SimpleEntryAnimScale.h"

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"

namespace orvane {

void SimpleEntryAnimScale::AnimateIn() {
    animated = true;
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    object().layout().scale = {startScale, startScale};
    Ref<SimpleEntryAnimScale> self = MakeRef(this);
    tween_ = tweener.Scale({endScale, endScale}, time, easing)
                 .SetDelay(startDelay)
                 .OnComplete([self] {
                     if (auto* anim = self.Get()) {
                         anim->EntryCompleted();
                     }
                 })
                 .id();
}

void SimpleEntryAnimScale::AnimateOut(std::function<void()> completion) {
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    Tween& tween = tweener.Scale({startScale, startScale}, time, easingOut);
    if (completion) {
        tween.OnComplete(std::move(completion));
    }
    tween_ = tween.id();
}

}  // namespace orvane
