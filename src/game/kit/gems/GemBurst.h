#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/motion/ParticleBurst.h"

namespace orvane {

struct GameContext;

// A one-shot fountain of gems where gems were won: one particle per gem, up to 50, with the
// gem sound; the object removes itself once the last gem has fallen.
class GemBurst : public Component {
    ORVANE_COMPONENT(GemBurst, Component)
public:
    static constexpr int32_t kMostParticles = 50;

    explicit GemBurst(const GameContext& context) : context_(context) {}

    // Found among the children on the burst.
    Ref<ParticleBurst> particles;

    // y is the local height of the burst in the object's space.
    void DoBurst(int32_t amount, float y);

protected:
    void OnFrame() override;

private:
    const GameContext& context_;
    bool burst_ = false;
};

}  // namespace orvane
