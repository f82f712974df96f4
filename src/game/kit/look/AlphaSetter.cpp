/*
 * When the alpha changes, writes it into each listed graphic that still exists, leaving the other
 * colour channels alone.
 */
#include "game/kit/look/AlphaSetter.h"

namespace orvane {

void AlphaSetter::SetAlpha(float alpha) {
    if (alpha == currentAlpha) {
        return;
    }
    currentAlpha = alpha;
    for (const Ref<Graphic>& ref : toFade) {
        if (Graphic* graphic = ref.Get()) {
            graphic->color.a = alpha;
        }
    }
}

}  // namespace orvane
