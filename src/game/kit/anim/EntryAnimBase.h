#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/motion/Easing.h"

namespace orvane {

// Base of the panel entry animations: a panel slides or grows in when shown and can be sent
// out again with a callback that runs once it has left (to hide or destroy it).
class EntryAnimBase : public Component {
    ORVANE_COMPONENT(EntryAnimBase, Component)
public:
    float time = 0.8f;  // seconds
    float startDelay = 0;
    Ease easing = Ease::ElasticOut;
    Ease easingOut = Ease::ElasticOut;
    bool animateOnEnable = false;
    bool animateOutImmediatelyAfter = false;
    bool animateOutOppositeDirection = false;
    bool animated = false;  // set once it has animated in
    bool onlyAnimateOnce = false;

    // Runs the entry; sets animated. Callers may run it on any entry animation below an
    // object (phase cards do).
    virtual void AnimateIn() = 0;
    // Runs the exit; completion runs when it has finished (may be empty).
    virtual void AnimateOut(std::function<void()> completion) = 0;

protected:
    void OnShow() override;
    // The variants call this when their entry tween completes.
    void EntryCompleted();
    // Under the world's reduced motion an entry or exit is a plain placement at its end: no
    // travel, no overshoot, no delay. These are what the variants' tweens take.
    bool Plain() const;
    float TweenTime() const { return Plain() ? 0 : time; }
    float TweenDelay() const { return Plain() ? 0 : startDelay; }
};

// Runs the entry of every entry animation on root and below it, hidden ones included.
void AnimateInAllBelow(SceneObject& root);

}  // namespace orvane
