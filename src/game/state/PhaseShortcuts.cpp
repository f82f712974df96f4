/*
 * Buys phase bonuses and starts helper abilities in the player's save. PurchaseAllAvailableBonuses
 * repeats the single purchase, each one tested against the balance the earlier ones left. The
 * ability checks build on one another, from unlocked to ready to started, and AnyPhaseAbility
 * applies such a check across a project.
 */
#include "game/state/PhaseShortcuts.h"

#include <algorithm>

#include "game/state/PlayerSaveData.h"

namespace orvane {

bool PurchaseBonusIfAvailable(PlayerSaveData& save, const SinglePhaseData& phase,
                              int32_t phaseNumber, int32_t bonusIndex) {
    if (phaseNumber < 1 || phaseNumber > kSavedPhasesPerProject || bonusIndex < 0 ||
        bonusIndex >= kBonusesPerPhase || bonusIndex >= kSavedBonusesPerPhase) {
        return false;
    }
    const BonusData& bonus = phase.bonuses[static_cast<size_t>(bonusIndex)];
    PhaseSaveData& saved = save.GetCurrentProject().GetPhaseSaveData(phaseNumber);
    bool& bought = saved.bonusesPurchased[static_cast<size_t>(bonusIndex)];
    if (saved.level < bonus.level || bought || !save.CanAfford(bonus.cost)) {
        return false;
    }
    // Comes after the CanAfford test because SpendCurrency does not check the balance itself. The
    // flag set next keeps the same bonus from being charged twice.
    save.SpendCurrency(bonus.cost);
    bought = true;
    return true;
}

int32_t PurchaseAllAvailableBonuses(PlayerSaveData& save, const PhaseData& phases) {
    int32_t bought = 0;
    // Ends at the last authored phase, so GetPhase is not asked for one beyond the list.
    const int32_t count =
        std::min(static_cast<int32_t>(phases.phases.size()), kSavedPhasesPerProject);
    for (int32_t n = 1; n <= count; ++n) {
        for (int32_t k = 0; k < kBonusesPerPhase; ++k) {
            if (PurchaseBonusIfAvailable(save, phases.GetPhase(n), n, k)) {
                ++bought;
            }
        }
    }
    return bought;
}

bool AbilityIsUnlocked(const PhaseSaveData& saved, const SingleHelperAbilityData& ability) {
    return saved.helperLevel >= ability.availableAtLevel;
}

bool AbilityIsReady(const PhaseSaveData& saved, const SingleHelperAbilityData& ability) {
    return AbilityIsUnlocked(saved, ability) && saved.helperAbility_TimeRemaining == 0 &&
           saved.helperAbility_CooldownTimeRemaining == 0;
}

bool AnyPhaseAbility(const PhaseData& phases, const ProjectSaveData& project,
                     bool (*test)(const PhaseSaveData&, const SingleHelperAbilityData&)) {
    // Saved and authored phases are paired by index, so the shorter list ends the walk.
    const size_t count = std::min(phases.phases.size(), project.phases.size());
    for (size_t i = 0; i < count; ++i) {
        if (test(project.phases[i], phases.phases[i].helper.ability)) {
            return true;
        }
    }
    return false;
}

bool ActivateAbilityIfReady(PhaseSaveData& saved, const SingleHelperAbilityData& ability) {
    if (!AbilityIsReady(saved, ability)) {
        return false;
    }
    // While this time is not 0 AbilityIsReady is false, so another call cannot restart a running
    // ability.
    saved.helperAbility_TimeRemaining = ability.duration;
    return true;
}

}  // namespace orvane
