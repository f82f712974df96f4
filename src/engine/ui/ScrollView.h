#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace orvane {

class SceneObject;

// A scroll view: its own rectangle is the viewport (add a ClipRect to clip), the content is a
// child anchored at the top whose anchored y is the scroll offset (0 at the top, growing as
// the player scrolls down). Drags move it directly; a release keeps the speed and slows down
// (inertia); the offset is kept within the content. With `horizontal` it also scrolls
// sideways: the content is anchored at the left and its anchored x runs from 0 (left edge
// showing) down to -MaxOffsetX() (right edge showing); a view may scroll both ways (a map).
// The mouse wheel and touchpad scroll it too: each notch pushes the content by wheelStep,
// gliding there with inertia (at once without), so a precise touchpad's many small amounts
// run together smoothly.
class ScrollView : public Component, public PointerHandler {
    ORVANE_COMPONENT(ScrollView, Component)
public:
    Ref<SceneObject> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float speedKeptPerSecond = 0.1f;  // share of the fling speed left after one second
    float wheelStep = 160;            // canvas units one wheel notch scrolls
    // Raised when the player starts dragging (e.g. to cancel a scripted scroll).
    Signal<> onDragStarted;

    void StopMovement() {
        velocity_ = 0;
        velocityX_ = 0;
    }
    float velocity() const { return velocity_; }
    float velocityX() const { return velocityX_; }
    bool dragging() const { return dragging_; }
    // Content anchored position and its allowed range.
    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 position);
    float MaxOffset() const;
    float MaxOffsetX() const;
    // 1 at the top, 0 at the bottom.
    float scrollFraction() const;
    void SetScrollFraction(float value);

    PointerHandler* pointerHandler() override { return this; }
    bool OnDragStart(const PointerData& data) override;
    void OnDragMove(const PointerData& data) override;
    void OnDragEnd(const PointerData& data) override;
    bool OnScroll(const WheelData& data) override;

protected:
    void OnFrame() override;
    void OnHide() override;

private:
    float velocity_ = 0;   // canvas units per second, along y
    float velocityX_ = 0;  // along x, when horizontal
    bool dragging_ = false;
};

}  // namespace orvane
