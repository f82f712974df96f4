/*
 * Keeps dated copies of the save in one folder, and lists, thins out and reads them back. Time and
 * reason live in the file name alone, so FileName and Parse must agree exactly: a file Parse
 * refuses does not exist for the rest of the store. Keep writes a copy, reads it back and only
 * then lets Prune remove others, following the choice ChooseKept makes without touching the disk.
 * Reading goes through ReadFileLimited, which bounds the size, and a copy meant for restoring must
 * also pass ReadSaveForRestore.
 */
#include "game/state/SaveBackups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "core/Log.h"
#include "game/state/Globals.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "save-";
constexpr const char* kSuffix = ".gd";

struct ReasonName {
    BackupReason reason;
    const char* slug;
    const char* text;
};
// The slug becomes part of the file name, so changing one makes the backups already on disk
// unrecognisable. Parse reads at most 15 lower-case letters for it. The text is free to change.
// The first entry also serves as the answer for a reason not in the table.
constexpr ReasonName kReasons[] = {
    {BackupReason::Automatic, "auto", "autosave"},
    {BackupReason::BeforeCloudCopy, "cloud", "before cloud copy"},
    {BackupReason::BeforeDelete, "delete", "before delete"},
    {BackupReason::BeforeWipe, "wipe", "before wipe"},
    {BackupReason::BeforeRestore, "restore", "before restore"},
    {BackupReason::BeforeImport, "import", "before import"},
};

const ReasonName& NameOf(BackupReason reason) {
    for (const ReasonName& name : kReasons) {
        if (name.reason == reason) {
            return name;
        }
    }
    return kReasons[0];
}

// Whole days on the tick scale, which does not start in 1970; the result is meant for comparing
// with other results of this function.
int64_t DayOf(DateTime time) {
    return time.Ticks() / DateTime::kTicksPerDay;
}

// yyyyMMdd-HHmmss-fff of a UTC time.
std::string Stamp(DateTime time) {
    const CivilTime civil = time.Civil();
    char text[40];
    // Fixed widths with leading zeros make the names sort in order of time, and Parse counts on
    // them when it compares names.
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d-%03d", civil.year, civil.month,
                  civil.day, civil.hour, civil.minute, civil.second, civil.millisecond);
    return text;
}

}  // namespace

const char* BackupReasonText(BackupReason reason) {
    return NameOf(reason).text;
}

void SummariseSave(PlayerSaveData& save, BackupSummary& summary) {
    summary.currentProject = save.data.currentProject;
    summary.money = 0;
    summary.currentPhase = 0;
    const int32_t project = save.data.currentProject;
    // Project numbers start at 1 and the list at 0. A number outside the list, as a damaged save
    // may hold, leaves the money at 0.
    if (project >= 1 && static_cast<size_t>(project) <= save.data.currencyTotals.size()) {
        summary.money = save.data.currencyTotals[static_cast<size_t>(project - 1)];
    }
    if (save.projects && project >= 1 && static_cast<size_t>(project) <= save.projects->size()) {
        const ProjectSaveData& record = (*save.projects)[static_cast<size_t>(project - 1)];
        for (size_t i = 0; i < record.phases.size(); ++i) {
            // Runs through to the end, so the last phase with a level wins even after a gap:
            // levels 5, 0, 2 give phase 3.
            if (record.phases[i].level > 0) {
                summary.currentPhase = static_cast<int32_t>(i + 1);
            }
        }
    }
}

bool SummariseSaveFile(const fs::path& path, BackupSummary& summary) {
    // Set first, so that each early return leaves the summary marked as unreadable. The name, time
    // and reason that List filled in are not touched.
    summary.readable = false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileLimited(path, SaveBackups::kMaxFileBytes, bytes, error)) {
        return false;
    }
    std::unique_ptr<PlayerSaveData> save;
    SaveFileError failure;
    // A save that reads but has no projects counts as unreadable too, as ReadSaveForRestore would
    // also refuse it.
    if (!ReadSaveFile(bytes, save, failure) || !save || !save->projects) {
        return false;
    }
    summary.readable = true;
    SummariseSave(*save, summary);
    return true;
}

std::string SaveBackups::FileName(DateTime time, BackupReason reason) {
    return std::string(kPrefix) + Stamp(time) + "-" + NameOf(reason).slug + kSuffix;
}

std::optional<SaveBackups::Entry> SaveBackups::Parse(const std::string& fileName) {
    // save-yyyyMMdd-HHmmss-fff-slug.gd; the name is rebuilt and compared, so nothing but our
    // own names is ever read, listed or pruned.
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    // Room for the 15 letters the scan may take and the closing zero.
    char slug[16] = {};
    // Eight fields read does not yet mean the name is right: the scan accepts shorter numbers, and
    // its count says nothing about what follows the slug. The comparison with the rebuilt name
    // further down settles that.
    if (fileName.size() > 64 ||
        std::sscanf(fileName.c_str(), "save-%4d%2u%2u-%2u%2u%2u-%3u-%15[a-z].gd", &year, &month,
                    &day, &hour, &minute, &second, &millis, slug) != 8) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                              std::chrono::day{day}};
    // Turns away dates that no calendar has, such as 30 February, before they are converted to
    // ticks.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const int64_t dayNumber = sys_days{date}.time_since_epoch().count();
    const int64_t ticks = DateTime::kUnixEpochTicks + dayNumber * DateTime::kTicksPerDay +
                          (hour * 3600LL + minute * 60LL + second) * DateTime::kTicksPerSecond +
                          millis * DateTime::kTicksPerMillisecond;
    for (const ReasonName& name : kReasons) {
        if (name.slug == std::string(slug)) {
            // The size is not in the name; Entries fills it in afterwards.
            Entry entry{fileName, DateTime::FromTicks(ticks), name.reason, 0};
            // A name ending in -5-auto.gd scans as 5 milliseconds but is rebuilt with 005, so it
            // is refused. The same goes for extra text after the ending.
            if (FileName(entry.time, entry.reason) != fileName) {
                return std::nullopt;
            }
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<std::string> SaveBackups::ChooseKept(std::vector<Entry> entries, DateTime now,
                                                 const std::string& protect) {
    // Newest first, and everything below depends on it: index 0 is the newest, the counters count
    // from the newest, and the first entry met for a day is that day's latest. Equal times are
    // settled by name, so the result does not depend on the order the folder was read in.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time > b.time : a.fileName > b.fileName;
    });
    std::vector<bool> keep(entries.size(), false);
    int automatic = 0;
    int labelled = 0;
    std::vector<int64_t> daysSeen;
    const int64_t today = DayOf(now);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (i == 0 || entry.fileName == protect) {
            keep[i] = true;
        }
        if (entry.reason == BackupReason::Automatic) {
            // Every automatic backup uses up a place, including one already kept as the newest or
            // protected. Labelled backups have a count of their own, so frequent autosaves cannot
            // push them out.
            keep[i] = keep[i] || automatic < kRecentKept;
            ++automatic;
        } else {
            keep[i] = keep[i] || labelled < kLabelledKept;
            ++labelled;
        }
        const int64_t day = DayOf(entry.time);
        // Keeps the latest backup of each of the last kDaysKept days, today included. Days after
        // today, possible once the clock was set back, get no place of their own here.
        if (day <= today && day > today - kDaysKept &&
            std::find(daysSeen.begin(), daysSeen.end(), day) == daysSeen.end()) {
            daysSeen.push_back(day);
            keep[i] = true;
        }
    }
    // The caps go last, oldest first; the newest and the protected one stay whatever they cost.
    size_t files = 0;
    uintmax_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!keep[i]) {
            continue;
        }
        const bool untouchable = i == 0 || entries[i].fileName == protect;
        // A backup that does not fit is passed over and not counted, so an older but smaller one
        // may still find room. The newest and the protected one do count towards both limits.
        if (!untouchable && (files + 1 > kMaxFiles || total + entries[i].bytes > kMaxTotalBytes)) {
            keep[i] = false;
            continue;
        }
        ++files;
        total += entries[i].bytes;
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (keep[i]) {
            kept.push_back(entries[i].fileName);
        }
    }
    return kept;
}

std::vector<SaveBackups::Entry> SaveBackups::Entries() const {
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    // A folder that is missing or cannot be opened counts as having no backups.
    if (ec) {
        return entries;
    }
    // A folder stuffed with other files costs a bounded walk, never an unbounded one.
    constexpr size_t kMaxLooked = 4096;
    size_t looked = 0;
    // Moves on with increment(ec) because the plain ++ would throw on a failure. The entries come
    // in whatever order the system gives, so callers that need an order sort them.
    for (const fs::directory_iterator end; it != end && looked < kMaxLooked; it.increment(ec)) {
        if (ec) {
            break;
        }
        ++looked;
        const fs::directory_entry& file = *it;
        // is_regular_file follows links, so a link to a file needs the second test to be left out.
        if (!file.is_regular_file(ec) || file.is_symlink(ec)) {
            continue;
        }
        std::optional<Entry> entry = Parse(file.path().filename().string());
        if (entry) {
            entry->bytes = file.file_size(ec);
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

size_t SaveBackups::RemoveStaleTemporaries() const {
    static constexpr std::string_view kTemporary = ".tmp";
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) {
        return 0;
    }
    // Collected first and removed afterwards, since removing files during the walk could change
    // what the iterator still delivers.
    std::vector<fs::path> stale;
    constexpr size_t kMaxLooked = 4096;
    size_t looked = 0;
    for (const fs::directory_iterator end; it != end && looked < kMaxLooked; it.increment(ec)) {
        if (ec) {
            break;
        }
        ++looked;
        const fs::directory_entry& file = *it;
        const std::string name = file.path().filename().string();
        // The name without .tmp must be a full backup name; temporary files that belong to
        // anything else stay.
        if (!name.ends_with(kTemporary) || file.is_symlink(ec) || !file.is_regular_file(ec) ||
            !Parse(name.substr(0, name.size() - kTemporary.size()))) {
            continue;
        }
        stale.push_back(file.path());
    }
    size_t removed = 0;
    for (const fs::path& path : stale) {
        // remove also returns false when the file is already gone, but without an error, so that
        // case is not logged.
        if (fs::remove(path, ec)) {
            ++removed;
            Log::Info("Backup store: removed the unfinished copy " + path.filename().string());
        } else if (ec) {
            Log::Warning("Backup store: cannot remove " + path.string() + ": " + ec.message());
        }
    }
    return removed;
}

bool SaveBackups::AutomaticDue(DateTime now) const {
    std::optional<DateTime> newest;
    for (const Entry& entry : Entries()) {
        // Only automatic backups set the pace: one kept before a delete, for example, does not put
        // off the next autosave copy.
        if (entry.reason == BackupReason::Automatic && (!newest || entry.time > *newest)) {
            newest = entry.time;
        }
    }
    if (!newest) {
        return true;
    }
    // A clock set back counts the same as one moved on: the spacing is what matters.
    const double apart = now > *newest ? now.SecondsSince(*newest) : newest->SecondsSince(now);
    return apart >= static_cast<double>(kMinSpacingSeconds);
}

std::optional<std::string> SaveBackups::Keep(std::span<const uint8_t> bytes, DateTime now,
                                             BackupReason reason, std::string& error) {
    // Turns exceptions, such as running out of memory, into an error text, so callers have one
    // kind of failure to handle.
    try {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (ec) {
            error = "cannot make " + folder_.string() + ": " + ec.message();
            return std::nullopt;
        }
        // Two backups in one millisecond get the next free one; nothing is written over.
        DateTime time = now;
        std::string name = FileName(time, reason);
        // Looks at the entry itself and not where a link leads, so even a link pointing nowhere
        // counts as a taken name.
        for (int i = 0; fs::symlink_status(folder_ / name, ec).type() != fs::file_type::not_found;
             ++i) {
            // A thousand steps of a millisecond move the recorded time by one second at most.
            if (i >= 1000) {
                error = "no free name for a backup";
                return std::nullopt;
            }
            time = DateTime::FromTicks(time.Ticks() + DateTime::kTicksPerMillisecond);
            name = FileName(time, reason);
        }
        const fs::path path = folder_ / name;
        const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        if (!ReplaceFileAtomically(folder_.string(), path.string(), copy, error)) {
            return std::nullopt;
        }
        std::vector<uint8_t> back;
        // The copy is compared byte for byte before anything else is deleted. A bad one is removed
        // again, as it would otherwise be the newest backup and could push out a good one.
        if (!ReadFileLimited(path, kMaxFileBytes, back, error) || back != copy) {
            if (error.empty()) {
                error = "the copy does not read back as written";
            }
            fs::remove(path, ec);
            return std::nullopt;
        }
        Log::Info(std::string("Backup kept (") + BackupReasonText(reason) + "): " + name);
        // The new name is protected because it need not be the newest: after the clock was set
        // back, older backups carry later times, and the limits could remove this one at once.
        Prune(now, name);
        return name;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Neither this nor Keep looks inside the bytes, so a save the game cannot read can be kept as
// well; List then shows it as unreadable.
std::optional<std::string> SaveBackups::KeepFile(const fs::path& path, DateTime now,
                                                 BackupReason reason, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileLimited(path, kMaxFileBytes, bytes, error)) {
        return std::nullopt;
    }
    return Keep(bytes, now, reason, error);
}

void SaveBackups::Prune(DateTime now, const std::string& protect) const {
    // Works from the names Entries recognises, so other files in the folder are never removed.
    const std::vector<Entry> entries = Entries();
    const std::vector<std::string> kept = ChooseKept(entries, now, protect);
    for (const Entry& entry : entries) {
        if (std::find(kept.begin(), kept.end(), entry.fileName) == kept.end()) {
            std::error_code ec;
            // A failed removal is ignored; the file turns up again at the next Prune and is judged
            // anew.
            fs::remove(folder_ / entry.fileName, ec);
        }
    }
}

std::vector<BackupSummary> SaveBackups::List() const {
    std::vector<Entry> entries = Entries();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time > b.time : a.fileName > b.fileName;
    });
    // Each summary reads and decodes a whole save, so the number is limited. The sort comes first,
    // so that the oldest are the ones left out.
    if (entries.size() > kMaxFiles * 2) {
        entries.resize(kMaxFiles * 2);
    }
    std::vector<BackupSummary> list;
    for (const Entry& entry : entries) {
        BackupSummary summary;
        summary.fileName = entry.fileName;
        summary.time = entry.time;
        summary.reason = entry.reason;
        // The result is not needed: a backup that cannot be read is still listed, with readable
        // left false.
        SummariseSaveFile(folder_ / entry.fileName, summary);
        list.push_back(std::move(summary));
    }
    return list;
}

bool SaveBackups::Read(const std::string& fileName, std::vector<uint8_t>& bytes,
                       std::string& error) const {
    // Has to come before the name is joined to the folder. A name with a path in it cannot equal
    // the rebuilt one, so nothing outside the folder is opened.
    if (!Parse(fileName)) {
        error = "not a backup: " + fileName;
        return false;
    }
    // The last argument refuses links, in line with Entries, which does not list them.
    if (!ReadFileLimited(folder_ / fileName, kMaxFileBytes, bytes, error, false)) {
        return false;
    }
    // The decoded save is thrown away; it only shows that the bytes can be restored. When this
    // fails, bytes is already filled, so a caller may use it only after true.
    return ReadSaveForRestore(bytes, error) != nullptr;
}

bool ReadFileLimited(const fs::path& path, uintmax_t limit, std::vector<uint8_t>& bytes,
                     std::string& error, bool followLinks) {
    std::error_code ec;
    // With followLinks false a link is seen as a link, which is not a regular file, and is refused
    // below.
    const fs::file_status status =
        followLinks ? fs::status(path, ec) : fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        error = "not a file: " + path.filename().string();
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    // Checked before opening, so that a huge file is never loaded.
    if (ec || size > limit) {
        error = "too large to be a save: " + path.filename().string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.filename().string();
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    // The size is checked again because the file may have grown since it was measured.
    if (in.bad() || bytes.size() > limit) {
        error = "cannot read " + path.filename().string();
        return false;
    }
    return true;
}

std::unique_ptr<PlayerSaveData> ReadSaveForRestore(std::span<const uint8_t> bytes,
                                                   std::string& error) {
    std::unique_ptr<PlayerSaveData> save;
    SaveFileError failure;
    if (!ReadSaveFile(bytes, save, failure) || !save) {
        error = "This file is not a save the game can read.";
        return nullptr;
    }
    // Tested apart from the read, since a save can decode well and still have no project list.
    if (!save->projects) {
        error = "This save holds no projects.";
        return nullptr;
    }
    // An older version would be wiped by the load that follows: nothing would be restored.
    if (save->data.versionNumber < Globals::versionNumber) {
        error = "This save is from an older version of the game.";
        return nullptr;
    }
    return save;
}

}  // namespace orvane
