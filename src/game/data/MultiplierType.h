#pragma once

#include <cstdint>

namespace orvane {

// What a bonus, helper ability or timed boost multiplies. The values are stored in
// the authored data and must not be renumbered.
enum class MultiplierType : int32_t {
    Output = 0,
    ProductionSpeed = 1,
    PhaseCost = 2,
    TrainingCost = 3,
    HelicopterFrequency = 4,
    TappingMainWindow = 5,
    DonationFrequency = 6,
};

// The identifier as written in the data files ("Output", "ProductionSpeed", ...).
const char* MultiplierTypeName(MultiplierType type);
// Parses an identifier; false when it names no value.
bool ParseMultiplierType(const char* name, MultiplierType& out);

}  // namespace orvane
