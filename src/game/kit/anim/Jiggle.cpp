/*
 * Chains random tweens into an endless wobble: each Step starts a sideways move, a hop and a tilt,
 * and the end of the sideways move calls Step again. The size pulse is a separate tween that
 * repeats by itself, so Step cancels everything once reduced motion is on.
 */
#include "game/kit/anim/Jiggle.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"

namespace orvane {

Random& Jiggle::random() const {
    return random_ != nullptr ? *random_ : Random::Shared();
}

void Jiggle::OnStart() {
    startingPos = object().layout().anchoredPosition;
    if (speed <= 0 || world().display.reducedMotion.Value) {
        return;  // a wobble with no pace never moves; reduced motion keeps it still
    }
    Step();
    if (pulseIntensity != 0) {
        const float size = 1 + pulseIntensity;
        Tweener::Of(object())
            .Scale({size, size}, 3 / speed, Ease::CubicOut)
            .SetLoops(-1, LoopMode::PingPong);
    }
}

void Jiggle::Step() {
    Tweener& tweener = Tweener::Of(object());
    if (world().display.reducedMotion.Value) {
        // Turned on while it wobbles: settle at rest and stay there.
        tweener.CancelAll();
        object().layout().anchoredPosition = startingPos;
        object().layout().rotation = 0;
        if (pulseIntensity != 0) {
            object().layout().scale = {1, 1};  // the pulse grows from 1
        }
        return;
    }
    const float t = 1 / speed;
    // Flipped before use, so from the initial 1 the first move goes toward lower x: with place 40,
    // intensity 3 and a = 2 it ends at 34.
    alternate = -alternate;
    const auto a = static_cast<float>(random().Range(1, 3));
    const auto b = static_cast<float>(random().Range(1, 3));
    const auto c = static_cast<float>(random().Range(0, 11));
    const auto side = static_cast<float>(alternate);
    const Ref<Jiggle> self = MakeRef(this);
    tweener.MoveX(startingPos.x + intensity * a * side, t).OnComplete([self] {
        if (Jiggle* jiggle = self.Get()) {
            jiggle->Step();
        }
    });
    // Half the time up and half back, so the hop lands as the sideways move ends.
    tweener.MoveY(startingPos.y + intensity * b, t / 2).SetLoops(2, LoopMode::PingPong);
    tweener.Rotate(c * side * rotationIntensity, t);
}

}  // namespace orvane
