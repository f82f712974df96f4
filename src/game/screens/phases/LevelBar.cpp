/*
 * Polls the card every frame and copies its milestone progress into the image's fill, skipping the
 * frame while either reference is empty.
 */
#include "game/screens/phases/LevelBar.h"

#include "game/screens/phases/Phase.h"

namespace orvane {

void LevelBar::OnFrame() {
    const Phase* card = phase.Get();
    Image* image = bar.Get();
    if (card != nullptr && image != nullptr) {
        image->fillAmount = card->ProgressTowardsNextLevel();
    }
}

}  // namespace orvane
