/*
 * Works out from the saved game which notifications are due later and in how many seconds.
 * PlanNotifications runs three planners over one list: the active mission, the helper ability that
 * is ready soonest, and each timed boost that will end. A planner with nothing to announce adds
 * nothing, so the list may be empty.
 */
#include "game/kit/NotificationPlan.h"

#include <cmath>
#include <limits>

#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Rejects zero and negative times, which are already past, and also NaN and infinity, which give
// no usable delay.
bool Later(float seconds) {
    return std::isfinite(seconds) && seconds > 0;
}

void PlanMission(const GameContext& context, std::vector<PlannedNotification>& out) {
    const PlayerSaveDataToSave& data = context.saveData.data;
    // The active check comes first because activeDisaster is dereferenced right after it.
    if (!data.disasterIsActive() || !Later(data.activeDisaster->timeRemaining)) {
        return;
    }
    out.push_back({"mission", "Your relief mission is back",
                   "The team has finished the mission. Come and collect what they brought home.",
                   data.activeDisaster->timeRemaining});
}

void PlanAbility(const GameContext& context, std::vector<PlannedNotification>& out) {
    const auto& phases = context.balance.phaseData.phases;
    ProjectSaveData& project = context.saveData.GetCurrentProject();
    float soonest = std::numeric_limits<float>::infinity();
    const SingleHelperAbilityData* first = nullptr;
    // Phases are numbered from 1 in the save but from 0 in the balance data, hence n - 1 below.
    // The loop stops at the shorter of the two.
    for (int32_t n = 1; n <= kSavedPhasesPerProject && static_cast<size_t>(n) <= phases.size();
         ++n) {
        const PhaseSaveData& saved = project.GetPhaseSaveData(n);
        const SingleHelperAbilityData& ability = phases[static_cast<size_t>(n - 1)].helper.ability;
        if (saved.helperLevel < ability.availableAtLevel) {
            continue;
        }
        // A running ability cools down for its whole cooldown once it ends.
        const float ready = saved.helperAbility_TimeRemaining > 0
                                ? saved.helperAbility_TimeRemaining + ability.cooldown
                                : saved.helperAbility_CooldownTimeRemaining;
        // The strict comparison keeps the lower phase when two are ready at the same time.
        if (Later(ready) && ready < soonest) {
            soonest = ready;
            first = &ability;
        }
    }
    if (first == nullptr) {
        return;
    }
    const std::string name = first->name.empty() ? "A helper's ability" : first->name;
    out.push_back({"ability", "An ability is ready",
                   name + " is ready to use again. Your helpers are waiting for you.", soonest});
}

void PlanBoosts(const GameContext& context, std::vector<PlannedNotification>& out) {
    const PlayerSaveDataToSave& data = context.saveData.data;
    const auto& kinds = context.balance.timedBoostData.boosts;
    for (size_t i = 0; i < data.activeBoosts.size(); ++i) {
        const TimedBoostSaveData& boost = data.activeBoosts[i];
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (boost.boostIndex < 0 || static_cast<size_t>(boost.boostIndex) >= kinds.size() ||
            kinds[static_cast<size_t>(boost.boostIndex)].duration <= 0) {
            continue;  // unknown, or a boost without end
        }
        const float left = context.calculator.GetBoostTimeRemaining(boost, data.currentProject);
        if (!Later(left)) {
            continue;
        }
        const std::string& title = kinds[static_cast<size_t>(boost.boostIndex)].title;
        // The id uses the position in the saved list, so two boosts of the same kind stay
        // distinct; skipped boosts leave gaps in the numbering.
        out.push_back({"boost" + std::to_string(i), "Your boost has run out",
                       (title.empty() ? std::string("Your boost") : title) +
                           " has ended. Your projects carry on at their usual pace.",
                       left});
    }
}

}  // namespace

std::vector<PlannedNotification> PlanNotifications(const GameContext& context) {
    std::vector<PlannedNotification> out;
    PlanMission(context, out);
    PlanAbility(context, out);
    PlanBoosts(context, out);
    return out;
}

}  // namespace orvane
