// Restoring the player's progress from a backup or an imported file, and exporting it.
#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/Log.h"
#include "game/data/CountryName.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExportPrefix = "orvane-save-";
constexpr const char* kExportSuffix = ".gd";
constexpr size_t kMaxImportable = 50;

// A plain file name of the exports folder: no folder part, no hidden or special name, our
// ending. Anything else never reaches a path.
bool PlainSaveName(const std::string& name) {
    // The character set at the end refuses slashes, backslashes and colons, so a name cannot hold
    // a folder or a drive. The leading dot test refuses "..", and the length test demands
    // something before the ending: "a.gd" is the shortest kind of name that passes.
    if (name.empty() || name.size() > 120 || name.front() == '.' ||
        name.size() <= std::char_traits<char>::length(kExportSuffix) ||
        !name.ends_with(kExportSuffix)) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

// The steps run from harmless to lasting: parse the bytes, keep the current file, prepare the
// copy, write it to disk, and swap it into memory last. A step that returns false up to the write
// leaves the live object's progress as it was. RestoreBackup() and ImportSave() both end here and
// differ in the reason given to the backup.
bool PlayerSaveData::RestoreSave(std::span<const uint8_t> bytes, BackupReason before,
                                 std::string& error) {
    try {
        if (!backups_) {
            error = "No data folder is set.";
            return false;
        }
        // Parsed before the disk is touched, so bytes that do not hold a usable save cost neither
        // a backup nor the current file. The reader fills in error itself.
        std::unique_ptr<PlayerSaveData> restored = ReadSaveForRestore(bytes, error);
        if (!restored) {
            return false;
        }
        // Flushed before the copy and the replacement, so that both work on the file as the writer
        // leaves it.
        SaveFileWriter::Shared().Flush();
        std::error_code ec;
        // With no save on disk there is nothing to keep, and the restore goes on. With one, a
        // failed backup ends the restore while the old file is still in place.
        if (fs::exists(FilePath(), ec)) {
            std::string failure;
            if (!backups_->KeepFile(FilePath(), Now(), before, failure)) {
                Log::Error("Restore refused: the current save could not be backed up: " + failure);
                error = "The current save could not be backed up, so nothing was replaced.";
                return false;
            }
        }
        // Active now: the backend's copy is older than this moment, so the next merge keeps the
        // restored copy, and the time between the backup and now earns nothing.
        restored->hasLoadedOnce = true;
        // The copy has to tell time by this object's clock before StillActive() stamps it.
        restored->clock_ = clock_;
        // Needed before GetCurrentProject() and before the project list is dereferenced further
        // down, because a freshly read record has no such list.
        restored->InitProjects();
        // A number outside the game's projects would grow the list without bound; the load
        // would take project 1 for it anyway.
        if (restored->data.currentProject < 1 || restored->data.currentProject > kCountryCount) {
            restored->data.currentProject = 1;
        }
        restored->GetCurrentProject().StillActive();
        // Serialized after the clamp and the time stamp, so the file carries both.
        const std::vector<uint8_t> file = WriteSaveFile(*restored);
        std::string failure;
        // Memory is changed only after this succeeds; a failure here leaves the running game on
        // its old progress.
        if (!ReplaceFileAtomically(persistentDataPath_, FilePath(), file, failure)) {
            Log::Error("Restore failed: " + failure);
            error = "The save could not be written, so nothing was replaced.";
            return false;
        }
        Log::Info("Restored a save");
        localFileProtected_ = false;
        // Both copies must be taken before the move below, which leaves restored empty.
        PlayerSaveDataToSave restoredData = restored->data;
        std::deque<ProjectSaveData> restoredProjects = *restored->projects;
        // A backend answer still on its way is measured against the restored copy.
        localSaveData = std::move(restored);
        ReplaceData(std::move(restoredData), std::move(restoredProjects), LoadedFrom::LocalFile);
        SaveUserData();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Restore failed: ") + e.what());
        error = "The save could not be restored.";
        return false;
    }
}

// Checks backups_ itself because it reads through it before RestoreSave() gets to make the same
// check.
bool PlayerSaveData::RestoreBackup(const std::string& fileName, std::string& error) {
    if (!backups_) {
        error = "No data folder is set.";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!backups_->Read(fileName, bytes, failure)) {
        Log::Warning("Backup not restored: " + failure);
        error = "This backup cannot be read.";
        return false;
    }
    return RestoreSave(bytes, BackupReason::BeforeRestore, error);
}

// Empty without a data folder, so that "/exports" at the root of the disk is not used by mistake.
std::string PlayerSaveData::ExportFolder() const {
    return persistentDataPath_.empty() ? std::string() : persistentDataPath_ + "/exports";
}

// Returns the bare file name, without the folder, or nullopt with error filled in. It needs a
// loaded save, since otherwise the fields would be exported with their starting values.
std::optional<std::string> PlayerSaveData::ExportSave(std::string& error) {
    try {
        if (persistentDataPath_.empty() || !hasLoadedOnce) {
            error = "There is no loaded save to export.";
            return std::nullopt;
        }
        const fs::path folder = ExportFolder();
        std::error_code ec;
        // A folder that already exists is not an error here; ec is set when it could not be made.
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Error("Export failed: cannot make " + folder.string() + ": " + ec.message());
            error = "The exports folder could not be made.";
            return std::nullopt;
        }
        // Named by the time; a name already taken gets a number, so no file is written over.
        const std::string stamp = SaveBackups::FileName(Now(), BackupReason::Automatic);
        const std::string base = kExportPrefix + stamp.substr(5, 19);
        std::string name = base + kExportSuffix;
        // symlink_status() does not follow links, so even a link to nowhere counts as taken. A
        // failed query is not not_found either, and the loop then runs until the limit ends it.
        // The second try ends in "-2", the last in "-1000".
        for (int i = 2; fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found;
             ++i) {
            if (i > 1000) {
                error = "No free name in the exports folder.";
                return std::nullopt;
            }
            name = base + "-" + std::to_string(i) + kExportSuffix;
        }
        // Taken from memory rather than copied from the save file, so progress not yet written is
        // included.
        const std::vector<uint8_t> bytes = WriteSaveFile(*this);
        std::string failure;
        if (!ReplaceFileAtomically(folder.string(), (folder / name).string(), bytes, failure)) {
            Log::Error("Export failed: " + failure);
            error = "The save could not be written.";
            return std::nullopt;
        }
        Log::Info("Exported the save as " + name);
        return name;
    } catch (const std::exception& e) {
        Log::Error(std::string("Export failed: ") + e.what());
        error = "The save could not be exported.";
        return std::nullopt;
    }
}

std::vector<std::string> PlayerSaveData::ImportableFiles() const {
    std::vector<std::string> names;
    if (persistentDataPath_.empty()) {
        return names;
    }
    std::error_code ec;
    // A missing exports folder sets ec, the loop is skipped and the list comes back empty.
    fs::directory_iterator it(ExportFolder(), ec);
    size_t looked = 0;
    // Stepping with increment(ec) reports errors without throwing. The limit counts the entries
    // looked at, not the matches, so a huge folder cannot stall the call.
    for (const fs::directory_iterator end; !ec && it != end && looked < 4096; it.increment(ec)) {
        ++looked;
        const std::string name = it->path().filename().string();
        // Uses the same name rule as ImportSave(), so a listed name is not refused there for its
        // form. is_regular_file() follows links, hence the separate link test.
        if (PlainSaveName(name) && it->is_regular_file(ec) && !it->is_symlink(ec)) {
            names.push_back(name);
        }
    }
    // Descending by name, so the cut below drops the lowest names: of 60 matches the 50 highest
    // stay.
    std::sort(names.begin(), names.end(), std::greater<>());
    if (names.size() > kMaxImportable) {
        names.resize(kMaxImportable);
    }
    return names;
}

// The name is checked before it is joined to the folder, because an absolute path on the right of
// the join would replace the folder, and ".." would climb out of it.
bool PlayerSaveData::ImportSave(const std::string& fileName, std::string& error) {
    if (!PlainSaveName(fileName) || persistentDataPath_.empty()) {
        error = "This is not a save file name.";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadFileLimited(fs::path(ExportFolder()) / fileName, SaveBackups::kMaxFileBytes, bytes,
                         failure, false)) {
        Log::Warning("Import refused: " + failure);
        error = "This file cannot be read.";
        return false;
    }
    if (!RestoreSave(bytes, BackupReason::BeforeImport, error)) {
        Log::Warning("Import refused: " + fileName + ": " + error);
        return false;
    }
    Log::Info("Imported the save " + fileName);
    return true;
}

}  // namespace orvane
