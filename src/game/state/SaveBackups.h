#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// Why a backup was taken. Automatic ones follow saves; the others are taken just before
// something replaces the local progress.
enum class BackupReason {
    Automatic,
    BeforeCloudCopy,
    BeforeDelete,
    BeforeWipe,
    BeforeRestore,
    BeforeImport
};

// The words for a reason as the restore screen shows them.
const char* BackupReasonText(BackupReason reason);

// One backup as the screen lists it. The progress is read from the file itself, so the list
// can never disagree with what a restore would bring back.
struct BackupSummary {
    std::string fileName;
    DateTime time;
    BackupReason reason = BackupReason::Automatic;
    bool readable = false;
    int32_t currentProject = 0;
    // The highest phase with a level; 0 when none has one.
    int32_t currentPhase = 0;
    double money = 0;
};

// A save file's progress as a backup summary shows it.
void SummariseSave(PlayerSaveData& save, BackupSummary& summary);
// Reads the file at `path` (at most SaveBackups::kMaxFileBytes) and fills in its progress;
// false, with `readable` unset, when it is not a save.
bool SummariseSaveFile(const std::filesystem::path& path, BackupSummary& summary);

// Copies of the save file in the data folder's "backups" folder, named so that they sort by
// the time they were taken. Automatic copies are kept for the last few saves at least a few
// minutes apart; the newest copy of each of the last seven days is kept whatever its reason,
// and so are the last few copies taken before a replacement. The newest is never pruned.
class SaveBackups {
public:
    static constexpr int kRecentKept = 5;
    static constexpr int kLabelledKept = 5;
    static constexpr int kDaysKept = 7;
    static constexpr int64_t kMinSpacingSeconds = 5 * 60;
    // The folder never holds more than this many of our files, nor reads a larger one.
    static constexpr size_t kMaxFiles = 24;
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr uintmax_t kMaxTotalBytes = 128u << 20;

    // `folder` is the backups folder itself; it is made on the first backup.
    explicit SaveBackups(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }

    // Removes the temporary files a write cut short (a crash between writing and renaming)
    // left behind: only ours, a backup's own name followed by ".tmp". Run as the store opens,
    // before anything writes. Returns how many went.
    size_t RemoveStaleTemporaries() const;

    // An automatic backup is due: none yet, or the newest automatic one is far enough away.
    bool AutomaticDue(DateTime now) const;
    // Writes `bytes` as a backup taken at `now` (temporary file, sync, rename), reads it back
    // and only then prunes the older ones. Returns the new file's name, or nothing with
    // `error` set; a failed copy prunes nothing.
    std::optional<std::string> Keep(std::span<const uint8_t> bytes, DateTime now,
                                    BackupReason reason, std::string& error);
    // The same for the file at `path` (the save itself, before it is replaced).
    std::optional<std::string> KeepFile(const std::filesystem::path& path, DateTime now,
                                        BackupReason reason, std::string& error);
    // Every backup, newest first; one that does not read is listed as unreadable.
    std::vector<BackupSummary> List() const;
    // The bytes of the listed backup `fileName`, checked to read as a save.
    bool Read(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error) const;

    // A backup's name and what it says; nothing for a name that is not one of ours.
    struct Entry {
        std::string fileName;
        DateTime time;
        BackupReason reason = BackupReason::Automatic;
        uintmax_t bytes = 0;
    };
    static std::string FileName(DateTime time, BackupReason reason);
    static std::optional<Entry> Parse(const std::string& fileName);
    // Of `entries` (any order), the names the rules keep at `now`; `protect` is always kept.
    static std::vector<std::string> ChooseKept(std::vector<Entry> entries, DateTime now,
                                               const std::string& protect);

private:
    std::vector<Entry> Entries() const;
    void Prune(DateTime now, const std::string& protect) const;

    std::filesystem::path folder_;
};

// Reads a whole file of at most `limit` bytes; false with `error` otherwise. Files chosen by
// name from a folder are read without following a link, so only what stands there is read.
bool ReadFileLimited(const std::filesystem::path& path, uintmax_t limit,
                     std::vector<uint8_t>& bytes, std::string& error, bool followLinks = true);

// Reads `bytes` as a save for a restore: refused with a reason the player can read when it is
// not a save, has no projects or is from a version the game would wipe.
std::unique_ptr<PlayerSaveData> ReadSaveForRestore(std::span<const uint8_t> bytes,
                                                   std::string& error);

}  // namespace orvane
