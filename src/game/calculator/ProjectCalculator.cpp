/*
 * Works out how long a phase's cycle takes, what it pays and how much a project earns over a span
 * of time. Cycle time and output come from levels and bought bonuses; abilities, timed boosts and
 * "DoubleUp" are applied on top of them. GetCurrencyEarned is the core: it collects the
 * multipliers that touch all phases, cuts the span into segments with constant factors, runs the
 * working phases through them and then either stores the new cycle state or puts the old one back.
 * Ability timers run down after that, because the segments are built from the time the abilities
 * had left at the start of the span.
 */
#include "game/calculator/ProjectCalculator.h"

#include <algorithm>
#include <cmath>

#include "game/data/PlatformMath.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {

namespace {

const std::string kDoubleUp = "DoubleUp";

bool AbilityActive(const PhaseSaveData& phase) {
    return phase.helperAbility_TimeRemaining > 0;
}

// Other ability types, such as TappingMainWindow, have no part in cycle earnings and are kept out
// of the segments.
bool ChangesEarnings(MultiplierType type) {
    return type == MultiplierType::Output || type == MultiplierType::ProductionSpeed;
}

// The phases both the save and the balance describe; a damaged save with fewer phases
// must not be read past its end.
int32_t PhaseCount(const ProjectSaveData& project, const PhaseData& balance) {
    return static_cast<int32_t>(std::min(project.phases.size(), balance.phases.size()));
}

// Product of the phase's own (not global) bought bonuses of one type, in bonus order.
float OwnBonusProduct(const PhaseSaveData& phase, const SinglePhaseData& balance,
                      MultiplierType type, bool positiveOnly) {
    // Starts at 1, so a phase without matching bonuses is left unchanged. With positiveOnly a
    // factor of 0 or below is skipped as if it had not been bought, instead of wiping out the
    // product.
    float product = 1;
    for (size_t j = 0; j < balance.bonuses.size(); ++j) {
        const BonusData& bonus = balance.bonuses[j];
        if (phase.bonusesPurchased[j] && !bonus.isGlobal && bonus.multiplierType == type &&
            (!positiveOnly || bonus.multiplier > 0)) {
            product *= bonus.multiplier;
        }
    }
    return product;
}

}  // namespace

// Per-project factors shared by every phase of one calculation.
struct ProjectCalculator::ProjectFactors {
    // The factors start at 1, the neutral value for a product.
    float globalSpeed = 1;
    float globalOutput = 1;
    float outputMultiplier = 1;
};

ProjectCalculator::ProjectCalculator(const ProjectData& projectList, const PhaseData& phaseDataList,
                                     const TimedBoostData& boostDataList, PlayerSaveData& save,
                                     ItemOwnedFn itemOwned)
    : projectList_(projectList),
      phaseDataList_(phaseDataList),
      boostDataList_(boostDataList),
      save_(save),
      itemOwned_(std::move(itemOwned)) {}

ProjectCalculator::~ProjectCalculator() = default;

// A calculator built without an itemOwned function asks PlayfabUtils instead; the fixture passes
// its own function so that a test can switch the item on and off.
bool ProjectCalculator::DoubleUpOwned() const {
    return itemOwned_ ? itemOwned_(kDoubleUp) : PlayfabUtils::ItemOwned(kDoubleUp);
}

// Gives nullptr for an index outside the boost list, and callers then treat the boost as having no
// effect. The pointer leads into the list itself, so it must not be kept across a change to that
// list.
const SingleTimedBoostData* ProjectCalculator::BoostRecord(int32_t boostIndex) const {
    if (boostIndex < 0 || static_cast<size_t>(boostIndex) >= boostDataList_.boosts.size()) {
        return nullptr;
    }
    return &boostDataList_.boosts[static_cast<size_t>(boostIndex)];
}

// A bought global bonus counts for the whole project, whichever phase it belongs to. In the
// fixture's BusyProject, phases 5, 10 and 15 have bought a global output bonus of 1.5, so the
// output product is 1.5 * 1.5 * 1.5 = 3.375.
float ProjectCalculator::GetGlobalBonusMultiplier(int32_t projectNumber,
                                                  MultiplierType type) const {
    const ProjectSaveData& project = save_.GetProject(projectNumber);
    float product = 1;
    const int32_t count = PhaseCount(project, phaseDataList_);
    for (int32_t i = 0; i < count; ++i) {
        const auto& bought = project.phases[static_cast<size_t>(i)].bonusesPurchased;
        const auto& bonuses = phaseDataList_.phases[static_cast<size_t>(i)].bonuses;
        for (size_t j = 0; j < bonuses.size(); ++j) {
            const BonusData& bonus = bonuses[j];
            if (bought[j] && bonus.isGlobal && bonus.multiplierType == type &&
                bonus.multiplier > 0) {
                product *= bonus.multiplier;
            }
        }
    }
    return product;
}

// The global products scan the bonuses of all phases. Taking them once per calculation avoids
// repeating that scan for each phase in the loops that call TimeWith and OutputWith.
ProjectCalculator::ProjectFactors ProjectCalculator::FactorsFor(int32_t projectNumber) const {
    ProjectFactors factors;
    factors.globalSpeed = GetGlobalBonusMultiplier(projectNumber, MultiplierType::ProductionSpeed);
    factors.globalOutput = GetGlobalBonusMultiplier(projectNumber, MultiplierType::Output);
    factors.outputMultiplier = save_.GetProject(projectNumber).GetCurrentOutputMultiplier();
    return factors;
}

float ProjectCalculator::TimeWith(const ProjectSaveData& project, int32_t phaseNumber,
                                  float globalSpeed) const {
    const PhaseSaveData& phase = project.GetPhaseSaveData(phaseNumber);
    const SinglePhaseData& balance = phaseDataList_.GetPhase(phaseNumber);
    // A phase's own speed bonus applies whatever its factor.
    const float own = OwnBonusProduct(phase, balance, MultiplierType::ProductionSpeed, false);
    float helper = 1;
    // Helper levels count from 1 and the list from 0: with factors {1, 2, 4}, level 2 gives 2 and
    // level 5 gives 4. Without a helper, or with an empty list, the factor stays 1.
    const auto& levels = balance.helper.multipliers;
    if (phase.helperLevel >= 1 && !levels.empty()) {
        // A level beyond the list (a damaged save) uses the top level.
        helper = levels[std::min(static_cast<size_t>(phase.helperLevel), levels.size()) - 1];
    }
    return balance.time / ((own * globalSpeed) * helper);
}

// The pay for one cycle before abilities, boosts and "DoubleUp". Rounding comes last, after level,
// bonuses and the project multiplier, so the parts are not rounded one by one. A phase at level 0
// has an output of 0.
double ProjectCalculator::OutputWith(const ProjectSaveData& project, int32_t phaseNumber,
                                     float globalOutput, float projectMultiplier) const {
    const PhaseSaveData& phase = project.GetPhaseSaveData(phaseNumber);
    const SinglePhaseData& balance = phaseDataList_.GetPhase(phaseNumber);
    const float own = OwnBonusProduct(phase, balance, MultiplierType::Output, true);
    const float bonusFactor = own * globalOutput;
    return platform_math::Ceiling(((balance.baseOutput * phase.level) * bonusFactor) *
                                  projectMultiplier);
}

// Looks up the global speed bonuses afresh on each call; loops over many phases should use
// FactorsFor with TimeWith instead.
float ProjectCalculator::GetTime(int32_t projectNumber, int32_t phaseNumber) const {
    return TimeWith(save_.GetProject(projectNumber), phaseNumber,
                    GetGlobalBonusMultiplier(projectNumber, MultiplierType::ProductionSpeed));
}

float ProjectCalculator::GetCurrentProjectTime(int32_t phaseNumber) const {
    return GetTime(save_.data.currentProject, phaseNumber);
}

double ProjectCalculator::GetOutput(int32_t projectNumber, int32_t phaseNumber) const {
    const ProjectSaveData& project = save_.GetProject(projectNumber);
    return OutputWith(project, phaseNumber,
                      GetGlobalBonusMultiplier(projectNumber, MultiplierType::Output),
                      project.GetCurrentOutputMultiplier());
}

double ProjectCalculator::GetCurrentProjectOutput(int32_t phaseNumber) const {
    return GetOutput(save_.data.currentProject, phaseNumber);
}

// An ability counts here while its time runs, whatever the level of the phase that owns it or of
// its helper. Tests rely on this when a global ability on an otherwise idle phase 2 speeds up
// phase 1.
float ProjectCalculator::GetGlobalHelperMultiplier(int32_t projectNumber,
                                                   MultiplierType type) const {
    const ProjectSaveData& project = save_.GetProject(projectNumber);
    float product = 1;
    const int32_t count = PhaseCount(project, phaseDataList_);
    for (int32_t i = 0; i < count; ++i) {
        const auto& ability = phaseDataList_.phases[static_cast<size_t>(i)].helper.ability;
        if (AbilityActive(project.phases[static_cast<size_t>(i)]) && ability.isGlobal &&
            ability.multiplierType == type && ability.multiplier > 0) {
            product *= ability.multiplier;
        }
    }
    return product;
}

float ProjectCalculator::GetCurrentProjectGlobalHelperMultiplier(MultiplierType type) const {
    return GetGlobalHelperMultiplier(save_.data.currentProject, type);
}

float ProjectCalculator::GetHelperMultiplier(int32_t projectNumber, int32_t phaseNumber,
                                             MultiplierType type) const {
    const PhaseSaveData& phase = save_.GetProject(projectNumber).GetPhaseSaveData(phaseNumber);
    const auto& ability = phaseDataList_.GetPhase(phaseNumber).helper.ability;
    // A global ability is left out here because the project-wide product below already holds it.
    // Counting it twice would turn a factor of 5 into 25 for the phase that owns it.
    const float own = AbilityActive(phase) && !ability.isGlobal && ability.multiplierType == type
                          ? ability.multiplier
                          : 1.0f;
    return own * GetGlobalHelperMultiplier(projectNumber, type);
}

float ProjectCalculator::GetCurrentProjectHelperMultiplier(int32_t phaseNumber,
                                                           MultiplierType type) const {
    return GetHelperMultiplier(save_.data.currentProject, phaseNumber, type);
}

// Tapping abilities add up instead of multiplying, so 0 means that none is running.
// RunAbilityTimers depends on that to notice the end of the last one.
float ProjectCalculator::GetTapMultiplier() const {
    const ProjectSaveData& project = save_.GetCurrentProject();
    float sum = 0;
    const int32_t count = PhaseCount(project, phaseDataList_);
    for (int32_t i = 0; i < count; ++i) {
        const auto& ability = phaseDataList_.phases[static_cast<size_t>(i)].helper.ability;
        if (AbilityActive(project.phases[static_cast<size_t>(i)]) &&
            ability.multiplierType == MultiplierType::TappingMainWindow) {
            sum += ability.multiplier;
        }
    }
    return sum;
}

// Time is measured up to the project's last active time, not up to the clock: a boost of 3600
// seconds started 10 seconds before that moment has 3590 left. A boost started later than the last
// active time still has its full duration. The result goes below zero for a boost that has run
// out, so callers test for more than 0.
float ProjectCalculator::GetBoostTimeRemaining(const TimedBoostSaveData& boost,
                                               int32_t projectNumber) const {
    const SingleTimedBoostData* record = BoostRecord(boost.boostIndex);
    if (record == nullptr) {
        return 0;
    }
    const DateTime lastActive = save_.GetProject(projectNumber).lastActiveTime();
    const float elapsed = static_cast<float>(lastActive.SecondsSince(boost.timeStarted()));
    return record->duration - std::max(0.0f, elapsed);
}

float ProjectCalculator::TimeRemaining(const TimedBoostSaveData& boost) const {
    return GetBoostTimeRemaining(boost, save_.data.currentProject);
}

// Running output boosts add up, and "DoubleUp" then doubles the sum: boosts of 2 and 3 give 5, or
// 10 with the item owned.
float ProjectCalculator::GetTotalBoostMultiplier() const {
    float sum = 0;
    const auto& boosts = save_.data.activeBoosts;
    // Walks from the last boost to the first without letting the unsigned index drop below zero.
    // GetCurrencyEarned goes through the boosts in the same order, so both add the floats up
    // alike.
    for (size_t i = boosts.size(); i-- > 0;) {
        const SingleTimedBoostData* record = BoostRecord(boosts[i].boostIndex);
        if (record != nullptr && record->multiplierType == MultiplierType::Output &&
            TimeRemaining(boosts[i]) > 0) {
            sum += record->multiplier;
        }
    }
    // With no boost running the sum is 0, and the floor of 1 keeps the normal pay.
    const float total = std::max(1.0f, sum);
    return DoubleUpOwned() ? total * 2 : total;
}

double ProjectCalculator::GetCurrencyPerSecond(bool includeHelperMultipliers,
                                               bool includePotential) const {
    return GetCurrencyPerSecond(save_.data.currentProject, includeHelperMultipliers,
                                includePotential);
}

// A steady rate from output over cycle time, added up over the phases. The helper multipliers it
// can include are those for output; speed abilities and timed boosts do not enter. With
// includePotential, phases without a helper count as if they ran without pause.
double ProjectCalculator::GetCurrencyPerSecond(int32_t projectNumber, bool includeHelperMultipliers,
                                               bool includePotential) const {
    const ProjectSaveData& project = save_.GetProject(projectNumber);
    const ProjectFactors factors = FactorsFor(projectNumber);
    double sum = 0;
    const int32_t count = PhaseCount(project, phaseDataList_);
    for (int32_t n = 1; n <= count; ++n) {
        if (project.GetPhaseSaveData(n).helperLevel <= 0 && !includePotential) {
            continue;
        }
        const float m = includeHelperMultipliers
                            ? GetHelperMultiplier(projectNumber, n, MultiplierType::Output)
                            : 1.0f;
        const double output =
            OutputWith(project, n, factors.globalOutput, factors.outputMultiplier);
        sum += (output * m) / TimeWith(project, n, factors.globalSpeed);
    }
    if (DoubleUpOwned()) {
        sum *= 2;
    }
    return platform_math::Ceiling(sum);
}

namespace {

// A stretch of an earning step during which the same multipliers are in force.
struct Segment {
    // Length and end are in seconds, the end counted from the start of the step. The speed and
    // outF factors are products, while boostSum is a sum that stays 0 without boosts.
    float length;
    float end;
    float speed;
    float outF;
    float boostSum;
};

// For a step of 10 seconds with speed 2 for 4 seconds and a boost of 3 for all 10, this gives one
// segment of 4 seconds with speed 2 and boostSum 3, then one of 6 seconds with speed 1 and
// boostSum 3. A step of length 0 gives no segments, so nothing is earned.
void BuildSegments(const std::vector<Mult>& entries, float timeDelta,
                   std::vector<Segment>& segments) {
    // The entries' durations, sorted, are the breakpoints of the step: a multiplier is in
    // force from the start of the step until its own duration. Each segment between two
    // breakpoints runs at the factors of the entries still in force, multiplied (or, for
    // boosts, added) in list order.
    static thread_local std::vector<float> ends;
    ends.clear();
    for (const Mult& e : entries) {
        ends.push_back(std::min(e.duration, timeDelta));
    }
    // The end of the step is a breakpoint of its own, so a step without multipliers still gets one
    // segment with neutral factors.
    ends.push_back(timeDelta);
    std::sort(ends.begin(), ends.end());

    segments.clear();
    float start = 0;
    for (const float end : ends) {
        // Entries that end together leave equal breakpoints, and those would make empty segments.
        if (!(end > start)) {
            continue;
        }
        Segment segment{end - start, end, 1, 1, 0};
        for (const Mult& e : entries) {
            // Uses the same clamped value as the breakpoints, so the comparison is exact and an
            // entry covers a segment either completely or not at all.
            if (std::min(e.duration, timeDelta) < end) {
                continue;
            }
            if (e.type == MultiplierType::ProductionSpeed) {
                segment.speed *= e.amount;
            } else if (e.type == MultiplierType::Output) {
                if (e.isBoost) {
                    segment.boostSum += e.amount;
                } else {
                    segment.outF *= e.amount;
                }
            }
        }
        segments.push_back(segment);
        start = end;
    }
}

// One phase working through an earning step.
struct PhaseRun {
    // Points into the save, so the project's list of phases must not be resized during a step.
    PhaseSaveData* phase = nullptr;
    // Cycle length before abilities; Advance divides it by the speed of the stretch.
    float cycleTime = 0;
    double output = 0;
    // Share of the running cycle still to go, from 1 for a whole cycle down to 0. This is a
    // working copy that GetCurrencyEarned stores at the end if the step is to be kept.
    float fraction = 0;
    // The phase's state before the step touched it, needed to undo a preview.
    float savedFraction = 0;
    bool savedInProgress = false;
    double total = 0;
    bool working = true;
    // The cycle length at the last speed, so stretches at one speed divide once.
    float lastSpeed = 0;
    float cycle = 0;
    // True when an ability that acts on this phase alone is in force; the entry itself is then in
    // own.
    bool hasOwn = false;
    Mult own;

    // Runs a stretch of the step at fixed factors: finishes the running cycle if the stretch
    // is long enough, counts the whole cycles after it and carries the rest into the
    // fraction. A manual phase stops after its one cycle.
    void Advance(float length, float speed, float outF, float boostSum) {
        // Boosts add up (as in the total boost multiplier); other factors multiply.
        const float boostF = std::max(1.0f, boostSum);
        // The speed is a product of factors above 0, so it differs from the initial 0 and the
        // first stretch works out the cycle length.
        if (speed != lastSpeed) {
            lastSpeed = speed;
            cycle = cycleTime / speed;
        }
        // Time left after the running cycle ends; exactly 0 still counts as finished. With a
        // length of 10, a cycle of 3 and a fraction of 0.5, the rest is 8.5: two more whole cycles
        // fit, three are paid, and the 2.5 seconds left over leave a fraction of 1 - 2.5 / 3,
        // about 0.17.
        const float rest = length - cycle * fraction;
        if (rest >= 0) {
            if (phase->helperLevel < 1) {
                fraction = 0;
                // Written straight to the save, even in a preview; GetCurrencyEarned restores the
                // flag from savedInProgress.
                phase->inProgress = false;
                working = false;
                total += ((output * 1.0) * outF) * boostF;
                return;
            }
            // The cycles completed count from the single-precision quotient; the fraction
            // left uses the exact remainder.
            const float ratio = rest / cycle;
            double quotient;
            float remainder;
            // The limit is 2 to the power of 24, beyond which a float cannot hold every whole
            // number. Larger quotients take the floor in double, which also keeps the cast to
            // int32_t within range.
            if (ratio < 16777216.0f) {
                quotient = static_cast<double>(static_cast<int32_t>(ratio));
                double exact = static_cast<double>(rest) - quotient * static_cast<double>(cycle);
                if (exact < 0) {
                    exact += static_cast<double>(cycle);
                } else if (exact >= static_cast<double>(cycle)) {
                    exact -= static_cast<double>(cycle);
                }
                remainder = static_cast<float>(exact);
            } else {
                quotient = std::floor(static_cast<double>(ratio));
                remainder = std::fmod(rest, cycle);
            }
            // A remainder of 0 gives 1, a new cycle that has not begun to run down.
            fraction = 1.0f - remainder / cycle;
            // The extra 1 is the cycle that was already running. A cycle is paid at the factors of
            // the stretch in which it ends, even if it began under others.
            total += ((output * (quotient + 1.0)) * outF) * boostF;
        } else {
            // Progress is kept as a share of the cycle, not in seconds, so when the speed changes
            // the time still to go scales with it.
            fraction = fraction - length / cycle;
        }
    }
};

// Segments are cut at the ends of the shared multipliers only. A phase's own ability may end
// inside a segment, and that segment is then split for this phase alone.
void RunPhases(std::vector<PhaseRun>& runs, const std::vector<Segment>& segments) {
    // Segment by segment across all phases: the phases are independent, so the processor
    // overlaps their divisions instead of waiting on one phase's chain.
    float start = 0;
    for (const Segment& s : segments) {
        const float segmentStart = start;
        start = s.end;
        for (PhaseRun& run : runs) {
            if (!run.working) {
                continue;
            }
            if (!run.hasOwn || run.own.duration <= segmentStart) {
                run.Advance(s.length, s.speed, s.outF, s.boostSum);
                continue;
            }
            // The phase's own ability is last in list order, so it multiplies in last.
            const bool speedAbility = run.own.type == MultiplierType::ProductionSpeed;
            const float withSpeed = speedAbility ? s.speed * run.own.amount : s.speed;
            const float withOutF = speedAbility ? s.outF : s.outF * run.own.amount;
            if (run.own.duration >= s.end) {
                run.Advance(s.length, withSpeed, withOutF, s.boostSum);
                continue;
            }
            // With a segment from 0 to 10 and an ability that ends at 4, the phase runs 4 seconds
            // with it and 6 without.
            run.Advance(run.own.duration - segmentStart, withSpeed, withOutF, s.boostSum);
            // A manual phase may have finished in the first part. Its fraction is then 0, so
            // running the second part would pay the same cycle again.
            if (run.working) {
                run.Advance(s.end - run.own.duration, s.speed, s.outF, s.boostSum);
            }
        }
    }
}

}  // namespace

// Moves an ability from running to cooling down to ready. With 2 seconds left, a step of 5 and a
// cooldown of 60, the ability ends 3 seconds before the step does and 57 seconds of cooldown
// remain.
void ProjectCalculator::RunAbilityTimers(PhaseSaveData& phase, const SinglePhaseData& balance,
                                         float timeDelta) {
    const SingleHelperAbilityData& ability = balance.helper.ability;
    if (phase.helperAbility_TimeRemaining > 0) {
        phase.helperAbility_TimeRemaining -= timeDelta;
        if (phase.helperAbility_TimeRemaining <= 0) {
            // The overshoot of the step shortens the cooldown.
            phase.helperAbility_CooldownTimeRemaining =
                ability.cooldown + phase.helperAbility_TimeRemaining;
            phase.helperAbility_TimeRemaining = 0;
            // The tutorial event waits until no tapping ability is running in the current project.
            // If two of them end in the same step, the phase handled later raises it.
            if (ability.multiplierType == MultiplierType::TappingMainWindow &&
                GetTapMultiplier() == 0) {
                mainWindowTutorialExit.Raise();
            }
        }
    } else if (phase.helperAbility_CooldownTimeRemaining > 0) {
        phase.helperAbility_CooldownTimeRemaining -= timeDelta;
    }
    // A step longer than what is left of the cooldown, or than the ability and its cooldown
    // together, must not leave a negative time.
    if (phase.helperAbility_CooldownTimeRemaining < 0) {
        phase.helperAbility_CooldownTimeRemaining = 0;
    }
}

// Returns what the project earns in timeDelta seconds without adding it to any balance. With
// reduceTimers the cycles and ability timers move on; without it the call is a preview and the
// cycle state is put back. The disaster timers follow reduceGlobalTimers alone, so a pure preview
// needs both flags off.
double ProjectCalculator::GetCurrencyEarned(int32_t projectNumber, float timeDelta,
                                            bool reduceTimers, bool reduceGlobalTimers,
                                            bool /*log*/) {
    // A span that runs backwards (the clock was set back) earns nothing and must not give
    // abilities time back.
    if (!(timeDelta > 0)) {
        timeDelta = 0;
    }
    PlayerSaveDataToSave& data = save_.data;
    if (reduceGlobalTimers) {
        ReduceDisasterTimers(timeDelta);
    }

    ProjectSaveData& project = save_.GetProject(projectNumber);
    const int32_t count = PhaseCount(project, phaseDataList_);

    // The buffers here and below keep their memory between calls, so a step made each frame need
    // not allocate. They are shared by all calls on a thread: nothing that could call this method
    // again may run while they are in use. The event in RunAbilityTimers comes after their last
    // use.
    static thread_local std::vector<Mult> shared;
    static thread_local std::vector<Segment> segments;
    shared.clear();
    for (int32_t n = 1; n <= count; ++n) {
        const PhaseSaveData& phase = project.GetPhaseSaveData(n);
        const auto& ability = phaseDataList_.GetPhase(n).helper.ability;
        // Abilities that act on a single phase are left for its PhaseRun. The test for a factor
        // above 0 also protects the division by speed in Advance.
        if (AbilityActive(phase) && ability.isGlobal && ability.multiplier > 0 &&
            ChangesEarnings(ability.multiplierType)) {
            shared.emplace_back(std::min(timeDelta, phase.helperAbility_TimeRemaining),
                                ability.multiplier, ability.multiplierType, false);
        }
    }
    for (size_t i = data.activeBoosts.size(); i-- > 0;) {
        const TimedBoostSaveData& boost = data.activeBoosts[i];
        const SingleTimedBoostData* record = BoostRecord(boost.boostIndex);
        if (record == nullptr || record->multiplierType != MultiplierType::Output) {
            continue;
        }
        const float d = save_.GetDurationToApply(boost, projectNumber, record->duration, timeDelta);
        if (d > 0) {
            // The last argument marks a boost, which is added to boostSum instead of being
            // multiplied in.
            shared.emplace_back(d, record->multiplier, MultiplierType::Output, true);
        }
    }

    BuildSegments(shared, timeDelta, segments);

    const ProjectFactors factors = FactorsFor(projectNumber);
    static thread_local std::vector<PhaseRun> runs;
    runs.clear();
    for (int32_t n = 1; n <= count; ++n) {
        PhaseSaveData& phase = project.GetPhaseSaveData(n);
        // Must be read before the lines below start a cycle, or a preview would restore the
        // changed state.
        const float savedFraction = phase.fractionOfCycleRemaining;
        const bool savedInProgress = phase.inProgress;
        const float cycleTime = TimeWith(project, n, factors.globalSpeed);
        // A phase with a helper starts by itself, with a whole cycle to go.
        if (phase.helperLevel >= 1 && !phase.inProgress) {
            phase.inProgress = true;
            phase.fractionOfCycleRemaining = 1;
        }
        // A partly run cycle goes on even if its flag is not set.
        if (phase.fractionOfCycleRemaining > 0 && phase.fractionOfCycleRemaining < 1) {
            phase.inProgress = true;
        }
        // An idle manual phase earns nothing. Neither condition above has changed it, so there is
        // nothing to restore.
        if (!phase.inProgress) {
            continue;
        }
        PhaseRun& run = runs.emplace_back();
        run.phase = &phase;
        run.cycleTime = cycleTime;
        run.output = OutputWith(project, n, factors.globalOutput, factors.outputMultiplier);
        run.fraction = phase.fractionOfCycleRemaining;
        run.savedFraction = savedFraction;
        run.savedInProgress = savedInProgress;
        const auto& ability = phaseDataList_.GetPhase(n).helper.ability;
        run.hasOwn = AbilityActive(phase) && !ability.isGlobal && ability.multiplier > 0 &&
                     ChangesEarnings(ability.multiplierType);
        if (run.hasOwn) {
            // Cut to the step, as the shared entries are.
            run.own = Mult(std::min(timeDelta, phase.helperAbility_TimeRemaining),
                           ability.multiplier, ability.multiplierType, false);
        }
    }
    RunPhases(runs, segments);

    double total = 0;
    for (const PhaseRun& run : runs) {
        total += run.total;
        // A preview (the map's earnings of a project not on screen) changes nothing: a manual
        // phase whose cycle it ran to the end must still be running, or that cycle never pays.
        if (reduceTimers) {
            // The inProgress flag needs no store here, since the setup above and Advance have
            // already written it to the save.
            run.phase->fractionOfCycleRemaining = run.fraction;
        } else {
            run.phase->fractionOfCycleRemaining = run.savedFraction;
            run.phase->inProgress = run.savedInProgress;
        }
    }
    // Runs after the earnings, which still needed the old remaining times, and covers idle phases
    // too, so their abilities and cooldowns run down as well.
    if (reduceTimers) {
        for (int32_t n = 1; n <= count; ++n) {
            RunAbilityTimers(project.GetPhaseSaveData(n), phaseDataList_.GetPhase(n), timeDelta);
        }
    }
    return DoubleUpOwned() ? total * 2 : total;
}

// Counts down the active disaster and the wait before disasters repopulate, each stopping at 0.
// The guard is needed here as well, because GetCurrencyEarnedOverSkip passes its span unchecked
// and a negative one would lengthen the timers.
void ProjectCalculator::ReduceDisasterTimers(float timeDelta) {
    if (!(timeDelta > 0)) {
        return;
    }
    PlayerSaveDataToSave& data = save_.data;
    if (data.activeDisaster && data.activeDisaster->timeRemaining > 0) {
        data.activeDisaster->timeRemaining =
            std::max(0.0f, data.activeDisaster->timeRemaining - timeDelta);
    }
    if (data.timeRemainingBeforeDisastersRepopulate > 0) {
        data.timeRemainingBeforeDisastersRepopulate =
            std::max(0.0f, data.timeRemainingBeforeDisastersRepopulate - timeDelta);
    }
}

// Pays all purchased projects for the same span and moves their cycles and abilities on. Without a
// project list the total is 0.
double ProjectCalculator::GetCurrencyEarnedOverSkip(float timeDelta) {
    double total = 0;
    const auto count = save_.projects ? static_cast<int32_t>(save_.projects->size()) : 0;
    for (int32_t n = 1; n <= count; ++n) {
        if ((*save_.projects)[static_cast<size_t>(n - 1)].isPurchased) {
            // Passes false for the global timers: with three projects, a skip of 60 seconds would
            // otherwise take 180 seconds off the disaster timers.
            total += GetCurrencyEarnedAndReduceTimers(n, timeDelta, false);
        }
    }
    // The skip is one span of time for the player, however many projects it pays.
    ReduceDisasterTimers(timeDelta);
    return total;
}

// A step of the project on screen that is kept, not previewed: cycles and ability timers move on.
double ProjectCalculator::GetCurrencyEarnedAndReduceTimers(float timeDelta,
                                                           bool reduceGlobalTimers) {
    return GetCurrencyEarned(save_.data.currentProject, timeDelta, true, reduceGlobalTimers, false);
}

double ProjectCalculator::GetCurrencyEarnedAndReduceTimers(int32_t projectNumber, float timeDelta,
                                                           bool reduceGlobalTimers) {
    return GetCurrencyEarned(projectNumber, timeDelta, true, reduceGlobalTimers, false);
}

// Pays for the time between the project's last activity and now, leaving the disaster timers
// alone. If the clock has been set back the span is negative and GetCurrencyEarned treats it as 0.
double ProjectCalculator::GetCurrencyEarnedSinceLastActive(int32_t projectNumber,
                                                           bool reduceTimers) {
    ProjectSaveData& project = save_.GetProject(projectNumber);
    const float seconds = static_cast<float>(save_.Now().SecondsSince(project.lastActiveTime()));
    const double earned = GetCurrencyEarned(projectNumber, seconds, reduceTimers, false, false);
    if (reduceTimers) {
        // Comes after the earnings, which are measured from the old last active time. A preview
        // leaves that time alone, so the same span can still be paid later.
        project.StillActive();
    }
    return earned;
}

}  // namespace orvane
