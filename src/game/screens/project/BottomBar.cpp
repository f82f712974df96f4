/*
 * Shows the world map button while the save counts a completed project, checking anew each frame.
 */
#include "game/screens/project/BottomBar.h"

#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void BottomBar::OnFrame() {
    PlayerSaveData& save = context_.saveData;
    SetShown(worldMapButton, save.projectsCompleted() > 0);
}

}  // namespace orvane
