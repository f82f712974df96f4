/*
 * Grows an object from startScale to endScale on both axes and shrinks it back, with tween_ naming
 * the latest tween so that a new entry or exit replaces it.
 */
#include "game/kit/anim/SimpleEntryAnimScale.h"

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"

namespace orvane {

void SimpleEntryAnimScale::AnimateIn() {
    animated = true;
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    // Starting at the end scale leaves nothing to travel, so under reduced motion the panel has
    // its full size before the tween's first tick.
    const float from = Plain() ? endScale : startScale;
    object().layout().scale = {from, from};
    Ref<SimpleEntryAnimScale> self = MakeRef(this);
    tween_ = tweener.Scale({endScale, endScale}, TweenTime(), easing)
                 .SetDelay(TweenDelay())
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
    Tween& tween = tweener.Scale({startScale, startScale}, TweenTime(), easingOut);
    if (completion) {
        tween.OnComplete(std::move(completion));
    }
    tween_ = tween.id();
}

}  // namespace orvane
