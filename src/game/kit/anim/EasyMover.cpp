/*
 * Moves its object along one axis to xTo, after a random delay and in a time worked out from
 * distance and speed. When looping, each arrival puts it back at startPos and calls Move again.
 */
#include "game/kit/anim/EasyMover.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"

namespace orvane {

Random& EasyMover::random() const {
    return random_ != nullptr ? *random_ : Random::Shared();
}

float EasyMover::Along() const {
    const Vector2 position = object().layout().anchoredPosition;
    return vertical ? position.y : position.x;
}

void EasyMover::SetAlong(float value) {
    Vector2& position = object().layout().anchoredPosition;
    (vertical ? position.y : position.x) = value;
}

void EasyMover::OnStart() {
    startPos = object().layout().anchoredPosition;
    if (randomiseStartPos) {
        const float start = vertical ? startPos.y : startPos.x;
        // Only the first trip starts at random; startPos keeps the original place for later loops.
        SetAlong(random().Range(std::min(start, xTo), std::max(start, xTo)));
    }
    Move();
}

void EasyMover::Move() {
    if (speed <= 0) {
        return;  // it would never arrive
    }
    // Sorting the bounds lets minDelay and maxDelay be given in either order.
    const float delay = random().Range(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
    // From 100 to 400 at speed 150 takes 2 seconds; fabs allows either direction.
    const float seconds = std::fabs(xTo - Along()) / speed;
    Tweener& tweener = Tweener::Of(object());
    Tween& tween = vertical ? tweener.MoveY(xTo, seconds) : tweener.MoveX(xTo, seconds);
    const Ref<EasyMover> self = MakeRef(this);
    tween.SetDelay(delay).OnComplete([self] {
        EasyMover* mover = self.Get();
        if (mover == nullptr || !mover->loop) {
            return;
        }
        mover->object().layout().anchoredPosition = mover->startPos;
        mover->Move();
    });
}

}  // namespace orvane
