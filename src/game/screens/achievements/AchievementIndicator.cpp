#include "game/screens/achievements/AchievementIndicator.h"

#include "game/kit/look/Colours.h"

namespace orvane {

void AchievementIndicator::SetCompleted(bool completed) {
    if (Image* trophy = image_Trophy.Get()) {
        trophy->color = completed ? Colours::colours_White[1] : Colours::colours_Neutral[1];
    }
}

}  // namespace orvane
