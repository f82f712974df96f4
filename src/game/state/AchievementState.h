#pragma once

#include <cstdint>

#include "game/data/AchievementData.h"

namespace orvane {

class PlayerSaveData;

// The player's side of an achievement: the quantity it measures in the player state and the
// levels already paid. The achievements screen and the menu's markers read them alike.

// The quantity `data` measures; 0 for a type the game does not know.
double AchievementProgressOf(const AchievementData& data, const PlayerSaveData& save);

// The levels of `data` the player has reached.
int32_t AchievementCurrentLevel(const AchievementData& data, const PlayerSaveData& save);

// The levels of achievement `achievementNumber` (from 1) already paid: 0 where the list is
// shorter, and kept inside 0 .. the ladder's length, as a save file may hold anything.
int32_t AchievementClaimedLevel(const PlayerSaveData& save, int32_t achievementNumber,
                                const AchievementData& data);

}  // namespace orvane
