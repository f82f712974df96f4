#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/data/MultiplierType.h"

namespace orvane {

// Pictures are named by asset id; the engine resolves them.
using Sprite = std::string;

// The timed ability a helper unlocks.
struct SingleHelperAbilityData {
    int32_t availableAtLevel = 5;
    float duration = 30;
    float cooldown = 3600;
    bool isGlobal = false;
    MultiplierType multiplierType = MultiplierType::Output;
    float multiplier = 1;
    std::string name;
    std::string description;
    Sprite icon;
};

// The helper of one phase: training prices and the speed factor of each level.
struct SingleHelperData {
    double baseCost = 100;
    float costIncreaseFactor = 1.12f;
    std::vector<float> multipliers{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.0f};
    SingleHelperAbilityData ability;

    int32_t GetMaxLevel() const { return static_cast<int32_t>(multipliers.size()); }
    // Price of training from currentLevel; the power is taken in single precision and the
    // product rounded half to even.
    double GetUpgradeCost(int32_t currentLevel, int32_t numberToPurchase) const;
};

// One of the four bonuses of a phase.
struct BonusData {
    int32_t level = 0;
    double cost = 0;
    bool isGlobal = false;
    MultiplierType multiplierType = MultiplierType::Output;
    float multiplier = 0;

    std::string GetDescription() const;
};

inline constexpr int kBonusesPerPhase = 4;

// The balance of one phase number, shared by all projects.
struct SinglePhaseData {
    double baseCost = 100;
    double baseOutput = 10;
    float costIncreaseFactor = 1.12f;
    float time = 3;
    SingleHelperData helper;
    std::array<BonusData, kBonusesPerPhase> bonuses{};

    // Price of the one level-up from currentLevel; computed in double, not rounded.
    double GetUpgradeCost(int32_t currentLevel) const;
};

inline constexpr int kPhasesPerProject = 15;

// The phase balance list; element k describes phase number k + 1.
struct PhaseData {
    std::vector<SinglePhaseData> phases;

    const SinglePhaseData& GetPhase(int32_t phaseNumber) const { return phases[phaseNumber - 1]; }
};

}  // namespace orvane
