/*
 * Slides an object between its resting x and a place offset units to one side. Both directions
 * share tween_, so starting one first cancels the other, and the resting place is read once on
 * creation, before a slide can shift it.
 */
#include "game/kit/anim/SimpleEntryAnimHoriz.h"

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"

namespace orvane {

void SimpleEntryAnimHoriz::OnCreate() {
    restingPos = object().layout().anchoredPosition;
}

void SimpleEntryAnimHoriz::AnimateIn() {
    animated = true;
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    object().layout().anchoredPosition =
        Plain() ? restingPos : Vector2{restingPos.x + (fromLeft ? -offset : offset), restingPos.y};
    Ref<SimpleEntryAnimHoriz> self = MakeRef(this);
    tween_ = tweener.MoveX(restingPos.x, TweenTime(), easing)
                 .SetDelay(TweenDelay())
                 .OnComplete([self] {
                     if (auto* anim = self.Get()) {
                         anim->EntryCompleted();
                     }
                 })
                 .id();
}

void SimpleEntryAnimHoriz::AnimateOut(std::function<void()> completion) {
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    // Back the way it came, unless told to carry on through.
    const bool towardLeft = fromLeft != animateOutOppositeDirection;
    // At resting x 40 with offset 500 and fromLeft set, the exit ends at -460, or at 540 with
    // animateOutOppositeDirection.
    const float to = restingPos.x + (towardLeft ? -offset : offset);
    Tween& tween = tweener.MoveX(to, TweenTime(), easingOut);
    if (completion) {
        tween.OnComplete(std::move(completion));
    }
    tween_ = tween.id();
}

}  // namespace orvane
