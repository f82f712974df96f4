/*
 * Decides when a tutorial step may start and when it may end. Both questions measure the time
 * since the step was shown and put it to the step's conditions, all of which must hold. Marking a
 * step as shown stops it from starting again and restarts that clock for its exit conditions.
 */
#include "game/screens/tutorial/Tutorial.h"

#include <algorithm>

#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

bool HasType(const std::vector<TutorialCondition>& conditions, ConditionType type) {
    return std::any_of(conditions.begin(), conditions.end(),
                       [type](const TutorialCondition& c) { return c.conditionType == type; });
}

}  // namespace

double Tutorial::secondsSinceTriggered(const GameContext& context) const {
    return context.saveData.Now().SecondsSince(timeTriggered);
}

bool Tutorial::IsTriggered(const GameContext& context) const {
    if (hasBeenShown) {
        return false;
    }
    // A step not yet shown counts from the earliest time, so a trigger asking for more than 5
    // seconds is met at once.
    const double seconds = secondsSinceTriggered(context);
    for (const TutorialCondition& condition : triggerConditions) {
        if (!condition.ConditionMet(context, seconds)) {
            return false;
        }
    }
    // Steps are for the first project on its first run unless they say otherwise.
    PlayerSaveData& save = context.saveData;
    if (!HasType(triggerConditions, ConditionType::ProjectNumber) &&
        save.data.currentProject != 1) {
        return false;
    }
    if (!HasType(triggerConditions, ConditionType::TimesPrestiged) &&
        save.GetCurrentProject().timesReset != 0) {
        return false;
    }
    return true;
}

bool Tutorial::ExitIsTriggered(const GameContext& context) const {
    // Needed because all_of is true for an empty list, which would end such a step immediately.
    if (exitTriggerConditions.empty()) {
        return false;
    }
    const double seconds = secondsSinceTriggered(context);
    return std::all_of(
        exitTriggerConditions.begin(), exitTriggerConditions.end(),
        [&](const TutorialCondition& c) { return c.ConditionMet(context, seconds); });
}

void Tutorial::HasBeenShown(const GameContext& context) {
    hasBeenShown = true;
    timeTriggered = context.saveData.Now();
}

}  // namespace orvane
