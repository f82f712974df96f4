#include "game/screens/achievements/AchievementIndicator.h"

#include "game/kit/look/Colours.h"

namespace orvane {

void AchievementIndicator::SetCompleted(bool completed) {
    if (Image* trophy = image_Trophy.Get()) {
        // Unreached levels fade back rather than darken, so the row stays light.
        Color grey = Colours::colours_Silver[1];
        grey.a = 0.45f;
        trophy->color = completed ? Colours::colours_White[1] : grey;
    }
}

}  // namespace orvane
