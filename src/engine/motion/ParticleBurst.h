#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/platform/Random.h"

namespace orvane {

// How one burst throws its particles. Distances are canvas units in the object's local
// space, angles degrees counter-clockwise from the +x axis.
struct BurstSettings {
    int count = 12;
    Vector2 origin;
    float direction = 90;
    float spread = 360;  // width of the cone around the direction
    float speedMin = 200;
    float speedMax = 400;
    Vector2 gravity{0, -1200};
    float lifetimeMin = 0.5f;
    float lifetimeMax = 0.8f;
    bool fade = true;    // alpha falls to zero over each particle's life
    float endScale = 1;  // size factor at the end of life
    std::string sprite;  // empty draws a circle in the colour
    Vector2 size{24, 24};
    Color color;
};

// Bursts of particles from a point (gems flying out of a delivery, coins on a tap), drawn
// through the UI path as pooled child Images, one per live particle. The random source is
// the component's own, so a seeded burst is the same every time. Below full quality a burst
// throws the level's share of its particles (QualitySettings).
class ParticleBurst : public Component {
    ORVANE_COMPONENT(ParticleBurst, Component)
public:
    ParticleBurst();  // seeded from the shared random source
    explicit ParticleBurst(uint32_t seed) : random_(seed) {}

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        size_t burst = 0;  // index into the bursts still flying
    };

    // Throws a burst; earlier particles keep flying.
    void Play(const BurstSettings& settings);
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    size_t aliveCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The child drawing particle i, in the order of particles().
    SceneObject* particleObject(size_t i) const;

    // Moves every particle on by this much time and updates their pictures.
    void Advance(float seconds);

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Sync();

    Random random_;
    std::vector<BurstSettings> bursts_;
    std::vector<Particle> particles_;
    std::vector<Ref<SceneObject>> pool_;
};

}  // namespace orvane
