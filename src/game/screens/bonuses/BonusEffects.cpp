/*
 * Runs two short effects: a ripple that scales up, fades and then destroys an object, and a spray
 * of sparks fired on each show. Both read the world's reduced motion setting, the ripple to skip
 * its growth and the sparks to stay away.
 */
#include "game/screens/bonuses/BonusEffects.h"

#include "engine/World.h"
#include "engine/motion/ParticleBurst.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Graphic.h"
#include "game/kit/look/Colours.h"

namespace orvane {

void TapRipple::OnStart() {
    SceneObject& self = object();
    self.layout().scale = {startScale, startScale};
    Tweener& tweens = Tweener::Of(self);
    // Reduced motion: the ripple stands at its full size and only fades.
    if (world().display.reducedMotion.Value) {
        self.layout().scale = {endScale, endScale};
    } else {
        tweens.Scale({endScale, endScale}, seconds, Ease::QuadOut).SetDelay(delay);
    }
    // The delayed call holds a Ref and looks it up again when delay + seconds has passed (0.4 with
    // the defaults), so an object destroyed earlier is skipped.
    Ref<SceneObject> target = removeWhenDone.Get() != nullptr ? removeWhenDone : MakeRef(&self);
    if (self.GetComponent<Graphic>() != nullptr) {
        tweens.Fade(0, seconds, Ease::QuadIn).SetDelay(delay);
    }
    tweens.DelayedCall(delay + seconds, [target] {
        if (SceneObject* o = target.Get()) {
            o->world().Destroy(o);
        }
    });
}

void SparksOnShow::OnShow() {
    auto* burst = object().GetComponent<ParticleBurst>();
    if (burst == nullptr || world().display.reducedMotion.Value) {
        return;
    }
    BurstSettings sparks;
    sparks.count = 10;
    sparks.direction = 90;
    sparks.spread = 200;
    sparks.speedMin = 220;
    sparks.speedMax = 420;
    sparks.gravity = {0, -900};
    sparks.lifetimeMin = 0.45f;
    sparks.lifetimeMax = 0.8f;
    sparks.endScale = 0.4f;
    sparks.size = {30, 30};
    sparks.color = Colours::colours_Yellow[1];
    burst->Play(sparks);
}

}  // namespace orvane
