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

// Desktop conveniences; Back is the platform's back action (Escape on desktop).
enum class Key { Escape, Back, Space, Enter };

// The pointer and key state of the current frame. The back end queues events as they come;
// the World applies them at the start of each frame, so every component of one frame sees
// the same state.
class Input {
public:
    void QueuePointer(PointerEvent event) { pending_.push_back(event); }
    void QueueKey(Key key) { pendingKeys_.push_back(key); }

    // Events applied this frame, in arrival order.
    const std::vector<PointerEvent>& events() const { return events_; }
    bool primaryPressed() const { return primaryPressed_; }
    bool primaryDownThisFrame() const { return primaryDown_; }
    bool primaryUpThisFrame() const { return primaryUp_; }
    Vector2 pointerPosition() const { return position_; }
    // Where the current (or last) primary press began.
    Vector2 pressPosition() const { return pressPosition_; }
    int touchesBeganThisFrame() const { return began_; }
    bool KeyPressed(Key key) const;

    // Called by the World at the start of a frame.
    void BeginFrame();

private:
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> events_;
    std::vector<Key> pendingKeys_;
    std::vector<Key> keys_;
    bool primaryPressed_ = false;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    int began_ = 0;
    Vector2 position_;
    Vector2 pressPosition_;
};

}  // namespace orvane
