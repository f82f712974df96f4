#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/motion/Easing.h"

namespace orvane {

class SceneObject;

enum class TweenProperty { Position, PositionX, PositionY, Scale, Rotation, Alpha, Value, Call };
// Restart runs every pass from start to target; PingPong runs every second pass back.
enum class LoopMode { Restart, PingPong };

// One tween: a 0-to-1 progress over its duration, eased, mapped onto one property of the
// object that owns it (through its Tweener), so it can never outlive that object. Set it up
// right after creating it; the chaining setters return the tween itself.
class Tween {
public:
    // Made by a Tweener, which owns it.
    Tween(SceneObject& target, TweenProperty property, uint64_t id);

    // Set-up. A tween without From starts from the property's value when its delay ends.
    Tween& SetDuration(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // passes < 0 loops forever; a ping-pong pass there and back counts as two.
    Tween& SetLoops(int passes, LoopMode mode = LoopMode::Restart);
    Tween& From(Vector2 value);
    Tween& From(float value) { return From(Vector2{value, 0}); }
    Tween& To(Vector2 value);
    Tween& To(float value) { return To(Vector2{value, 0}); }
    Tween& OnUpdate(std::function<void(float)> setter);
    // Runs once, after the last pass has set the target value. Not run when cancelled.
    Tween& OnComplete(std::function<void()> done);

    uint64_t id() const { return id_; }
    TweenProperty property() const { return property_; }
    bool finished() const { return finished_; }
    // Stops where it is, without the completion callback.
    void Cancel() { finished_ = true; }
    // Completed passes so far.
    int passesDone() const { return passesDone_; }

    // Moves the tween on by this much time; the Tweener calls it once per frame.
    void Advance(float seconds);

private:
    void Begin();
    void Apply(float easedProgress);
    Vector2 Current() const;

    SceneObject& target_;
    TweenProperty property_;
    uint64_t id_;
    float duration_ = 0;
    Ease ease_ = Ease::Linear;
    float delayLeft_ = 0;
    int passes_ = 1;
    LoopMode mode_ = LoopMode::Restart;
    Vector2 from_;
    Vector2 to_;
    bool hasFrom_ = false;
    bool started_ = false;
    bool finished_ = false;
    float elapsed_ = 0;  // within the current pass
    int passesDone_ = 0;
    std::function<void(float)> setter_;
    std::function<void()> done_;
};

}  // namespace orvane
