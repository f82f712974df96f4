#include "game/screens/prestige/PrestigeReset.h"

#include <string>

#include "core/Log.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

bool ResetProjectForPrestige(PlayerSaveData& save, int32_t projectNumber) {
    if (projectNumber < 1 || !save.GetProject(projectNumber).ReadyToPrestige()) {
        return false;
    }
    Log::Info("Do prestige project " + std::to_string(projectNumber));
    const ProjectSaveData& old = save.GetProject(projectNumber);
    const int32_t resets = old.timesReset;
    const bool completed = old.isCompleted || old.wasCompleted;
    save.data.totalsEarnedThisPrestige[static_cast<size_t>(projectNumber - 1)] = 0;

    ProjectSaveData fresh;
    fresh.Init(projectNumber);
    fresh.isPurchased = true;
    fresh.timesReset = resets + 1;
    fresh.wasCompleted = completed;
    (*save.projects)[static_cast<size_t>(projectNumber - 1)] = std::move(fresh);
    save.InitProjects();

    // The save below uploads the current project's text; the reset one must reach the
    // backend too, or a later load could bring back its progress from before the reset.
    save.UploadProjectWithNextSave(projectNumber);
    save.SaveUserData();
    save.LoadProject(projectNumber);
    return true;
}

}  // namespace orvane
