/*
 * Creates tweens for one scene object and steps them every frame. The factory methods go through
 * Add, which stores the tween and hands back a reference for further chaining. OnFrame passes the
 * frame time to Advance, which moves the tweens on and then drops the finished ones. Cancelling
 * only marks a tween, so the list shrinks in Advance or when the component is destroyed.
 */
#include "engine/motion/Tweener.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

Tweener& Tweener::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<Tweener>()) {
        return *existing;
    }
    return *object.AddComponent<Tweener>();
}

Tween& Tweener::Add(TweenProperty property, float seconds, Ease ease) {
    // Each tween has its own heap allocation, so a reference handed out earlier, or a tween in the
    // middle of its callback, stays put when the vector grows. Ids count up from 1 and are not
    // reused.
    tweens_.push_back(std::make_unique<Tween>(object(), property, nextId_++));
    Tween& t = *tweens_.back();
    t.SetDuration(seconds).SetEase(ease);
    return t;
}

Tween& Tweener::Move(Vector2 to, float seconds, Ease ease) {
    return Add(TweenProperty::Position, seconds, ease).To(to);
}

Tween& Tweener::MoveX(float to, float seconds, Ease ease) {
    return Add(TweenProperty::PositionX, seconds, ease).To(to);
}

Tween& Tweener::MoveY(float to, float seconds, Ease ease) {
    return Add(TweenProperty::PositionY, seconds, ease).To(to);
}

Tween& Tweener::Scale(Vector2 to, float seconds, Ease ease) {
    return Add(TweenProperty::Scale, seconds, ease).To(to);
}

Tween& Tweener::Rotate(float degrees, float seconds, Ease ease) {
    return Add(TweenProperty::Rotation, seconds, ease).To(degrees);
}

Tween& Tweener::Fade(float alpha, float seconds, Ease ease) {
    return Add(TweenProperty::Alpha, seconds, ease).To(alpha);
}

Tween& Tweener::Value(float from, float to, float seconds, std::function<void(float)> setter,
                      Ease ease) {
    return Add(TweenProperty::Value, seconds, ease).From(from).To(to).OnUpdate(std::move(setter));
}

Tween& Tweener::DelayedCall(float seconds, std::function<void()> call) {
    // The wait is the delay of a zero-length tween: DelayedCall(2, f) waits 2 seconds, then
    // completes at once and runs f.
    return Add(TweenProperty::Call, 0, Ease::Linear).SetDelay(seconds).OnComplete(std::move(call));
}

void Tweener::Cancel(uint64_t id) {
    for (auto& t : tweens_) {
        if (t->id() == id) {
            t->Cancel();
        }
    }
}

void Tweener::CancelAll() {
    for (auto& t : tweens_) {
        t->Cancel();
    }
}

size_t Tweener::runningCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) {
        n += t->finished() ? 0 : 1;
    }
    return n;
}

void Tweener::Advance(float seconds) {
    // By index over the count at entry: callbacks may add tweens (they start next step) or
    // cancel them (marked, removed below), never invalidating this walk.
    const size_t count = tweens_.size();
    // The destroy check is repeated before each tween, because a callback may queue the object for
    // destruction and the remaining tweens must then not run.
    for (size_t i = 0; i < count && !object().destroyQueuedInHierarchy(); ++i) {
        tweens_[i]->Advance(seconds);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished(); });
}

void Tweener::OnFrame() {
    Advance(world().time().deltaTime);
}

}  // namespace orvane
