#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orvane {

class Random;

// A restless wobble around the resting place (the main window's characters): side to side,
// a hop and a tilt, repeated forever; optionally a slow pulse of the size.
class Jiggle : public Component {
    ORVANE_COMPONENT(Jiggle, Component)
public:
    float speed = 3;  // wobble steps per second
    float intensity = 1;
    float rotationIntensity = 1;
    float pulseIntensity = 0;
    Vector2 startingPos{};  // anchored position, taken when it first runs
    int32_t alternate = 1;

    // Seam: the platform's shared random source when not set.
    void SetRandom(Random* random) { random_ = random; }

protected:
    void OnStart() override;

private:
    void Step();
    Random& random() const;

    Random* random_ = nullptr;
};

}  // namespace orvane
