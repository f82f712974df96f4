/*
 * Turns frame time into eased progress and writes the blended value onto one property of a scene
 * object, or hands it to a setter. The chained setters only store values; the target is first read
 * when the delay has run out and Advance calls Begin once. After that each Advance works out the
 * current pass, its direction and its progress, and Apply writes the result. Once finished_ is
 * set, by Cancel, a failed Begin or the last pass, Advance does nothing.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace orvane {

namespace {
// Frame times summed in float drift by a few ulps; a pass this close to its end is over, so
// a 0.5 s tween stepped at 1/60 s ends on frame 30, not 31.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

Tween::Tween(SceneObject& target, TweenProperty property, uint64_t id)
    : target_(target), property_(property), id_(id) {}

Tween& Tween::SetDuration(float seconds) {
    duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delayLeft_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int passes, LoopMode mode) {
    // A count of 0 is taken as one pass; a negative one is kept and means no end.
    passes_ = passes == 0 ? 1 : passes;
    mode_ = mode;
    return *this;
}

Tween& Tween::From(Vector2 value) {
    from_ = value;
    hasFrom_ = true;
    return *this;
}

Tween& Tween::To(Vector2 value) {
    to_ = value;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> setter) {
    setter_ = std::move(setter);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
    done_ = std::move(done);
    return *this;
}

void Tween::Advance(float seconds) {
    if (finished_) {
        return;
    }
    float left = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (delayLeft_ > 0) {
        if (left < delayLeft_ - kTimeSlack) {
            delayLeft_ -= left;
            return;
        }
        // Time beyond the delay goes into the first pass, so a long frame does not make the tween
        // late.
        left = std::max(0.0f, left - delayLeft_);
        delayLeft_ = 0;
    }
    if (!started_) {
        started_ = true;
        Begin();
        if (finished_) {
            return;
        }
    }
    bool done = false;
    float progress = 0;
    bool backward = false;
    if (duration_ <= 0) {
        // A zero-length tween plays all its passes at once (a delayed call is one).
        passesDone_ = passes_ < 0 ? 1 : passes_;
        // An endless zero-length tween does not complete: it writes its target value again on each
        // frame until it is cancelled.
        done = passes_ >= 0;
        backward = mode_ == LoopMode::PingPong && passesDone_ % 2 == 0;
        progress = 1;
    } else {
        elapsed_ += left;
        if (elapsed_ >= duration_ - kTimeSlack) {
            // One long frame can end several passes: 1.3 s into 0.5 s passes gives 2 ended and 0.3
            // s left over. The cap keeps the cast within int when the duration is tiny.
            const float whole = std::floor((elapsed_ + kTimeSlack) / duration_);
            const int endedNow = static_cast<int>(std::min(whole, 1e6f));
            if (passes_ >= 0 && passesDone_ + endedNow >= passes_) {
                passesDone_ = passes_;
                done = true;
            } else {
                passesDone_ += endedNow;
                elapsed_ = std::max(0.0f, elapsed_ - whole * duration_);
            }
        }
        if (done) {
            progress = 1;
            // Here passesDone_ includes the pass being shown, so an even count means it ran back.
            // In the branch below it counts only earlier passes, so there an odd count means
            // backward.
            backward = mode_ == LoopMode::PingPong && passesDone_ % 2 == 0;
        } else {
            progress = std::min(1.0f, elapsed_ / duration_);
            backward = mode_ == LoopMode::PingPong && passesDone_ % 2 == 1;
        }
    }
    Apply(Evaluate(ease_, backward ? 1 - progress : progress));
    if (done) {
        // Set before the callback, so that finished() is already true inside it.
        finished_ = true;
        if (done_) {
            // Moved out first: the callback may cancel or add tweens on this object.
            auto callback = std::move(done_);
            callback();
        }
    }
}

void Tween::Begin() {
    if (property_ == TweenProperty::Alpha && target_.GetComponent<Graphic>() == nullptr) {
        Log::Error("Alpha tween on '" + target_.name() + "', which has no graphic");
        finished_ = true;
        return;
    }
    if (!hasFrom_ && property_ != TweenProperty::Value) {
        // Read here and not at creation, so changes made to the target during the delay are
        // respected.
        from_ = Current();
    }
}

Vector2 Tween::Current() const {
    const RectLayout& layout = target_.layout();
    switch (property_) {
        case TweenProperty::Position:
            return layout.anchoredPosition;
        case TweenProperty::PositionX:
            return {layout.anchoredPosition.x, 0};
        case TweenProperty::PositionY:
            // Single-number properties travel in x, the y position too, to match To(float) and the
            // v.x that Apply reads.
            return {layout.anchoredPosition.y, 0};
        case TweenProperty::Scale:
            return layout.scale;
        case TweenProperty::Rotation:
            return {layout.rotation, 0};
        case TweenProperty::Alpha:
            return {target_.GetComponent<Graphic>()->color.a, 0};
        case TweenProperty::Value:
        case TweenProperty::Call:
            break;
    }
    return {};
}

void Tween::Apply(float e) {
    if (property_ == TweenProperty::Call) {
        return;
    }
    // Weighted so that e = 0 and e = 1 give the end values bit for bit.
    const Vector2 v{(1 - e) * from_.x + e * to_.x, (1 - e) * from_.y + e * to_.y};
    RectLayout& layout = target_.layout();
    switch (property_) {
        case TweenProperty::Position:
            layout.anchoredPosition = v;
            break;
        case TweenProperty::PositionX:
            layout.anchoredPosition.x = v.x;
            break;
        case TweenProperty::PositionY:
            layout.anchoredPosition.y = v.x;
            break;
        case TweenProperty::Scale:
            layout.scale = v;
            break;
        case TweenProperty::Rotation:
            layout.rotation = v.x;
            break;
        case TweenProperty::Alpha:
            // Looked up on each write, since the graphic that Begin found may have been removed
            // since.
            if (auto* g = target_.GetComponent<Graphic>()) {
                g->color.a = v.x;
            }
            break;
        case TweenProperty::Value:
        case TweenProperty::Call:
            break;
    }
    if (setter_) {
        setter_(v.x);
    }
}

}  // namespace orvane
