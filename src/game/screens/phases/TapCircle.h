#pragma once

#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/motion/SkeletonView.h"
#include "engine/ui/Graphic.h"

namespace orvane {

struct GameContext;
class Phase;

// The circle on a phase card: a press starts a cycle of a phase without a helper, the fill
// shows how far the running cycle is, and a burst in the phase's colour marks each cycle's
// end (for helper phases too, whose cycles run on their own). Presses reach it through the
// Button on its object.
class TapCircle : public Component {
    ORVANE_COMPONENT(TapCircle, Component)
public:
    explicit TapCircle(const GameContext& context) : context_(context) {}

    Ref<Phase> phase;
    // Filled to the share of the cycle done.
    Ref<Image> image;
    // The burst; hidden until the first cycle ends.
    Ref<SkeletonView> skeletonGraphic;
    // Skins of the burst, by phase number in a cycle.
    std::vector<std::string> colours{"Blue", "Green", "Red", "Yellow"};
    float prevFractionRemaining = 0;
    bool prevInProgress = false;
    bool colourHasBeenSet = false;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    void Pressed();
    void PlayBurst();

    ScopedConnection pressConnection_;

    const GameContext& context_;
};

}  // namespace orvane
