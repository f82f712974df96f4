#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/data/BalanceLoader.h"

namespace orvane::sim {

struct StepOptions {
    std::string stateFile;
    int32_t project = 0;
    float seconds = 0;
    bool reduceTimers = false;
    bool globalTimers = false;
    // A Windows file time; the current time when absent.
    bool hasNow = false;
    int64_t now = 0;
    std::vector<std::string> ownedItems;
};

// Reads a player state in the backend texts' shape ({"globalData": ..., "project1": ...},
// each an object or a JSON text), runs one earning step and prints the amount earned with
// 17 significant digits, then the advanced state in the same shape. Returns 0, or 1 after
// a one-line error on `err`.
int RunStepCommand(const GameBalance& balance, const StepOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace orvane::sim
