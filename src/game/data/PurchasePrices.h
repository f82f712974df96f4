#pragma once

#include <cstdint>

#include "game/data/PhaseData.h"

namespace orvane {

// Prices of the purchases made with the main currency on a phase. Screens and the balance
// simulator share these, so the simulator pays what the player pays.
namespace prices {

// Sum of the level-up prices of the n levels from `level`, with the level-up price factor
// m of an active price ability: (B x m) x (r^L x (r^n - 1)) / (r - 1), powers in double of
// the widened factor and (r - 1) in single precision.
double BulkPurchaseCost(const SinglePhaseData& phase, float priceFactor, int32_t level, int32_t n);

// The most levels from `level` that `available` pays for; never less than 1, so an
// unaffordable "Max" still shows one level.
int32_t MaxAffordable(const SinglePhaseData& phase, float priceFactor, int32_t level,
                      double available);

// Hiring (helper level 0 to 1) costs the helper's base cost and knows no price factor.
inline double HirePrice(const SingleHelperData& helper) {
    return helper.baseCost;
}

// Training from helper level L >= 1, with the training price factor of an active ability.
inline double TrainingPrice(const SingleHelperData& helper, int32_t helperLevel,
                            float priceFactor) {
    return helper.GetUpgradeCost(helperLevel, 1) * priceFactor;
}

}  // namespace prices
}  // namespace orvane
