#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/DateTime.h"
#include "game/state/SaveRecords.h"

namespace orvane {

class PlayerSaveData;

inline constexpr int kSavedPhasesPerProject = 15;

// The progress of one project. Its own number and owner are not saved; `Init` and the
// owning PlayerSaveData set them again after every load.
class ProjectSaveData {
public:
    double pendingWelcomeBackCurrency = 0;
    int32_t timesReset = 0;
    bool isPurchased = false;
    bool isCompleted = false;
    bool wasCompleted = false;
    bool isGlobal = false;
    // Element k is phase k + 1; 15 entries once initialised.
    std::vector<PhaseSaveData> phases;

    // Sets the project's number and creates the 15 phases if there are none.
    void Init(int32_t projectNumber);
    int32_t projectNumber() const { return projectNumber_; }
    // The number as a save file stored it; `Init` sets it again after the load's merge.
    void SetStoredNumber(int32_t projectNumber) { projectNumber_ = projectNumber; }

    PhaseSaveData& GetPhaseSaveData(int32_t phaseNumber) { return phases[phaseNumber - 1]; }
    const PhaseSaveData& GetPhaseSaveData(int32_t phaseNumber) const {
        return phases[phaseNumber - 1];
    }

    void PurchaseProject() { isPurchased = true; }
    // Marks the project completed and saves at once; nothing when already completed.
    void CompleteProject();
    // Records the current time as the moment up to which this project's time is accounted.
    void StillActive();
    // The last-active time; the minimum date-time when none is recorded, now when the
    // recorded one is not plausible (before 2000 or far ahead of the clock).
    DateTime lastActiveTime() const;
    // The entry as stored, when there is one.
    std::optional<JsonDateTime> StoredLastActiveTime() const;

    // 2.2^(project - 1) x 2.4^resets, in single precision.
    float GetOutputMultiplier(int32_t resetFactor) const;
    float GetCurrentOutputMultiplier() const { return GetOutputMultiplier(timesReset); }
    float GetNextOutputMultiplier() const { return GetOutputMultiplier(timesReset + 1); }
    // Earnings since the last reset measured against the amount a reset needs; 1 or more
    // means a reset is possible.
    float PrestigeProgress() const;
    bool ReadyToPrestige() const;

private:
    friend class PlayerSaveData;
    int32_t projectNumber_ = 0;
    PlayerSaveData* owner_ = nullptr;
};

}  // namespace orvane
