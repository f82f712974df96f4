#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

class Random;
class SkeletonView;

// Starts the skeleton's first-track animation at a random point, so identical characters
// side by side do not move in step.
class SpineGraphicStartTimeRandomiser : public Component {
    ORVANE_COMPONENT(SpineGraphicStartTimeRandomiser, Component)
public:
    Ref<SkeletonView> skeletonGraphic;

    // Seam: the platform's shared random source when not set.
    void SetRandom(Random* random) { random_ = random; }

protected:
    void OnShow() override { Randomise(); }
    void OnStart() override { Randomise(); }

private:
    void Randomise();
    Random* random_ = nullptr;
};

}  // namespace orvane
