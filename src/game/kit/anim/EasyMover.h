#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace orvane {

class Random;

// Moves an object along one axis to a target at a steady speed after a random pause, and
// (looping) starts over from its first place: walkers and vehicles of the main window.
class EasyMover : public Component {
    ORVANE_COMPONENT(EasyMover, Component)
public:
    float xTo = 0;  // target coordinate along the axis of movement
    bool vertical = false;
    float speed = 1;  // units per second
    bool loop = true;
    Vector2 startPos{};  // anchored position, taken when it first runs
    float minDelay = 0;
    float maxDelay = 0;
    bool randomiseStartPos = false;

    // Seam: the platform's shared random source when not set.
    void SetRandom(Random* random) { random_ = random; }

protected:
    void OnStart() override;

private:
    void Move();
    float Along() const;
    void SetAlong(float value);
    Random& random() const;

    Random* random_ = nullptr;
};

}  // namespace orvane
