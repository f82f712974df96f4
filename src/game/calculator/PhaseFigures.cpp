#include "game/calculator/PhaseFigures.h"

namespace orvane {

PhaseFigures GetPhaseFigures(const ProjectCalculator& calculator, int32_t projectNumber,
                             int32_t phaseNumber) {
    PhaseFigures figures;
    const PhaseData& balance = calculator.phaseDataList();
    if (phaseNumber < 1 || static_cast<size_t>(phaseNumber) > balance.phases.size()) {
        return figures;
    }
    const PhaseSaveData& phase =
        calculator.save().GetProject(projectNumber).GetPhaseSaveData(phaseNumber);

    // Speed abilities shorten the cycle inside an earning step, boosts only raise the output:
    // the same split as the step itself.
    const float speed =
        calculator.GetHelperMultiplier(projectNumber, phaseNumber, MultiplierType::ProductionSpeed);
    const float time = calculator.GetTime(projectNumber, phaseNumber);
    figures.cycleTime = speed > 0 ? time / speed : time;

    const float fraction = phase.fractionOfCycleRemaining;
    figures.running = phase.helperLevel >= 1 || phase.inProgress || (fraction > 0 && fraction < 1);
    // A helper's phase that has not begun a cycle starts one with a whole cycle to go.
    const bool fresh = phase.helperLevel >= 1 && !phase.inProgress;
    figures.timeLeft = figures.running && !fresh ? figures.cycleTime * fraction : figures.cycleTime;

    if (figures.cycleTime > 0) {
        const double output = calculator.GetOutput(projectNumber, phaseNumber);
        const double abilities =
            calculator.GetHelperMultiplier(projectNumber, phaseNumber, MultiplierType::Output);
        // The total boost factor counts the running output boosts and "DoubleUp".
        const double boosts = calculator.GetTotalBoostMultiplier();
        figures.incomePerSecond = output * abilities * boosts / figures.cycleTime;
    }

    const SinglePhaseData& data = balance.GetPhase(phaseNumber);
    for (const BonusData& bonus : data.bonuses) {
        if (bonus.level > phase.level) {
            figures.levelsToNextBonus = bonus.level - phase.level;
            break;
        }
    }
    return figures;
}

}  // namespace orvane
