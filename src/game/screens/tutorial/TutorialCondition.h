#pragma once

#include <cstdint>

#include "game/data/TutorialData.h"

namespace orvane {

struct GameContext;
struct PhaseData;

// One condition of a tutorial step, read against the player's progress in the context.
struct TutorialCondition {
    ConditionType conditionType = ConditionType::ProjectNumber;
    int32_t phaseNumber = 1;
    const PhaseData* phaseDataList = nullptr;
    ConditionEvaluator conditionEvaluator = ConditionEvaluator::EqualTo;
    double value = 0;

    // The authored record, with the phase balance the affordability kinds read.
    static TutorialCondition From(const TutorialConditionData& data, const PhaseData* phases);

    bool ConditionMet(const GameContext& context, double secondsPassedSinceTriggering) const;
    // The evaluator applied to otherValue and `value`; an unknown evaluator is never met.
    bool EvaluateCondition(double otherValue) const;
    bool PhaseNumberRequired() const;
    bool PhaseDataRequired() const;
};

}  // namespace orvane
