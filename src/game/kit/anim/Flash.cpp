/*
 * Finds an image on creation and hides its object; each flash then shows it at its first colour,
 * fades it to nothing and hides it again.
 */
#include "game/kit/anim/Flash.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"

namespace orvane {

void Flash::OnCreate() {
    rectTrans = &object().layout();
    Image* found = object().GetComponent<Image>();
    image = MakeRef(found != nullptr ? found : object().FindComponentBelow<Image>(true));
    if (Image* i = image.Get()) {
        startColour = i->color;
        i->object().SetActive(false);
    }
}

void Flash::DoFlash() {
    Image* i = image.Get();
    if (i == nullptr || world().display.reducedMotion.Value) {
        return;  // reduced motion: no flashes at all
    }
    SceneObject& shown = i->object();
    // The last fade left the colour transparent, so the one kept from creation is put back before
    // showing.
    i->color = startColour;
    shown.SetActive(true);
    Tweener& tweens = Tweener::Of(shown);
    tweens.CancelAll();  // a second flash starts over from full colour
    tweens.Fade(0, time, Ease::CubicIn).OnComplete([ref = MakeRef(&shown)] {
        if (SceneObject* o = ref.Get()) {
            o->SetActive(false);
        }
    });
}

}  // namespace orvane
