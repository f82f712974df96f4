#pragma once

#include "engine/Math.h"

namespace orvane {

// A pointer as UI handlers see it; positions in canvas units.
struct PointerData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous event of this pointer
};

// A wheel or touchpad scroll as UI handlers see it: where, in canvas units, and how far, in
// notches (see WheelEvent).
struct WheelData {
    Vector2 position;
    Vector2 amount;
};

// Mixed into components that react to the pointer. Presses bubble from the topmost hit
// graphic up through its ancestors; the first handler that takes the press owns it until
// release, unless a drag handler takes it over (the owner then gets OnPressCancelled).
// Wheel scrolls bubble the same way from the topmost hit graphic under the pointer.
class PointerHandler {
public:
    virtual bool OnPress(const PointerData&) { return false; }
    virtual void OnRelease(const PointerData&) {}
    // Release over the same object without a drag taking over.
    virtual void OnClick(const PointerData&) {}
    virtual void OnPressCancelled() {}
    virtual bool OnDragStart(const PointerData&) { return false; }
    virtual void OnDragMove(const PointerData&) {}
    virtual void OnDragEnd(const PointerData&) {}
    // True when the scroll was taken; otherwise it goes on to the ancestors.
    virtual bool OnScroll(const WheelData&) { return false; }

protected:
    ~PointerHandler() = default;
};

}  // namespace orvane
