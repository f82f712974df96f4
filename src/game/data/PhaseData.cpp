/*
 * Prices grow as a base cost times a power of the cost factor, and bonus text joins a fixed phrase
 * with the multiplier in its seven-digit form.
 */
#include "game/data/PhaseData.h"

#include "game/data/NumberFormat.h"
#include "game/data/PlatformMath.h"

namespace orvane {

// The exponent is the level reached, so one training from level 1 at the default values gives 100
// x 1.12^2 = 125.44, rounded to 125.
double SingleHelperData::GetUpgradeCost(int32_t currentLevel, int32_t numberToPurchase) const {
    const float power = platform_math::PowF(costIncreaseFactor,
                                            static_cast<float>(currentLevel + numberToPurchase));
    return platform_math::RoundHalfEven(static_cast<double>(power) * baseCost);
}

// Here the exponent is the current level, so a level-up from 0 costs exactly baseCost.
double SinglePhaseData::GetUpgradeCost(int32_t currentLevel) const {
    return baseCost * platform_math::PowD(costIncreaseFactor, currentLevel);
}

std::string BonusData::GetDescription() const {
    switch (multiplierType) {
        case MultiplierType::Output:
            return (isGlobal ? "All Phases Output x" : "Phase Output x") +
                   FormatSingleDefault(multiplier);
        case MultiplierType::ProductionSpeed:
            return (isGlobal ? "All phases production speed x" : "Phase production speed x") +
                   FormatSingleDefault(multiplier);
        default:
            return "UNDEFINED";
    }
}

}  // namespace orvane
