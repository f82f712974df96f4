#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "game/data/Mult.h"
#include "game/data/PhaseData.h"
#include "game/data/ProjectData.h"
#include "game/data/TimedBoostData.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// The single place where balance data and player state become numbers: cycle times,
// outputs, multipliers, currency per second and the currency earned over a span of time.
//
// It works on the state it is given, so tests and tools run it on their own records; the
// screens reach the game's one through their context.
class ProjectCalculator {
public:
    using ItemOwnedFn = std::function<bool(const std::string&)>;

    ProjectCalculator(const ProjectData& projectList, const PhaseData& phaseDataList,
                      const TimedBoostData& boostDataList, PlayerSaveData& save,
                      ItemOwnedFn itemOwned = {});

    ~ProjectCalculator();
    ProjectCalculator(const ProjectCalculator&) = delete;
    ProjectCalculator& operator=(const ProjectCalculator&) = delete;

    // Raised when the last tapping ability runs out.
    GameEvent mainWindowTutorialExit{"mainWindowTutorialExit"};

    float GetTime(int32_t projectNumber, int32_t phaseNumber) const;
    float GetCurrentProjectTime(int32_t phaseNumber) const;
    double GetOutput(int32_t projectNumber, int32_t phaseNumber) const;
    double GetCurrentProjectOutput(int32_t phaseNumber) const;
    float GetGlobalBonusMultiplier(int32_t projectNumber, MultiplierType type) const;
    float GetHelperMultiplier(int32_t projectNumber, int32_t phaseNumber,
                              MultiplierType type) const;
    float GetCurrentProjectHelperMultiplier(int32_t phaseNumber, MultiplierType type) const;
    float GetGlobalHelperMultiplier(int32_t projectNumber, MultiplierType type) const;
    float GetCurrentProjectGlobalHelperMultiplier(MultiplierType type) const;
    float GetTapMultiplier() const;
    float GetTotalBoostMultiplier() const;
    float GetBoostTimeRemaining(const TimedBoostSaveData& boost, int32_t projectNumber) const;
    // The remaining time of a boost for the current project.
    float TimeRemaining(const TimedBoostSaveData& boost) const;
    double GetCurrencyPerSecond(bool includeHelperMultipliers, bool includePotential) const;
    double GetCurrencyPerSecond(int32_t projectNumber, bool includeHelperMultipliers,
                                bool includePotential) const;

    // Currency earned by project p over timeDelta seconds. With reduceTimers the step is
    // permanent (cycles, manual phases, ability timers); without it the step is a preview
    // that leaves the project as it was. reduceGlobalTimers also runs down the disaster
    // timers. The result is not added to any balance.
    double GetCurrencyEarned(int32_t projectNumber, float timeDelta, bool reduceTimers,
                             bool reduceGlobalTimers, bool log);
    double GetCurrencyEarnedAndReduceTimers(float timeDelta, bool reduceGlobalTimers);
    double GetCurrencyEarnedAndReduceTimers(int32_t projectNumber, float timeDelta,
                                            bool reduceGlobalTimers);
    double GetCurrencyEarnedSinceLastActive(int32_t projectNumber, bool reduceTimers);
    // A time skip: every purchased project's earnings over the span, each project's timers
    // advanced by it and the player-wide disaster timers once, not once per project.
    double GetCurrencyEarnedOverSkip(float timeDelta);
    // Runs the active disaster and the wait for new offers down by timeDelta, each to 0.
    void ReduceDisasterTimers(float timeDelta);

    const ProjectData& projectList() const { return projectList_; }
    const PhaseData& phaseDataList() const { return phaseDataList_; }
    const TimedBoostData& boostDataList() const { return boostDataList_; }
    PlayerSaveData& save() const { return save_; }

private:
    struct ProjectFactors;
    ProjectFactors FactorsFor(int32_t projectNumber) const;
    float TimeWith(const ProjectSaveData& project, int32_t phaseNumber, float globalSpeed) const;
    double OutputWith(const ProjectSaveData& project, int32_t phaseNumber, float globalOutput,
                      float projectMultiplier) const;
    const SingleTimedBoostData* BoostRecord(int32_t boostIndex) const;
    bool DoubleUpOwned() const;
    void RunAbilityTimers(PhaseSaveData& phase, const SinglePhaseData& balance, float timeDelta);

    const ProjectData& projectList_;
    const PhaseData& phaseDataList_;
    const TimedBoostData& boostDataList_;
    PlayerSaveData& save_;
    ItemOwnedFn itemOwned_;
};

}  // namespace orvane
