#pragma once

#include <cstdint>

namespace orvane {

class PlayerSaveData;

// Resets project `projectNumber` for its next permanent multiplier, when it is ready.
//
// Cleared: phases, helpers, bonuses and ability timers, isCompleted, isGlobal, the welcome-back
// earnings waiting and the earnings since the last reset. Carried: isPurchased, timesReset + 1,
// and wasCompleted, also set when the project was complete, so its star stays. Left as they
// are: its balance, its last-active time, every other project and the global fields.
//
// Saves while the project that was on screen is still current, sending the reset project's
// text with that save too, then makes the reset project current. The caller reloads the
// project scene. False (and nothing changed) when the project is not ready.
bool ResetProjectForPrestige(PlayerSaveData& save, int32_t projectNumber);

}  // namespace orvane
