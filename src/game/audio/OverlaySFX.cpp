/*
 * Plays one clip on show and another on hide, both without overlap.
 */
#include "game/audio/OverlaySFX.h"

#include "game/audio/SoundManager.h"

namespace orvane {

void OverlaySFX::OnShow() {
    sound_.PlaySingle(sound_.sfx.overlayOpen, 1, false);
}

void OverlaySFX::OnHide() {
    sound_.PlaySingle(sound_.sfx.overlayClose, 1, false);
}

}  // namespace orvane
