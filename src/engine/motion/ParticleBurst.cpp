/*
 * Throws bursts of particles, moves them frame by frame and mirrors them onto pooled child
 * objects. Play appends particles that refer by index to their settings in bursts_, Advance
 * integrates and retires them, and both end in Sync, which makes the children match. Because of
 * those indices, bursts_ may be emptied only when no particle is left.
 */
#include "engine/motion/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Graphic.h"

namespace orvane {

namespace {
constexpr float kRadians = 3.14159265358979f / 180.0f;
// Far more than a screen can show; a bigger number is a mistake, not an effect.
constexpr int kMaxParticles = 4096;
}  // namespace

// The range stops at the largest int, so the cast to uint32_t changes no value.
ParticleBurst::ParticleBurst()
    : random_(static_cast<uint32_t>(Random::Shared().Range(0, std::numeric_limits<int>::max()))) {}

void ParticleBurst::Play(const BurstSettings& settings) {
    if (bursts_.size() > 0 && particles_.empty()) {
        bursts_.clear();
    }
    // The limit covers all bursts in flight together: with 4090 particles alive, a burst of 20
    // throws 6.
    const int room = kMaxParticles - static_cast<int>(particles_.size());
    // Lower quality levels throw a share of the particles, never none of a burst.
    int wanted = std::max(0, settings.count);
    const float share = std::clamp(QualitySettings::CurrentLevel().particleShare, 0.0f, 1.0f);
    if (wanted > 0 && share < 1) {
        // A count of 20 at share 0.75 gives 15; a count of 1 at share 0.25 rounds to 0 and is
        // raised to 1.
        wanted = std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted) * share)));
    }
    const int count = std::clamp(wanted, 0, room);
    if (count == 0) {
        return;
    }
    bursts_.push_back(settings);
    const size_t burst = bursts_.size() - 1;
    // Half the cone lies on each side of the direction: spread 60 around 90 degrees gives angles
    // from 60 to 120.
    const float half = std::clamp(settings.spread, 0.0f, 360.0f) / 2;
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = (settings.direction + random_.Range(-half, half)) * kRadians;
        const float speed = random_.Range(settings.speedMin, settings.speedMax);
        p.position = settings.origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the lifetime above zero, since Sync divides the age by it.
        p.lifetime = std::max(1e-3f, random_.Range(settings.lifetimeMin, settings.lifetimeMax));
        p.burst = burst;
        particles_.push_back(p);
    }
    Sync();
}

void ParticleBurst::Stop() {
    particles_.clear();
    bursts_.clear();
    Sync();
}

SceneObject* ParticleBurst::particleObject(size_t i) const {
    return i < particles_.size() && i < pool_.size() ? pool_[i].Get() : nullptr;
}

void ParticleBurst::Advance(float seconds) {
    const float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    for (Particle& p : particles_) {
        const BurstSettings& s = bursts_[p.burst];
        p.age += dt;
        // Velocity changes first and the new value moves the particle; swapping the two lines
        // would alter every path.
        p.velocity = p.velocity + s.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Survivors keep their order but move down, so a child may draw a different particle
    // afterwards. That is why Sync writes every property again.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.empty()) {
        bursts_.clear();
    }
    Sync();
}

void ParticleBurst::OnFrame() {
    if (isPlaying()) {
        Advance(world().time().deltaTime);
    }
}

void ParticleBurst::OnDestroyed() {
    for (const auto& child : pool_) {
        world().Destroy(child.Get());
    }
    pool_.clear();
    particles_.clear();
}

void ParticleBurst::Sync() {
    // The pool grows to the largest number ever alive at once and is not shrunk here; spare
    // children are switched off below.
    while (pool_.size() < particles_.size()) {
        SceneObject* child = world().CreateObject("particle", &object());
        child->AddComponent<Image>()->hitTarget = false;
        pool_.push_back(MakeRef(child));
    }
    for (size_t i = 0; i < pool_.size(); ++i) {
        SceneObject* child = pool_[i].Get();
        // An entry whose object is gone is skipped, and its particle flies on undrawn.
        if (child == nullptr) {
            continue;
        }
        const bool alive = i < particles_.size();
        if (child->active() != alive) {
            child->SetActive(alive);
        }
        if (!alive) {
            continue;
        }
        const Particle& p = particles_[i];
        const BurstSettings& s = bursts_[p.burst];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        RectLayout& layout = child->layout();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.5f, 0.5f};
        layout.sizeOffset = s.size;
        // The factor runs from 1 to endScale: with endScale 0 it is 0.5 at half the life.
        const float scale = 1 + (s.endScale - 1) * life;
        layout.scale = {scale, scale};
        layout.SetLocalPosition(p.position);
        if (auto* image = child->GetComponent<Image>()) {
            image->sprite = s.sprite;
            image->shape = ShapeKind::Circle;
            image->color = s.color;
            if (s.fade) {
                image->color.a = s.color.a * (1 - life);
            }
        }
    }
}

}  // namespace orvane
