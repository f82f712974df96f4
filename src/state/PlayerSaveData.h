#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DateTime.h"
#include "state/PlayerSaveDataToSave.h"
#include "state/ProjectSaveData.h"

namespace orvane {

// All of the player's progress: the global part and one record per project.
//
// The game reaches its one record through `instance()`. Everything else takes a
// PlayerSaveData by reference, so tests build their own with their own clock.
class PlayerSaveData {
public:
    using Clock = std::function<DateTime()>;

    // A bare record, as the loader makes it: a new global part and no project list.
    explicit PlayerSaveData(Clock clock = {});
    // Project records point back at their owner, so the record stays where it was made.
    PlayerSaveData(const PlayerSaveData&) = delete;
    PlayerSaveData& operator=(const PlayerSaveData&) = delete;
    // A new game: project 1 purchased and global, phase 1 at level 1.
    static std::unique_ptr<PlayerSaveData> NewGame(Clock clock = {});

    // The game's record, created as a new game on first use.
    static PlayerSaveData& instance();

    // Seconds since the last save; counted by the project screen, reset by every save.
    static inline float timeSinceLastSave = 0;

    bool hasLoadedOnce = false;
    PlayerSaveDataToSave data;
    // A deque, so growing the list never moves a record another part holds.
    std::optional<std::deque<ProjectSaveData>> projects;

    int32_t projectsPurchased() const;
    int32_t projectsCompleted() const;

    void AddProject(bool isProject1);
    // Grows the project list up to projectNumber with ordinary, unpurchased projects.
    ProjectSaveData& GetProject(int32_t projectNumber);
    ProjectSaveData& GetCurrentProject() { return GetProject(data.currentProject); }
    void LoadProject(int32_t projectNumber) { data.currentProject = projectNumber; }

    void EarnCurrency(double amount);
    // Spends from the current project, or from all balances (last project first) when
    // the current project is global. Callers test CanAfford first.
    void SpendCurrency(double amount);
    double GlobalCurrencyTotal() const;
    double AvailableCurrency();
    bool CanAfford(double amount);

    // `duration` is not stored: a boost's length always comes from its record.
    void StartBoost(int32_t boostIndex, float duration, bool isAdReward);
    void EndBoost(int32_t savedBoostIndex);

    // Seconds of a boost's life that fall inside an earning step of project p starting at
    // p's last-active time and lasting timeDelta, for a boost of totalBoostDuration seconds.
    float GetDurationToApply(const TimedBoostSaveData& boost, int32_t projectNumber,
                             float totalBoostDuration, float timeDelta);

    // Re-binds every project record to this owner and its number, as after a load.
    void InitProjects();

    // Saves now. The persistence layer installs the writer; until it does, a request to
    // save is logged and dropped.
    void SaveUserData();
    void SetSaveHandler(std::function<void(PlayerSaveData&)> handler) {
        saveHandler_ = std::move(handler);
    }

    DateTime Now() const;

private:
    Clock clock_;
    std::function<void(PlayerSaveData&)> saveHandler_;
};

}  // namespace orvane
