#include "game/screens/project/BottomBar.h"

#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void BottomBar::OnFrame() {
    PlayerSaveData& save = context_.saveData;
    if (SceneObject* button = worldMapButton.Get()) {
        button->SetActive(save.projectsCompleted() > 0);
    }
}

}  // namespace orvane
