#pragma once

#include "game/data/MultiplierType.h"

namespace orvane {

// One multiplier in force during an earning step: the unit of the calculator's
// time-segment algorithm. `duration` counts from the start of the step.
struct Mult {
    float duration = 0;
    float amount = 1;
    MultiplierType type = MultiplierType::Output;
    bool isBoost = false;

    Mult() = default;
    Mult(float duration, float amount, MultiplierType type, bool isBoost)
        : duration(duration), amount(amount), type(type), isBoost(isBoost) {}
};

}  // namespace orvane
