#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "game/state/PlayerSaveDataToSave.h"
#include "game/state/ProjectSaveData.h"

namespace orvane {

class SaveBackups;
enum class BackupReason;

namespace backend {
struct GetUserDataResult;
struct UpdateUserDataResult;
struct PlayFabError;
}  // namespace backend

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

    // --- Loading, merging and saving (PlayerSaveDataPersistence.cpp) ---
    // The game calls these on instance(); each works on the record it is called on.

    // The local save file: the persistent data folder followed by "/saveData.gd".
    std::string FilePath() const;
    // Reads the local file, then the backend copy when logged in, merges them and ends by
    // loading the scene "MainGame".
    void LoadUserData();
    // Where loaded project records come from. The wipe guard below is for stale backend
    // texts; the local file's own records are always taken, so a device clock set back
    // behind the last wipe cannot drop a project.
    enum class LoadedFrom { Backend, LocalFile };
    // Takes loaded project records into this record's slots, except backend records last
    // active before the last wipe (`lastPrestigeDate`), which keep the record in memory.
    void CheckAndReplaceLoadedProjects(const std::deque<ProjectSaveData>& loaded,
                                       LoadedFrom from = LoadedFrom::Backend);
    // Replaces the global part and the project list, then finishes the load. Deleting the
    // save is ReplaceData with a new global part and no projects.
    void ReplaceData(PlayerSaveDataToSave newData, std::deque<ProjectSaveData> loaded,
                     LoadedFrom from = LoadedFrom::Backend);
    void AfterLoaded();
    // An online text that cannot be read counts as absent: an unreadable "globalData" leaves
    // the local copy in charge, and reading project texts stops at the first unreadable one,
    // so those slots keep the records in memory.
    void OnLoadSuccess(const backend::GetUserDataResult& result);
    void OnLoadFailure(const backend::PlayFabError& error);
    // Writes the local file and, when logged in, the backend copy of the global part and the
    // current project. Refused before the first load and while welcome-back earnings wait.
    // The file is replaced atomically: a failed or interrupted write leaves the previous one.
    //
    // The backend copy only learns of a project's progress from that project's own text. After a
    // load in which the local copy won, every project's text is sent (the backend's may be older
    // than its global part claims), and a reset project's text goes with the save after its
    // reset. Those texts go first; the global part follows only once they have all arrived, so a
    // backend that missed one still looks older than the local file at the next load.
    void SaveUserData();
    // Sends this project's text with the next save, whichever project is current then.
    void UploadProjectWithNextSave(int32_t projectNumber);
    // The projects whose texts the next save sends besides the current one, in order.
    std::vector<int32_t> ProjectsWaitingForUpload() const;
    void OnSaveSuccess(const backend::UpdateUserDataResult& result);
    void OnFailure(const backend::PlayFabError& error);
    // The owed gems were granted: they are no longer owed, and the state is saved; what is
    // still owed is asked for next.
    void OnClaimedGems();
    // The most gems the backend's "collectReward" grants in one call.
    static constexpr int32_t kMaxGemsPerGrant = 10000;

    // Seams the engine's start-up fills and tests set.
    // The backups live in its "backups" folder, exports in its "exports" folder.
    void SetPersistentDataPath(std::string folder);
    // The blocking loading overlay's Show(text).
    void SetShowLoading(std::function<void(const std::string&)> show) {
        showLoading_ = std::move(show);
    }
    // Loads a scene by name.
    void SetLoadScene(std::function<void(const std::string&)> load) {
        loadScene_ = std::move(load);
    }

    DateTime Now() const;

    // --- Backups, restore, export and import (PlayerSaveDataRestore.cpp) ---

    // The backups of the local save; null before a data folder is set.
    SaveBackups* Backups() const { return backups_.get(); }
    // Replaces the player's progress with the save in `bytes`: the current local file is
    // backed up first (labelled `before`), the restored file is written atomically, and the
    // game starts again on it as after a load. The restored copy is marked active now, so
    // the next merge keeps it over an older backend copy and every project's text is sent.
    // Refused, with `error` for the player, when the bytes are not a save the game can load
    // or the current save cannot be backed up.
    bool RestoreSave(std::span<const uint8_t> bytes, BackupReason before, std::string& error);
    // Restores the listed backup `fileName`.
    bool RestoreBackup(const std::string& fileName, std::string& error);
    // The "exports" folder of the data folder.
    std::string ExportFolder() const;
    // Writes the current progress as a save file into the exports folder, never over another
    // file; returns its name.
    std::optional<std::string> ExportSave(std::string& error);
    // The save files in the exports folder, newest name first: what Import offers.
    std::vector<std::string> ImportableFiles() const;
    // Restores the exports folder's file `fileName` (a plain name, never a path).
    bool ImportSave(const std::string& fileName, std::string& error);

    // What the player should be told after a load, oldest first: a local save that could not
    // be read, and where it was kept. The project screen takes them one at a time.
    std::optional<std::string> TakeLoadNotice();

private:
    void ReadLocalFile();
    bool WriteLocalFile(std::string& error) const;
    void RequestBackendCopy();
    void ShowLoading(const std::string& text) const;
    void LocalFileUnreadable(const std::string& path);
    void KeepReplacedLocalFile(bool deliberate);
    void BackUpLocalFile(BackupReason reason);
    void KeepLoadedNumbersInRange();
    void SendProjectTexts(std::vector<int32_t> numbers, size_t from);
    void SendGlobalAndCurrent();

    Clock clock_;
    std::shared_ptr<SaveBackups> backups_;
    // The record read from the local file by the last load; only the merge uses it.
    std::unique_ptr<PlayerSaveData> localSaveData;
    std::string persistentDataPath_;
    std::function<void(const std::string&)> showLoading_;
    std::function<void(const std::string&)> loadScene_;
    // Gems asked for by the grant still outstanding; 0 when none is.
    int32_t gemsBeingClaimed_ = 0;
    void ClaimUnclaimedGems();
    std::deque<std::string> loadNotices_;
    // A local file that could neither be read nor kept aside is never written over.
    bool localFileProtected_ = false;
    // Between LoadUserData and its AfterLoaded; a wipe outside a load is a deliberate delete.
    bool loading_ = false;
    // Texts the backend still lacks: every project's after a load the local copy won, and
    // single projects asked for by UploadProjectWithNextSave.
    bool uploadEveryProject_ = false;
    std::vector<int32_t> projectsToUpload_;
    // Project texts of a save are on their way; a later save leaves the backend to that one.
    bool projectUploadInFlight_ = false;
};

}  // namespace orvane
