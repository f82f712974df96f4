/*
 * Turns queued input into one frame's state: BeginFrame swaps the pending queues in, then replays
 * the pointer events in order to derive press flags and positions.
 */
#include "engine/Input.h"

#include <algorithm>

namespace orvane {

bool Input::KeyPressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::ConsumeKey(Key key) {
    std::erase(keys_, key);
}

void Input::BeginFrame() {
    events_.swap(pending_);
    pending_.clear();
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    wheel_.swap(pendingWheel_);
    pendingWheel_.clear();
    primaryDown_ = false;
    primaryUp_ = false;
    began_ = 0;
    for (const auto& e : events_) {
        if (e.phase == PointerPhase::Down) {
            ++began_;
        }
        // Other pointers count as touches begun but leave the primary state alone. A primary press
        // and release in one frame set both primaryDown_ and primaryUp_.
        if (e.id != 0) {
            continue;
        }
        position_ = e.position;
        if (e.phase == PointerPhase::Down) {
            primaryPressed_ = true;
            primaryDown_ = true;
            pressPosition_ = e.position;
        } else if (e.phase == PointerPhase::Up) {
            primaryPressed_ = false;
            primaryUp_ = true;
        }
    }
}

}  // namespace orvane
