#include "game/screens/project/BottomBar.h"

#include "engine/ui/Parts.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void BottomBar::OnFrame() {
    PlayerSaveData& save = saveData_ != nullptr ? *saveData_ : PlayerSaveData::instance();
    SetShown(worldMapButton, save.projectsCompleted() > 0);
}

}  // namespace orvane
