/*
 * Moves a content object inside a viewport by changing its anchored position. Drags, wheel turns
 * and the inertia step all go through SetContentPosition, which holds the offset in range. Drags
 * and wheel turns also feed the velocities, and OnFrame spends them once no drag is running.
 * Without content the offsets read as zero and writes do nothing.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

Vector2 ScrollView::contentPosition() const {
    const SceneObject* c = content.Get();
    return c != nullptr ? c->layout().anchoredPosition : Vector2{};
}

float ScrollView::MaxOffset() const {
    SceneObject* c = content.Get();
    if (c == nullptr) {
        return 0;
    }
    return std::max(0.0f, c->layout().rect().height - layout().rect().height);
}

float ScrollView::MaxOffsetX() const {
    SceneObject* c = content.Get();
    if (c == nullptr) {
        return 0;
    }
    return std::max(0.0f, c->layout().rect().width - layout().rect().width);
}

void ScrollView::SetContentPosition(Vector2 position) {
    if (SceneObject* c = content.Get()) {
        position.y = std::clamp(position.y, 0.0f, MaxOffset());
        if (horizontal) {
            position.x = std::clamp(position.x, -MaxOffsetX(), 0.0f);
        }
        c->layout().anchoredPosition = position;
    }
}

float ScrollView::scrollFraction() const {
    const float max = MaxOffset();
    // Content that fits has no range to divide by and counts as being at the top. With a range of
    // 400, an offset of 100 gives 0.75.
    return max <= 0 ? 1 : 1 - contentPosition().y / max;
}

void ScrollView::SetScrollFraction(float value) {
    Vector2 p = contentPosition();
    p.y = (1 - std::clamp(value, 0.0f, 1.0f)) * MaxOffset();
    SetContentPosition(p);
}

bool ScrollView::OnDragStart(const PointerData&) {
    if (!(vertical || horizontal) || !content || !shown()) {
        return false;
    }
    dragging_ = true;
    StopMovement();
    onDragStarted.Emit();
    return true;
}

void ScrollView::OnDragMove(const PointerData& data) {
    if (!dragging_) {
        return;
    }
    const Vector2 before = contentPosition();
    SetContentPosition({horizontal ? before.x + data.delta.x : before.x,
                        vertical ? before.y + data.delta.y : before.y});
    const float dt = world().time().deltaTime;
    if (dt > 0) {
        // Smoothed so one jittery event does not decide the fling.
        const float keep = std::min(1.0f, dt * 10);
        // Read back after clamping, so pulling against an edge measures no speed. At a dt of 0.02
        // a fifth of the new speed is blended in; from 0.1 up it replaces the old one.
        const Vector2 after = contentPosition();
        velocity_ += ((after.y - before.y) / dt - velocity_) * keep;
        velocityX_ += ((after.x - before.x) / dt - velocityX_) * keep;
    }
}

void ScrollView::OnDragEnd(const PointerData&) {
    dragging_ = false;
    if (!inertia) {
        StopMovement();
    }
}

bool ScrollView::OnScroll(const WheelData& data) {
    if (!vertical || !content || !shown()) {
        return false;
    }
    // Claims the scroll though nothing moves, so it does not pass on to an ancestor.
    if (dragging_ || data.amount.y == 0) {
        return true;
    }
    // Turning the wheel away from the player moves towards the top: the offset shrinks.
    const float distance = -data.amount.y * wheelStep;
    const float kept = std::clamp(speedKeptPerSecond, 1e-6f, 0.999f);
    if (!inertia) {
        const Vector2 p = contentPosition();
        SetContentPosition({p.x, p.y + distance});
        return true;
    }
    // A speed that decays by `kept` each second covers speed / -ln(kept) before it stops.
    velocity_ += distance * -std::log(kept);
    return true;
}

void ScrollView::OnFrame() {
    if (dragging_ || (velocity_ == 0 && velocityX_ == 0)) {
        return;
    }
    const float dt = world().time().deltaTime;
    const Vector2 p = contentPosition();
    SetContentPosition({p.x + velocityX_ * dt, p.y + velocity_ * dt});
    const float slow = std::pow(speedKeptPerSecond, dt);
    velocity_ *= slow;
    velocityX_ *= slow;
    // Each axis stops on its own, at its edge or once it barely moves.
    const Vector2 now = contentPosition();
    // The clamp lands the offset exactly on an edge, so these comparisons catch it; missing
    // content reads as 0 and stops too.
    if (std::fabs(velocity_) < 1 || now.y <= 0 || now.y >= MaxOffset()) {
        velocity_ = 0;
    }
    if (std::fabs(velocityX_) < 1 || now.x >= 0 || now.x <= -MaxOffsetX()) {
        velocityX_ = 0;
    }
}

void ScrollView::OnHide() {
    dragging_ = false;
    StopMovement();
}

}  // namespace orvane
