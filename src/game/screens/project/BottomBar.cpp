#include "game/screens/project/BottomBar.h"

#include "game/state/PlayerSaveData.h"

namespace orvane {

void BottomBar::OnFrame() {
    PlayerSaveData& save = saveData_ != nullptr ? *saveData_ : PlayerSaveData::instance();
    if (SceneObject* button = worldMapButton.Get()) {
        button->SetActive(save.projectsCompleted() > 0);
    }
}

}  // namespace orvane
