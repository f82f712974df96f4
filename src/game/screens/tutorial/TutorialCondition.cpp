/*
 * Checks one tutorial condition against the player's progress. The condition's type selects a
 * number from the save, the globals or the caller's elapsed time, and the evaluator compares it
 * with the authored value. Three kinds skip that comparison and answer directly: the global funds
 * flag and the two affordability checks. Phase numbers are checked before any phase is looked up,
 * and anything out of range or unknown counts as not met.
 */
#include "game/screens/tutorial/TutorialCondition.h"

#include <cmath>

#include "game/context/GameContext.h"
#include "game/data/PhaseData.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

bool PhaseInRange(int32_t phaseNumber) {
    // Phase numbers start at 1, so 0 is out of range and the last saved phase is in.
    return phaseNumber >= 1 && phaseNumber <= kSavedPhasesPerProject;
}

const SinglePhaseData* Phase(const PhaseData* list, int32_t phaseNumber) {
    // The balance list has its own length, which may be shorter than the saved range, so the
    // number is checked again here. Without a list there is no phase.
    if (list == nullptr || phaseNumber < 1 ||
        phaseNumber > static_cast<int32_t>(list->phases.size())) {
        return nullptr;
    }
    return &list->GetPhase(phaseNumber);
}

}  // namespace

TutorialCondition TutorialCondition::From(const TutorialConditionData& data,
                                          const PhaseData* phases) {
    TutorialCondition c;
    c.conditionType = data.conditionType;
    c.phaseNumber = data.phaseNumber;
    // Keeps the pointer without copying the list, so the phase data must outlive the condition.
    c.phaseDataList = phases;
    c.conditionEvaluator = data.conditionEvaluator;
    c.value = data.value;
    return c;
}

bool TutorialCondition::PhaseNumberRequired() const {
    // The affordability kinds need a phase number as well as the balance data, so they are
    // included through the second check.
    return conditionType == ConditionType::PhaseLevel ||
           conditionType == ConditionType::HelperLevel || PhaseDataRequired();
}

bool TutorialCondition::PhaseDataRequired() const {
    return conditionType == ConditionType::CanAffordPhaseLevel ||
           conditionType == ConditionType::CanAffordHelperLevel;
}

bool TutorialCondition::EvaluateCondition(double otherValue) const {
    switch (conditionEvaluator) {
        case ConditionEvaluator::EqualTo:
            // An exact comparison of doubles, which suits whole numbers such as levels and counts;
            // elapsed seconds will rarely match. The other two are strict: with a value of 3,
            // greater than is first met by level 4.
            return otherValue == value;
        case ConditionEvaluator::GreaterThan:
            return otherValue > value;
        case ConditionEvaluator::LessThan:
            return otherValue < value;
    }
    return false;
}

bool TutorialCondition::ConditionMet(const GameContext& context,
                                     double secondsPassedSinceTriggering) const {
    PlayerSaveData& save = context.saveData;
    // A phase outside the saved fifteen is a fault of the data, never met.
    if (PhaseNumberRequired() && !PhaseInRange(phaseNumber)) {
        return false;
    }
    double q = 0;
    switch (conditionType) {
        case ConditionType::ProjectNumber:
            q = save.data.currentProject;
            break;
        case ConditionType::PhaseLevel:
            q = save.GetCurrentProject().GetPhaseSaveData(phaseNumber).level;
            break;
        case ConditionType::TotalCurrency:
            q = save.data.currentProjectCurrency();
            break;
        case ConditionType::HelperLevel:
            q = save.GetCurrentProject().GetPhaseSaveData(phaseNumber).helperLevel;
            break;
        case ConditionType::TimePassedSinceTriggering:
            q = secondsPassedSinceTriggering;
            break;
        case ConditionType::TrucksSeen:
            // Read from the process-wide globals, whereas the count of tapped trucks below comes
            // from the save.
            q = Globals::trucksSeen;
            break;
        case ConditionType::ClickedTrucks:
            q = save.data.trucksCollected;
            break;
        case ConditionType::ProjectsCompleted:
            q = save.projectsCompleted();
            break;
        case ConditionType::TimesPrestiged:
            q = save.GetCurrentProject().timesReset;
            break;
        case ConditionType::CurrentProjectGlobalFundsUnlocked:
            // The flag is the whole answer; the evaluator and value are ignored.
            return save.GetCurrentProject().isGlobal;
        case ConditionType::CanAffordPhaseLevel: {
            const SinglePhaseData* phase = Phase(phaseDataList, phaseNumber);
            // The cost is rounded down before the check, so a base cost of 10.7 needs 10. A phase
            // that isn't in the balance data can never be afforded.
            return phase != nullptr && save.CanAfford(std::floor(phase->baseCost));
        }
        case ConditionType::CanAffordHelperLevel: {
            const SinglePhaseData* phase = Phase(phaseDataList, phaseNumber);
            return phase != nullptr && save.CanAfford(std::floor(phase->helper.baseCost));
        }
        default:
            return false;
    }
    return EvaluateCondition(q);
}

}  // namespace orvane
