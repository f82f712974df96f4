#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/state/SaveRecords.h"

namespace orvane {

// The global part of the player's progress. Field order is the order of members in both
// save formats.
struct PlayerSaveDataToSave {
    int32_t versionNumber = 0;
    int32_t unclaimedGems = 0;
    double totalEarningsAllTime = 0;
    double highestEverMainCurrency = 0;
    JsonDateTime lastPrestigeDate;
    int32_t currentProject = 1;
    int32_t trucksCollected = 0;
    int32_t disastersCompleted = 0;
    float timeRemainingBeforeDisastersRepopulate = 0;
    std::vector<int32_t> disasterSeeds;
    std::optional<DisasterSaveData> activeDisaster;
    std::vector<int32_t> achievementsClaimedLevels;
    std::vector<TimedBoostSaveData> activeBoosts;
    JsonDateTime lastDonationTime;
    // Per-project lists: element k belongs to project k + 1.
    std::vector<double> currencyTotals;
    std::vector<double> totalsEarnedThisPrestige;
    std::vector<JsonDateTime> lastActiveTimes;

    bool disasterIsActive() const {
        return activeDisaster.has_value() && activeDisaster->seed != 0;
    }

    // The current project's balance and earnings since its last reset. Reading grows the
    // list with 0 entries up to the current project.
    double currentProjectCurrency();
    void SetCurrentProjectCurrency(double value);
    double currentProjectEarnedThisPrestige();
    void SetCurrentProjectEarnedThisPrestige(double value);

    // The latest last-active time of all projects; the minimum date-time when none.
    DateTime GetMostRecentTime() const;
};

}  // namespace orvane
