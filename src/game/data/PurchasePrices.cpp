/*
 * Both functions rest on the geometric series of level-up prices: one sums n terms, the other
 * solves that sum for n with logarithms.
 */
#include "game/data/PurchasePrices.h"

#include <algorithm>
#include <cmath>

namespace orvane::prices {

double BulkPurchaseCost(const SinglePhaseData& phase, float priceFactor, int32_t level, int32_t n) {
    const double r = static_cast<double>(phase.costIncreaseFactor);
    const double rMinusOne = static_cast<double>(phase.costIncreaseFactor - 1.0f);
    return (phase.baseCost * priceFactor) *
           ((std::pow(r, level) * (std::pow(r, n) - 1)) / rMinusOne);
}

int32_t MaxAffordable(const SinglePhaseData& phase, float priceFactor, int32_t level,
                      double available) {
    const double r = static_cast<double>(phase.costIncreaseFactor);
    const double rMinusOne = static_cast<double>(phase.costIncreaseFactor - 1.0f);
    // Price of the first level bought, the series' leading term.
    const double first = (phase.baseCost * priceFactor) * std::pow(r, level);
    const double count = std::floor(std::log(available * rMinusOne / first + 1) / std::log(r));
    // Written as a negation so that NaN, from the logarithm of a negative number when the balance
    // is far below zero, also yields 1.
    if (!(count >= 1)) {
        return 1;
    }
    // Far beyond any price the count no longer fits; the caller buys what it can pay.
    return count >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(count);
}

}  // namespace orvane::prices
