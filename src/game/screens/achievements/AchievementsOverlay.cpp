/*
 * Fills the list area with one row per achievement when the screen is created, handing each row
 * its number and data through Init. A missing list, area or template, or a template without an
 * achievement row, logs an error and stops the building.
 */
#include "game/screens/achievements/AchievementsOverlay.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "game/screens/achievements/Achievement.h"

namespace orvane {

void AchievementsOverlay::OnCreate() {
    if (achievementsData == nullptr || container.Get() == nullptr || !achievementPrefab.valid()) {
        Log::Error("Achievements: no achievement list, list area or row template");
        return;
    }
    for (int32_t k = 1; k <= achievementsData->Count(); ++k) {
        SceneObject* row = world().CreateFromTemplate(achievementPrefab, container.Get());
        row->SetName(achievementPrefab.name() + std::to_string(k));  // a name scripts can use
        Achievement* achievement = row->GetComponent<Achievement>();
        if (achievement == nullptr) {
            achievement = row->FindComponentBelow<Achievement>(true);
        }
        if (achievement == nullptr) {
            Log::Error("Achievements: the row template '" + achievementPrefab.name() +
                       "' has no achievement row");
            // Later rows would come from the same template and fail alike, so the loop ends here.
            world().Destroy(row);
            return;
        }
        achievement->Init(k, achievementsData->GetAchievement(k));
    }
}

}  // namespace orvane
