#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/motion/Tween.h"

namespace orvane {

class SceneObject;

// Runs the tweens and delayed calls of the object it sits on, with the World's frame time.
// Tweens belong to this component, so destroying the object drops them and their callbacks
// unrun. Tweens pause while the object is hidden. A returned Tween& stays valid until the
// tween finishes or is cancelled; keep its id() rather than the reference.
class Tweener : public Component {
    ORVANE_COMPONENT(Tweener, Component)
public:
    // The object's Tweener, added on first use.
    static Tweener& Of(SceneObject& object);

    // Layout tweens (anchored position, scale, rotation in degrees) and the alpha of the
    // object's graphic, from their value when the delay ends unless From is set.
    Tween& Move(Vector2 to, float seconds, Ease ease = Ease::Linear);
    Tween& MoveX(float to, float seconds, Ease ease = Ease::Linear);
    Tween& MoveY(float to, float seconds, Ease ease = Ease::Linear);
    Tween& Scale(Vector2 to, float seconds, Ease ease = Ease::Linear);
    Tween& Rotate(float degrees, float seconds, Ease ease = Ease::Linear);
    Tween& Fade(float alpha, float seconds, Ease ease = Ease::Linear);
    // A number from one value to another, handed to the setter every frame.
    Tween& Value(float from, float to, float seconds, std::function<void(float)> setter,
                 Ease ease = Ease::Linear);
    // Calls back once after this many seconds.
    Tween& DelayedCall(float seconds, std::function<void()> call);

    void Cancel(uint64_t id);
    // Cancels every tween and delayed call of the object; none of their callbacks run.
    void CancelAll();
    // Tweens not yet finished or cancelled.
    size_t runningCount() const;

    // Moves every tween on by this much time (one frame's worth); tweens added meanwhile wait
    // for the next step.
    void Advance(float seconds);

protected:
    void OnFrame() override;
    void OnDestroyed() override { tweens_.clear(); }

private:
    Tween& Add(TweenProperty property, float seconds, Ease ease);

    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace orvane
