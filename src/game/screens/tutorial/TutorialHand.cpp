/*
 * Moves a tutorial's pointing hand and places a follower over its target. The hand takes its
 * resting position in OnCreate, so it must be laid out before that; a trigger shows it and an exit
 * returns it there. The follower works on its own, placing itself again each frame.
 */
#include "game/screens/tutorial/TutorialHand.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Parts.h"

namespace orvane {

void TutorialHand::OnCreate() {
    startPos = layout().anchoredPosition;
    shown = false;
    SetShown(anim, false);
}

void TutorialHand::OnTriggered() {
    if (activeNow || (showOnce && shown)) {
        return;
    }
    activeNow = true;
    SetShown(anim, true);
    // Reduced motion: the hand points without bouncing.
    if (bounce && !world().display.reducedMotion.Value) {
        bounceTween_ = Tweener::Of(object())
                           .MoveY(startPos.y - kBounceDistance, kBounceSeconds, Ease::QuintIn)
                           .SetLoops(-1, LoopMode::PingPong)
                           .id();
    }
}

void TutorialHand::OnExit() {
    if (!activeNow) {
        return;
    }
    // The bounce can stop anywhere between startPos.y and 150 below it, so it is cancelled first
    // and the resting position put back after.
    Tweener::Of(object()).CancelAll();
    bounceTween_ = 0;
    layout().anchoredPosition = startPos;
    shown = true;
    activeNow = false;
    SetShown(anim, false);
}

void FollowTarget::OnFrame() {
    SceneObject* t = target.Get();
    const bool visible = t != nullptr && t->activeInHierarchy();
    SetShown(content, visible);
    if (!visible || object().parent() == nullptr) {
        return;
    }
    const Rect bounds = t->layout().WorldBounds();
    const Vector2 centre = bounds.center();
    const Vector2 local = object().parent()->layout().ToLocal(centre);
    // Placed by its centre in the parent's rectangle, whatever the anchors were.
    const Rect parentRect = object().parent()->layout().rect();
    RectLayout& l = layout();
    l.anchorMin = l.anchorMax = {0, 0};
    // The offset counts from the parent's corner: a local x of 50 in a rectangle starting at -200
    // gives 250.
    l.anchoredPosition = {local.x - parentRect.x, local.y - parentRect.y};
}

}  // namespace orvane
