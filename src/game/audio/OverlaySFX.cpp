#include "game/audio/OverlaySFX.h"

#include "game/audio/SoundManager.h"

namespace orvane {

// Without a running sound service (tools, start-up order) overlays are simply quiet.
void OverlaySFX::OnShow() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySingle(sound->sfx.overlayOpen, 1, false);
    }
}

void OverlaySFX::OnHide() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySingle(sound->sfx.overlayClose, 1, false);
    }
}

}  // namespace orvane
