#pragma once

#include <cstdint>

#include "game/data/PhaseData.h"

namespace orvane {

class PlayerSaveData;
class ProjectSaveData;
struct PhaseSaveData;

// The purchase and activation rules of phase bonuses and helper abilities, shared by their own
// screens and by the menu's buy-all and activate-all shortcuts.

// Buys bonus `bonusIndex` (from 0) of phase `phaseNumber` of the current project when the phase
// has reached the bonus's level, it is not bought yet and the player can afford it; true when
// it was bought.
bool PurchaseBonusIfAvailable(PlayerSaveData& save, const SinglePhaseData& phase,
                              int32_t phaseNumber, int32_t bonusIndex);

// Every bonus of the current project PurchaseBonusIfAvailable would buy, lower phases first;
// returns how many were bought.
int32_t PurchaseAllAvailableBonuses(PlayerSaveData& save, const PhaseData& phases);

// The helper of `saved` has reached the level of `ability`: the ability can be used at all.
bool AbilityIsUnlocked(const PhaseSaveData& saved, const SingleHelperAbilityData& ability);

// The ability is unlocked and neither runs nor cools down: ActivateAbilityIfReady would start
// it.
bool AbilityIsReady(const PhaseSaveData& saved, const SingleHelperAbilityData& ability);

// Some phase of `project` with authored data passes `test` with its helper's ability.
bool AnyPhaseAbility(const PhaseData& phases, const ProjectSaveData& project,
                     bool (*test)(const PhaseSaveData&, const SingleHelperAbilityData&));

// Starts `ability` on `saved` when its helper has reached the ability's level and it neither
// runs nor cools down; true when it was started.
bool ActivateAbilityIfReady(PhaseSaveData& saved, const SingleHelperAbilityData& ability);

}  // namespace orvane
