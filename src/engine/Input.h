#pragma once

#include <vector>

#include "engine/Math.h"

namespace orvane {

// Mouse and touch arrive as one kind of pointer (id 0 is the mouse or the first finger).
// Positions are screen pixels from the lower-left corner.
enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    Vector2 position;
};

// A mouse wheel or touchpad scroll at a position in screen pixels. The amount is in wheel
// notches, fractional where the device is precise (touchpads): y above zero scrolls towards
// the top of the content (the wheel turned away from the player), x above zero to the right.
struct WheelEvent {
    Vector2 position;
    Vector2 amount;
};

// Desktop conveniences; Back is the platform's back action (Escape on desktop).
enum class Key { Escape, Back, Space, Enter };

// The pointer and key state of the current frame. The back end queues events as they come;
// the World applies them at the start of each frame, so every component of one frame sees
// the same state.
class Input {
public:
    void QueuePointer(PointerEvent event) { pending_.push_back(event); }
    void QueueKey(Key key) { pendingKeys_.push_back(key); }
    void QueueWheel(WheelEvent event) { pendingWheel_.push_back(event); }

    // Events applied this frame, in arrival order.
    const std::vector<PointerEvent>& events() const { return events_; }
    const std::vector<WheelEvent>& wheelEvents() const { return wheel_; }
    // Pointer, wheel or key events arrived for this frame.
    bool anyThisFrame() const { return !events_.empty() || !wheel_.empty() || !keys_.empty(); }
    bool primaryPressed() const { return primaryPressed_; }
    bool primaryDownThisFrame() const { return primaryDown_; }
    bool primaryUpThisFrame() const { return primaryUp_; }
    Vector2 pointerPosition() const { return position_; }
    // Where the current (or last) primary press began.
    Vector2 pressPosition() const { return pressPosition_; }
    int touchesBeganThisFrame() const { return began_; }
    bool KeyPressed(Key key) const;
    // Takes every press of the key out of this frame: the handler that acted on it (the
    // UI's back routing) keeps anyone else from acting on the same press.
    void ConsumeKey(Key key);

    // Called by the World at the start of a frame.
    void BeginFrame();

private:
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> events_;
    std::vector<Key> pendingKeys_;
    std::vector<Key> keys_;
    std::vector<WheelEvent> pendingWheel_;
    std::vector<WheelEvent> wheel_;
    bool primaryPressed_ = false;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    int began_ = 0;
    Vector2 position_;
    Vector2 pressPosition_;
};

}  // namespace orvane
