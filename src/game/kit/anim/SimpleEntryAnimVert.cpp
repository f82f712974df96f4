/*
 * Slides the object's anchored y between its resting place and a point offset units away. Both
 * directions keep their tween in the same id, so starting one first cancels the other. The resting
 * position is read once at creation, and every later slide is measured from it rather than from
 * the current position.
 */
#include "game/kit/anim/SimpleEntryAnimVert.h"

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"

namespace orvane {

void SimpleEntryAnimVert::OnCreate() {
    restingPos = object().layout().anchoredPosition;
}

void SimpleEntryAnimVert::AnimateIn() {
    animated = true;
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    object().layout().anchoredPosition =
        Plain() ? restingPos
                : Vector2{restingPos.x, restingPos.y + (fromBottom ? -offset : offset)};
    Ref<SimpleEntryAnimVert> self = MakeRef(this);
    tween_ = tweener.MoveY(restingPos.y, TweenTime(), easing)
                 .SetDelay(TweenDelay())
                 .OnComplete([self] {
                     if (auto* anim = self.Get()) {
                         anim->EntryCompleted();
                     }
                 })
                 .id();
}

void SimpleEntryAnimVert::AnimateOut(std::function<void()> completion) {
    Tweener& tweener = Tweener::Of(object());
    tweener.Cancel(tween_);
    // Back the way it came, unless told to carry on through.
    const bool downward = fromBottom != animateOutOppositeDirection;
    // With offset 200, fromBottom true and animateOutOppositeDirection false, a resting y of 50
    // gives -150; flipping either flag gives 250.
    const float to = restingPos.y + (downward ? -offset : offset);
    Tween& tween = tweener.MoveY(to, TweenTime(), easingOut);
    if (completion) {
        tween.OnComplete(std::move(completion));
    }
    tween_ = tween.id();
}

}  // namespace orvane
