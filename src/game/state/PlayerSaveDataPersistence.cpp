// Loading, merging and saving the player state: the local file and the backend copy.
#include "game/state/PlayerSaveDataPersistence.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "game/data/CountryName.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/FileDescriptor.h"
#include "game/state/Globals.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "game/state/SaveJson.h"
#include "platform/backend/BackendModels.h"
#include "platform/backend/PlayFabError.h"

namespace orvane {

namespace {

constexpr const char* kGlobalDataKey = "globalData";
constexpr const char* kMainScene = "MainGame";
// The backend takes at most this many keys in one update.
constexpr size_t kMaxKeysPerUpdate = 10;

std::string ProjectKey(int32_t projectNumber) {
    return "project" + std::to_string(projectNumber);
}

bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

// A local file about to be lost (unreadable, or replaced by a wipe) is kept beside the save,
// so it can still be looked at or recovered. An earlier copy is never written over. A copy
// is made when the file can be read; otherwise the file itself is moved aside. Returns the
// copy's path, or nothing when neither worked.
std::optional<std::string> KeepCopyAside(const std::string& path, const std::string& suffix) {
    namespace fs = std::filesystem;
    constexpr int kMaxCopies = 100;
    std::error_code ec;
    for (int i = 1; i <= kMaxCopies; ++i) {
        const std::string copy = path + suffix + (i == 1 ? "" : "." + std::to_string(i));
        if (fs::symlink_status(copy, ec).type() != fs::file_type::not_found) {
            continue;
        }
        if (fs::copy_file(path, copy, fs::copy_options::none, ec)) {
            Log::Info("Kept the local save as " + copy);
            return copy;
        }
        fs::remove(copy, ec);
        fs::rename(path, copy, ec);
        if (!ec) {
            Log::Info("Moved the local save aside as " + copy);
            return copy;
        }
        Log::Error("Local save: cannot keep a copy as " + copy + ": " + ec.message());
        return std::nullopt;
    }
    Log::Error("Local save: no free name for a copy beside " + path);
    return std::nullopt;
}

void LogLoadError(const std::string& reason) {
    Log::Error("ERROR LOADING LOCAL DATA");
    Log::Error("Local save: " + reason);
}

std::string TwoDigits(int64_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

// Money is never negative and never infinite; anything else counts as nothing.
bool KeepMoney(double& amount) {
    if (std::isfinite(amount) && amount >= 0) {
        return false;
    }
    amount = 0;
    return true;
}

bool KeepFinite(float& value) {
    if (std::isfinite(value)) {
        return false;
    }
    value = 0;
    return true;
}

}  // namespace

std::string FormatTimeSpan(int64_t ticks) {
    std::string text;
    // The negative of the smallest span does not fit; no real span is that long.
    uint64_t magnitude = static_cast<uint64_t>(ticks);
    if (ticks < 0) {
        text = "-";
        magnitude = ~magnitude + 1;
    }
    const uint64_t perSecond = static_cast<uint64_t>(DateTime::kTicksPerSecond);
    const uint64_t days = magnitude / static_cast<uint64_t>(DateTime::kTicksPerDay);
    const uint64_t seconds = magnitude / perSecond % 86'400;
    const uint64_t fraction = magnitude % perSecond;
    if (days > 0) {
        text += std::to_string(days) + ".";
    }
    text += TwoDigits(static_cast<int64_t>(seconds / 3600)) + ":" +
            TwoDigits(static_cast<int64_t>(seconds / 60 % 60)) + ":" +
            TwoDigits(static_cast<int64_t>(seconds % 60));
    if (fraction > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%07llu", static_cast<unsigned long long>(fraction));
        text += digits;
    }
    return text;
}

std::string FormatDateTime(DateTime time) {
    const CivilTime civil = time.Civil();
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", civil.month, civil.day,
                  civil.year, civil.hour, civil.minute, civil.second);
    return text;
}

void PlayerSaveData::SetPersistentDataPath(std::string folder) {
    persistentDataPath_ = std::move(folder);
    backups_ = persistentDataPath_.empty()
                   ? nullptr
                   : std::make_shared<SaveBackups>(persistentDataPath_ + "/backups");
    if (backups_) {
        backups_->RemoveStaleTemporaries();
    }
}

std::string PlayerSaveData::FilePath() const {
    return persistentDataPath_ + "/saveData.gd";
}

void PlayerSaveData::ShowLoading(const std::string& text) const {
    if (showLoading_) {
        showLoading_(text);
    }
}

// --- Load ---

void PlayerSaveData::LoadUserData() {
    Log::Info("Loading user data");
    ShowLoading("Loading Data...");
    localSaveData = std::make_unique<PlayerSaveData>();
    localSaveData->data.versionNumber = Globals::versionNumber;
    loading_ = true;
    ReadLocalFile();
    if (PlayfabUtils::loggedIn()) {
        Log::Info("Loading from PlayFab");
        RequestBackendCopy();
        return;
    }
    ReplaceData(localSaveData->data,
                localSaveData->projects.value_or(std::deque<ProjectSaveData>{}),
                LoadedFrom::LocalFile);
}

void PlayerSaveData::ReadLocalFile() {
    localFileProtected_ = false;
    try {
        if (persistentDataPath_.empty()) {
            LogLoadError("no persistent data folder is set");
            return;
        }
        // A save still on its way to the disk must land before the file is read.
        SaveFileWriter::Shared().Flush();
        const std::string path = FilePath();
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
            return;
        }
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!file.valid()) {
            LogLoadError(SystemError("cannot open", path));
            LocalFileUnreadable(path);
            return;
        }
        Log::Info("Loading local save");
        std::vector<uint8_t> bytes;
        if (!ReadAll(file.get(), bytes)) {
            LogLoadError(SystemError("cannot read", path));
            file.Close();
            LocalFileUnreadable(path);
            return;
        }
        file.Close();
        std::unique_ptr<PlayerSaveData> loaded;
        SaveFileError error;
        if (!ReadSaveFile(bytes, loaded, error) || !loaded) {
            LogLoadError(std::string(SaveFileErrorName(error.kind)) + " at byte " +
                         std::to_string(error.offset) + ": " + error.message);
            LocalFileUnreadable(path);
            return;
        }
        localSaveData = std::move(loaded);
        if (!localSaveData->projects) {
            // Its global part is still used; the file is kept as it is before a save.
            LogLoadError("the save has no project list");
            LocalFileUnreadable(path);
            return;
        }
        CheckAndReplaceLoadedProjects(*localSaveData->projects, LoadedFrom::LocalFile);
    } catch (const std::exception& e) {
        LogLoadError(e.what());
    }
}

// The file is kept aside before anything can write over it, and the player is told. When it
// cannot be kept, nothing writes the local save until a later load finds it readable.
void PlayerSaveData::LocalFileUnreadable(const std::string& path) {
    const std::optional<std::string> copy = KeepCopyAside(path, ".unreadable");
    if (copy) {
        loadNotices_.push_back("Your save file could not be read. A copy was kept as " +
                               std::filesystem::path(*copy).filename().string() +
                               "; the game goes on from the newest copy it could read. "
                               "Earlier backups can be restored in Settings, under Backups.");
        return;
    }
    localFileProtected_ = true;
    Log::Error(
        "The unreadable local save could not be kept aside; it is not written over this session");
    loadNotices_.push_back(
        "Your save file could not be read and could not be copied. It is left as it is and "
        "progress is not saved on this device until it can be read.");
}

// Damaged numbers from a save or the backend copy must not turn into money or absence: money
// that is negative or not finite counts as 0, timers that are not finite as 0, and a time
// stamp far past the trusted clock is taken as now. Early times stay as stored (0 is what a
// new project and the wipe guard use); lastActiveTime() counts them as now.
void PlayerSaveData::KeepLoadedNumbersInRange() {
    const DateTime now = Now();
    const JsonDateTime nowStamp = JsonDateTime::From(now);
    std::vector<std::string> reset;
    auto note = [&reset](bool changed, const char* what) {
        if (changed && std::find(reset.begin(), reset.end(), what) == reset.end()) {
            reset.emplace_back(what);
        }
    };
    auto notFuture = [&](JsonDateTime& time) {
        if (!time.IsFarAhead(now)) {
            return false;
        }
        time = nowStamp;
        return true;
    };
    note(KeepMoney(data.totalEarningsAllTime), "totalEarningsAllTime");
    note(KeepMoney(data.highestEverMainCurrency), "highestEverMainCurrency");
    for (double& amount : data.currencyTotals) {
        note(KeepMoney(amount), "currencyTotals");
    }
    for (double& amount : data.totalsEarnedThisPrestige) {
        note(KeepMoney(amount), "totalsEarnedThisPrestige");
    }
    note(KeepFinite(data.timeRemainingBeforeDisastersRepopulate),
         "timeRemainingBeforeDisastersRepopulate");
    if (data.activeDisaster) {
        note(KeepFinite(data.activeDisaster->timeRemaining), "activeDisaster");
    }
    note(notFuture(data.lastPrestigeDate), "lastPrestigeDate");
    note(notFuture(data.lastDonationTime), "lastDonationTime");
    for (TimedBoostSaveData& boost : data.activeBoosts) {
        note(notFuture(boost.timeStartedConvertedForSaving), "activeBoosts");
    }
    for (JsonDateTime& time : data.lastActiveTimes) {
        note(notFuture(time), "lastActiveTimes");
    }
    if (projects) {
        for (ProjectSaveData& project : *projects) {
            note(KeepMoney(project.pendingWelcomeBackCurrency), "pendingWelcomeBackCurrency");
            for (PhaseSaveData& phase : project.phases) {
                note(KeepFinite(phase.fractionOfCycleRemaining), "phases");
                note(KeepFinite(phase.helperAbility_TimeRemaining), "phases");
                note(KeepFinite(phase.helperAbility_CooldownTimeRemaining), "phases");
            }
        }
    }
    if (!reset.empty()) {
        std::string names;
        for (const std::string& name : reset) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Log::Warning("Values out of range in the loaded save were reset: " + names);
    }
}

// A wipe replaces whatever the local file holds; the file is kept first. A deletion the
// player asked for keeps its copy too, but one that cannot be made does not stop the new
// game from being saved: the player chose to lose that progress.
void PlayerSaveData::KeepReplacedLocalFile(bool deliberate) {
    if (persistentDataPath_.empty()) {
        return;
    }
    SaveFileWriter::Shared().Flush();
    const std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;
    }
    BackUpLocalFile(deliberate ? BackupReason::BeforeDelete : BackupReason::BeforeWipe);
    if (localFileProtected_) {
        return;
    }
    if (deliberate) {
        if (!KeepCopyAside(path, ".deleted")) {
            Log::Warning("The deleted local save could not be kept aside");
        }
        return;
    }
    if (!KeepCopyAside(path, ".wiped")) {
        localFileProtected_ = true;
        Log::Error(
            "The local save replaced by a wipe could not be kept aside; it is not written over "
            "this session");
    }
}

// A copy in the backups, for the restore screen to bring back. A copy that cannot be made is
// logged; the copies kept beside the save still guard a wipe.
void PlayerSaveData::BackUpLocalFile(BackupReason reason) {
    if (!backups_) {
        return;
    }
    SaveFileWriter::Shared().Flush();
    std::error_code ec;
    if (!std::filesystem::exists(FilePath(), ec)) {
        return;
    }
    std::string error;
    if (!backups_->KeepFile(FilePath(), Now(), reason, error)) {
        Log::Warning(std::string("No backup ") + BackupReasonText(reason) + ": " + error);
    }
}

std::optional<std::string> PlayerSaveData::TakeLoadNotice() {
    if (loadNotices_.empty()) {
        return std::nullopt;
    }
    std::string notice = std::move(loadNotices_.front());
    loadNotices_.pop_front();
    return notice;
}

void PlayerSaveData::RequestBackendCopy() {
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr) {
        OnLoadFailure(backend::PlayFabError::Local(backend::PlayFabErrorCode::ConnectionError, 0,
                                                   "", "No backend client installed"));
        return;
    }
    client->GetUserData(
        backend::GetUserDataRequest{},
        [this](const backend::GetUserDataResult& result) { OnLoadSuccess(result); },
        [this](const backend::PlayFabError& error) { OnLoadFailure(error); });
}

void PlayerSaveData::CheckAndReplaceLoadedProjects(const std::deque<ProjectSaveData>& loaded,
                                                   LoadedFrom from) {
    if (!projects) {
        projects.emplace();
    }
    const size_t count = loaded.size();
    for (size_t n = 1; n <= count; ++n) {
        // A slot 1 made here is project 1, purchased and global: a rejected record must not
        // leave the player without a playable first project.
        if (projects->size() < n) {
            AddProject(n == 1);
        }
        if (data.lastActiveTimes.size() < projects->size()) {
            data.lastActiveTimes.resize(projects->size(), JsonDateTime{});
        }
        ProjectSaveData& slot = (*projects)[n - 1];
        if (from == LoadedFrom::LocalFile ||
            data.lastPrestigeDate.value <= data.lastActiveTimes[n - 1].value) {
            slot = loaded[n - 1];
        } else {
            Log::Info("Prestige date is more recent than last save for project " +
                      std::to_string(n));
        }
        slot.owner_ = this;
        slot.Init(static_cast<int32_t>(n));
    }
    // Slots the loaded list did not reach keep their records; they still need their times.
    if (data.lastActiveTimes.size() < projects->size()) {
        data.lastActiveTimes.resize(projects->size(), JsonDateTime{});
    }
}

void PlayerSaveData::ReplaceData(PlayerSaveDataToSave newData, std::deque<ProjectSaveData> loaded,
                                 LoadedFrom from) {
    data = std::move(newData);
    projects.emplace();
    CheckAndReplaceLoadedProjects(loaded, from);
    if (from == LoadedFrom::LocalFile) {
        uploadEveryProject_ = true;
    }
    Log::Info("Replaced data");
    AfterLoaded();
}

void PlayerSaveData::AfterLoaded() {
    Log::Info("After loaded");
    if (data.versionNumber < Globals::versionNumber) {
        KeepReplacedLocalFile(!loading_);
        PlayerSaveDataToSave fresh;
        fresh.versionNumber = Globals::versionNumber;
        fresh.lastPrestigeDate = JsonDateTime::From(Now());
        ReplaceData(std::move(fresh), {});
        return;
    }
    // A stored number outside the game's projects would grow the list without bound.
    if (data.currentProject < 1 || data.currentProject > kCountryCount) {
        Log::Info("Current project " + std::to_string(data.currentProject) +
                  " is not a project; using project 1");
        data.currentProject = 1;
    }
    KeepLoadedNumbersInRange();
    hasLoadedOnce = true;
    loading_ = false;
    ClaimUnclaimedGems();
    if (loadScene_) {
        loadScene_(kMainScene);
    } else {
        Log::Info("No scene loader installed; \"MainGame\" not loaded");
    }
}

void PlayerSaveData::ClaimUnclaimedGems() {
    // One grant at a time: a second load while one is outstanding must not pay twice. The
    // backend grants at most kMaxGemsPerGrant a call, so a larger debt is paid in parts.
    if (data.unclaimedGems > 0 && gemsBeingClaimed_ == 0) {
        gemsBeingClaimed_ = std::min(data.unclaimedGems, kMaxGemsPerGrant);
        PlayfabUtils::StartCloudEarnReward(
            gemsBeingClaimed_, [this] { OnClaimedGems(); }, [this] { gemsBeingClaimed_ = 0; }, {});
    }
}

void PlayerSaveData::OnClaimedGems() {
    // Only what was granted is paid off: gems owed since the request stay owed.
    data.unclaimedGems =
        gemsBeingClaimed_ > 0 ? std::max(0, data.unclaimedGems - gemsBeingClaimed_) : 0;
    gemsBeingClaimed_ = 0;
    SaveUserData();
    ClaimUnclaimedGems();
}

void PlayerSaveData::OnLoadSuccess(const backend::GetUserDataResult& result) {
    Log::Info("Successfully loaded player data");
    std::optional<PlayerSaveDataToSave> online;
    const auto global = result.Data.find(kGlobalDataKey);
    if (global == result.Data.end()) {
        Log::Info("No online data, using local");
    } else {
        PlayerSaveDataToSave parsed;
        std::string error;
        if (GlobalDataFromJson(global->second.Value, parsed, error)) {
            online = std::move(parsed);
        } else {
            // Treated as absent: an unreadable text must never replace local progress.
            Log::Error("Unreadable online data for key globalData (" + error + "), using local");
        }
    }
    if (online) {
        bool onlineWins = true;
        DateTime on;
        DateTime lo;
        if (localSaveData) {
            on = online->GetMostRecentTime();
            lo = localSaveData->data.GetMostRecentTime();
            Log::Info("Most recent: " + FormatDateTime(on));
            Log::Info("Most recent local: " + FormatDateTime(lo));
            onlineWins = !(lo > on);
        }
        if (onlineWins) {
            // The same copy on both sides (the usual start) replaces nothing worth keeping.
            const bool same = localSaveData && on == lo &&
                              GlobalDataToJson(*online) == GlobalDataToJson(localSaveData->data);
            if (!same) {
                BackUpLocalFile(BackupReason::BeforeCloudCopy);
            }
            data = std::move(*online);
            Log::Info("Online save is more recent");
            uploadEveryProject_ = false;
            projectsToUpload_.clear();
            if (data.activeDisaster && data.activeDisaster->seed == 0) {
                data.activeDisaster.reset();
            }
            // Reading stops at the first key that is missing or unreadable; the slots from
            // there on keep the records already in memory.
            std::deque<ProjectSaveData> onlineProjects;
            for (int32_t n = 1;; ++n) {
                const std::string key = ProjectKey(n);
                const auto text = result.Data.find(key);
                if (text == result.Data.end()) {
                    break;
                }
                ProjectSaveData project;
                std::string error;
                if (!ProjectFromJson(text->second.Value, project, error)) {
                    Log::Error("Unreadable online data for key " + key + " (" + error +
                               "), keeping the projects in memory from there on");
                    break;
                }
                onlineProjects.push_back(std::move(project));
            }
            CheckAndReplaceLoadedProjects(onlineProjects);
            AfterLoaded();
            return;
        }
        Log::Info("Local save is more recent " + FormatTimeSpan(lo.Ticks() - on.Ticks()));
    }
    if (localSaveData) {
        ReplaceData(localSaveData->data,
                    localSaveData->projects.value_or(std::deque<ProjectSaveData>{}),
                    LoadedFrom::LocalFile);
    } else {
        AfterLoaded();
    }
}

void PlayerSaveData::OnLoadFailure(const backend::PlayFabError& error) {
    Log::Error("OnLoadFailure: " + error.CodeName());
    OnFailure(error);
    if (localSaveData) {
        ReplaceData(localSaveData->data,
                    localSaveData->projects.value_or(std::deque<ProjectSaveData>{}),
                    LoadedFrom::LocalFile);
    } else {
        AfterLoaded();
    }
}

// --- Save ---

void PlayerSaveData::SaveUserData() {
    if (!hasLoadedOnce || GetCurrentProject().pendingWelcomeBackCurrency > 0) {
        return;
    }
    Log::Info("Save data");
    // The file itself is written in the background; its outcome is logged when it is known.
    std::string error;
    if (!WriteLocalFile(error)) {
        Log::Error("FAILED TO SAVE LOCALLY");
        Log::Error("Local save: " + error);
    }
    if (PlayfabUtils::loggedIn()) {
        if (PlayfabUtils::Client() == nullptr) {
            Log::Info("No backend client installed; online copy not sent");
        } else if (!projectUploadInFlight_) {
            std::vector<int32_t> others = ProjectsWaitingForUpload();
            if (others.empty()) {
                // The current project's text is all there is to send.
                uploadEveryProject_ = false;
                SendGlobalAndCurrent();
            } else {
                // The project on screen now goes with them: a reset or a switch may make
                // another current before the global part follows.
                others.push_back(data.currentProject);
                projectUploadInFlight_ = true;
                SendProjectTexts(std::move(others), 0);
            }
        }
    }
    timeSinceLastSave = 0;
}

void PlayerSaveData::UploadProjectWithNextSave(int32_t projectNumber) {
    if (projectNumber >= 1 && std::find(projectsToUpload_.begin(), projectsToUpload_.end(),
                                        projectNumber) == projectsToUpload_.end()) {
        projectsToUpload_.push_back(projectNumber);
    }
}

std::vector<int32_t> PlayerSaveData::ProjectsWaitingForUpload() const {
    std::vector<int32_t> numbers;
    const int32_t count = projects ? static_cast<int32_t>(projects->size()) : 0;
    for (int32_t n = 1; n <= count; ++n) {
        const bool asked = uploadEveryProject_ ||
                           std::find(projectsToUpload_.begin(), projectsToUpload_.end(), n) !=
                               projectsToUpload_.end();
        if (asked && n != data.currentProject) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

void PlayerSaveData::SendGlobalAndCurrent() {
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr || !PlayfabUtils::loggedIn()) {
        return;
    }
    backend::UpdateUserDataRequest request;
    request.Data.emplace();
    (*request.Data)[kGlobalDataKey] = GlobalDataToJson(data);
    (*request.Data)[ProjectKey(data.currentProject)] = ProjectToJson(GetCurrentProject());
    client->UpdateUserData(
        request, [this](const backend::UpdateUserDataResult& result) { OnSaveSuccess(result); },
        [this](const backend::PlayFabError& failure) { OnFailure(failure); });
}

// The texts are taken when each request leaves, so a chain that outlives a frame sends the
// newest state. A failure ends the chain before the global part: the next save tries again.
void PlayerSaveData::SendProjectTexts(std::vector<int32_t> numbers, size_t from) {
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr || !PlayfabUtils::loggedIn() || !projects) {
        projectUploadInFlight_ = false;
        return;
    }
    if (from >= numbers.size()) {
        projectUploadInFlight_ = false;
        uploadEveryProject_ = false;
        std::erase_if(projectsToUpload_, [&numbers](int32_t n) {
            return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
        });
        SendGlobalAndCurrent();
        return;
    }
    backend::UpdateUserDataRequest request;
    request.Data.emplace();
    size_t next = from;
    for (; next < numbers.size() && request.Data->size() < kMaxKeysPerUpdate; ++next) {
        const int32_t n = numbers[next];
        if (n <= static_cast<int32_t>(projects->size())) {
            (*request.Data)[ProjectKey(n)] = ProjectToJson((*projects)[static_cast<size_t>(n - 1)]);
        }
    }
    Log::Info("Sending the texts of " + std::to_string(request.Data->size()) + " other projects");
    client->UpdateUserData(
        request,
        [this, numbers = std::move(numbers), next](const backend::UpdateUserDataResult&) mutable {
            SendProjectTexts(std::move(numbers), next);
        },
        [this](const backend::PlayFabError& failure) {
            projectUploadInFlight_ = false;
            OnFailure(failure);
        });
}

bool PlayerSaveData::WriteLocalFile(std::string& error) const {
    try {
        if (persistentDataPath_.empty()) {
            error = "no persistent data folder is set";
            return false;
        }
        if (localFileProtected_) {
            error = "the unreadable save is not written over";
            return false;
        }
        // The bytes are taken here, from the live state; only the disk work leaves the main
        // thread.
        std::vector<uint8_t> bytes = WriteSaveFile(*this);
        SaveFileWriter& writer = SaveFileWriter::Shared();
        writer.DeliverResults();
        // A save that lands while an automatic backup is due is copied into the backups; the
        // report holds the store itself, so it may outlive this record.
        const DateTime now = Now();
        std::shared_ptr<SaveBackups> backups =
            backups_ && backups_->AutomaticDue(now) ? backups_ : nullptr;
        std::shared_ptr<std::vector<uint8_t>> copy =
            backups ? std::make_shared<std::vector<uint8_t>>(bytes) : nullptr;
        writer.Submit(persistentDataPath_, FilePath(), std::move(bytes),
                      [backups, copy, now](bool ok, const std::string& failure) {
                          if (ok) {
                              Log::Info("Saved locally");
                              std::string why;
                              if (backups && backups->AutomaticDue(now) &&
                                  !backups->Keep(*copy, now, BackupReason::Automatic, why)) {
                                  Log::Warning("No automatic backup: " + why);
                              }
                          } else {
                              Log::Error("FAILED TO SAVE LOCALLY");
                              Log::Error("Local save: " + failure);
                          }
                      });
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void PlayerSaveData::OnSaveSuccess(const backend::UpdateUserDataResult& /*result*/) {
    Log::Info("SaveUserData was successful");
}

void PlayerSaveData::OnFailure(const backend::PlayFabError& error) {
    Log::Error("OnFailure: " + error.CodeName());
    Log::Error(error.GenerateErrorReport());
    Log::Error(error.HttpStatus + " || " + std::to_string(error.HttpCode));
    // The game-wide rules for backend failures (a dead login is dropped) apply here too.
    PlayfabUtils::OnFailure(error);
}

}  // namespace orvane
