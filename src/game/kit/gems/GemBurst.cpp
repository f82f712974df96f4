#include "game/kit/gems/GemBurst.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"

namespace orvane {

namespace {

// Gems thrown up in a fan from the burst point, falling back under gravity.
BurstSettings GemSettings(int count) {
    BurstSettings s;
    s.count = count;
    s.direction = 90;
    s.spread = 80;
    s.speedMin = 900;
    s.speedMax = 1500;
    s.gravity = {0, -2200};
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 1.4f;
    s.endScale = 0.7f;
    s.sprite = "emoji:\xf0\x9f\x92\x8e";  // gem stone
    s.size = {64, 64};
    return s;
}

}  // namespace

void GemBurst::DoBurst(int32_t amount, float y) {
    if (particles.Get() == nullptr) {
        particles = MakeRef(object().FindComponentBelow<ParticleBurst>(true));
    }
    ParticleBurst* system = particles.Get();
    if (system == nullptr) {
        Log::Error("Gem burst: the burst has no particle system");
        world().Destroy(&object());
        return;
    }
    RectLayout& layout = system->layout();
    layout.SetLocalPosition({layout.LocalPosition().x, y});
    BurstSettings settings = GemSettings(std::clamp(amount, 0, kMostParticles));
    if (world().display.reducedMotion.Value) {
        // Reduced motion: the gems fade where they appear instead of flying out and falling.
        settings.speedMin = settings.speedMax = 0;
        settings.gravity = {};
        settings.endScale = 1;
    }
    system->Play(settings);
    burst_ = true;
    context_.sound.PlaySingle(context_.sound.sfx.gemBurst, 1, false);
}

void GemBurst::OnFrame() {
    const ParticleBurst* system = particles.Get();
    if (burst_ && (system == nullptr || !system->isPlaying())) {
        world().Destroy(&object());
    }
}

}  // namespace orvane
