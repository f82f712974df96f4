#pragma once

#include <cstdint>

#include "game/calculator/ProjectCalculator.h"

namespace orvane {

// What a phase card tells the player beside its output, worked out with the calculator's own
// factors so the card shows what the phase is paid.
struct PhaseFigures {
    // The phase is working a cycle (a phase with a helper always is).
    bool running = false;
    // Seconds of one cycle at the speed now in force.
    float cycleTime = 0;
    // Seconds until the running cycle pays; a whole cycle when the phase is not running.
    float timeLeft = 0;
    // Currency per second while the phase works: output per cycle with the output abilities,
    // the running output boosts and "DoubleUp", over the cycle time.
    double incomePerSecond = 0;
    // Levels still to go to the next bonus level; -1 when every bonus level is reached.
    int32_t levelsToNextBonus = -1;
};

// The figures of phase phaseNumber of project projectNumber as they stand now.
PhaseFigures GetPhaseFigures(const ProjectCalculator& calculator, int32_t projectNumber,
                             int32_t phaseNumber);

}  // namespace orvane
