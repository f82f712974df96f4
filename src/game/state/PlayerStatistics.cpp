/*
 * Counts what the game earns and how long it is played, and keeps those figures in a JSON file of
 * their own. The events come in through the Add and See methods, which ignore amounts that are not
 * finite or not above zero. The list of days stays rising and within one window: AddEarnings and
 * StatisticsFromJson both see to that, and History leans on its last entry being the newest. Load
 * tries the file, then its copy, then starts with empty figures. Save copies the present file
 * aside before it replaces it, so the two must stay in that order.
 */
#include "game/state/PlayerStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/JsonLimits.h"

namespace orvane {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int32_t kVersion = 1;
// The file is a flat record with one list of small objects.
constexpr size_t kMaxDepth = 4;

// Signed on purpose: the day sums below subtract it and may go below zero, which would wrap round
// if kHistoryDays were used as it is, an unsigned size_t.
constexpr auto kWindow = static_cast<int32_t>(PlayerStatistics::kHistoryDays);

// An amount as it may be stored: finite, never below 0.
double Stored(double value) {
    // NaN needs its own test because NaN < 0 is false. Left in, it would be written to the JSON as
    // null, and ReadNumber would then refuse the whole file.
    if (std::isnan(value) || value < 0) {
        return 0;
    }
    // A sum that overflowed to infinity comes back as the largest double, since infinity too would
    // be written as null.
    return std::min(value, std::numeric_limits<double>::max());
}

// Needs the days in rising order: it cuts up to the first entry that is recent enough. With days
// 3, 6 and 9 and firstDay 7, only 9 stays; when no entry is recent enough the list ends up empty.
void DropDaysBefore(std::vector<DayIncome>& days, int32_t firstDay) {
    days.erase(days.begin(), std::find_if(days.begin(), days.end(), [firstDay](const DayIncome& d) {
                   return d.day >= firstDay;
               }));
}

// Reads an optional number field; false when it is there but not a number.
template <typename T>
bool ReadNumber(const json& object, const char* name, T& out, std::string& error) {
    const auto it = object.find(name);
    // An absent field leaves out at the value it came with, so a file that lacks some of the
    // fields still loads with defaults for them.
    if (it == object.end()) {
        return true;
    }
    if (!it->is_number()) {
        error = std::string(name) + " is not a number";
        return false;
    }
    if constexpr (std::is_integral_v<T>) {
        // A fraction is refused rather than cut short: 1.5 makes the read fail instead of turning
        // into 1.
        if (!it->is_number_integer()) {
            error = std::string(name) + " is not a whole number";
            return false;
        }
        out = std::max<T>(0, it->get<T>());
    } else {
        out = Stored(it->get<double>());
    }
    return true;
}

}  // namespace

void PlayerStatistics::AddEarnings(int32_t projectNumber, double amount, int32_t today) {
    // Written as !(amount > 0) so that NaN is refused along with zero and negative amounts.
    // Returning before anything changes also means a day enters the list only when it earned
    // something.
    if (!(amount > 0) || !std::isfinite(amount)) {
        return;
    }
    lifetimeEarnings = Stored(lifetimeEarnings + amount);
    // A number outside 1 to kMaxProjects still counts towards the lifetime and the day; it is only
    // left out of the list by project, which a stray large number would otherwise make grow
    // without bound.
    if (projectNumber >= 1 && static_cast<size_t>(projectNumber) <= kMaxProjects) {
        // The projects skipped over get 0: when project 3 is the first to earn, the list becomes
        // three long with 0 in the first two places.
        if (projectEarnings.size() < static_cast<size_t>(projectNumber)) {
            projectEarnings.resize(static_cast<size_t>(projectNumber), 0);
        }
        double& project = projectEarnings[static_cast<size_t>(projectNumber - 1)];
        project = Stored(project + amount);
    }
    const int32_t day = days.empty() ? today : std::max(today, days.back().day);
    // Earnings of one day are summed into its single entry. Since day is never below the newest
    // one recorded, looking at the last entry is enough to find it.
    if (!days.empty() && days.back().day == day) {
        days.back().earned = Stored(days.back().earned + amount);
    } else {
        days.push_back({day, amount});
    }
    // Counts the newest day itself: with day 1019 the first day kept is 1019 - 14 + 1 = 1006. The
    // day just credited is the last one in the list and so always stays.
    DropDaysBefore(days, day - kWindow + 1);
}

void PlayerStatistics::AddSecondsPlayed(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) {
        secondsPlayed = Stored(secondsPlayed + seconds);
    }
}

void PlayerStatistics::SeeIncomePerSecond(double incomePerSecond) {
    // Infinity is refused because no later rate could ever beat it, and the record would be stuck.
    if (std::isfinite(incomePerSecond) && incomePerSecond > bestIncomePerSecond) {
        bestIncomePerSecond = incomePerSecond;
    }
}

std::array<DayIncome, PlayerStatistics::kHistoryDays> PlayerStatistics::History(
    int32_t today) const {
    // The same choice of newest day as in AddEarnings, so what was credited while the clock was
    // behind is still inside the window shown.
    const int32_t last = days.empty() ? today : std::max(today, days.back().day);
    std::array<DayIncome, kHistoryDays> window{};
    for (int32_t i = 0; i < kWindow; ++i) {
        // Each slot gets its date first, so days without income still carry one. With last at 501,
        // slot 0 is day 488 and slot 13 is day 501.
        window[static_cast<size_t>(i)].day = last - kWindow + 1 + i;
    }
    for (const DayIncome& d : days) {
        const int32_t index = d.day - (last - kWindow + 1);
        // Recorded days can lie before the window, because they are dropped only when something
        // new is earned. With day 1000 recorded and today 1014 the window starts on 1001, so the
        // index is -1 and the entry is passed over.
        if (index >= 0 && index < kWindow) {
            window[static_cast<size_t>(index)].earned += d.earned;
        }
    }
    return window;
}

int32_t LocalDayOf(DateTime utc) {
    const auto seconds = (utc.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        // When the system cannot give a local time, the UTC day stands in for it.
        return static_cast<int32_t>(seconds / 86400);
    }
    using namespace std::chrono;
    // The local calendar date is read as if it were a UTC date and counted in whole days, so
    // neither the zone's offset nor a change to summer time enters the sum. tm_year counts from
    // 1900 and tm_mon from 0, hence the two additions.
    const year_month_day date{year{local.tm_year + 1900},
                              month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<int32_t>(sys_days{date}.time_since_epoch().count());
}

std::string StatisticsToJson(const PlayerStatistics& s) {
    json days = json::array();
    for (const DayIncome& d : s.days) {
        // Amounts pass through Stored once more on the way out: the fields are public, so a value
        // may have been set without going through the Add methods.
        days.push_back(json{{"day", d.day}, {"earned", Stored(d.earned)}});
    }
    json projects = json::array();
    for (const double e : s.projectEarnings) {
        projects.push_back(Stored(e));
    }
    const json out{{"version", kVersion},
                   {"lifetimeEarnings", Stored(s.lifetimeEarnings)},
                   {"projectEarnings", std::move(projects)},
                   {"secondsPlayed", Stored(s.secondsPlayed)},
                   {"trucksTapped", s.trucksTapped},
                   {"missionsFinished", s.missionsFinished},
                   {"resets", s.resets},
                   {"bestIncomePerSecond", Stored(s.bestIncomePerSecond)},
                   {"days", std::move(days)}};
    return out.dump(1);
}

std::optional<PlayerStatistics> StatisticsFromJson(std::string_view text, std::string& error) {
    // Size and depth are checked before the parser runs, so an oversized or deeply nested text is
    // turned away without being built in memory.
    if (text.size() > StatisticsFile::kMaxFileBytes) {
        error = "larger than " + std::to_string(StatisticsFile::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    if (!backend::JsonDepthWithin(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The last argument switches exceptions off: broken JSON comes back as a discarded value,
    // which the next test turns into an error text.
    const json in = json::parse(text.begin(), text.end(), nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        error = in.is_discarded() ? "not valid JSON" : "not an object";
        return std::nullopt;
    }
    // Filled step by step but returned only at the end, so one bad field gives nullopt and not a
    // half-read record. Fields with unknown names are ignored.
    PlayerStatistics s;
    if (!ReadNumber(in, "lifetimeEarnings", s.lifetimeEarnings, error) ||
        !ReadNumber(in, "secondsPlayed", s.secondsPlayed, error) ||
        !ReadNumber(in, "trucksTapped", s.trucksTapped, error) ||
        !ReadNumber(in, "missionsFinished", s.missionsFinished, error) ||
        !ReadNumber(in, "resets", s.resets, error) ||
        !ReadNumber(in, "bestIncomePerSecond", s.bestIncomePerSecond, error)) {
        return std::nullopt;
    }
    if (const auto it = in.find("projectEarnings"); it != in.end()) {
        if (!it->is_array()) {
            error = "projectEarnings is not a list";
            return std::nullopt;
        }
        for (const json& e : *it) {
            if (!e.is_number()) {
                error = "projectEarnings holds something other than a number";
                return std::nullopt;
            }
            // Entries past the limit are still checked for their type but not stored.
            if (s.projectEarnings.size() < PlayerStatistics::kMaxProjects) {
                s.projectEarnings.push_back(Stored(e.get<double>()));
            }
        }
    }
    if (const auto it = in.find("days"); it != in.end()) {
        if (!it->is_array()) {
            error = "days is not a list";
            return std::nullopt;
        }
        for (const json& d : *it) {
            DayIncome income;
            // The lookup is made on objects only; for any other kind of entry the test below fails
            // on is_object before it looks at day.
            const auto day = d.is_object() ? d.find("day") : d.end();
            if (!d.is_object() || day == d.end() || !day->is_number_integer() ||
                !ReadNumber(d, "earned", income.earned, error)) {
                // Replaces the reason ReadNumber may have given, so the message names the list the
                // bad entry is in.
                error = "days holds an entry that is not a day and its income";
                return std::nullopt;
            }
            // Read in 64 bits and checked before it is narrowed. A day of 9999999999 would
            // otherwise turn into some other day; such an entry is skipped and the rest of the
            // file still counts.
            const auto value = day->get<int64_t>();
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                continue;
            }
            income.day = static_cast<int32_t>(value);
            s.days.push_back(income);
        }
        // A file edited by hand may hold them in any order or twice: rebuild the window.
        std::stable_sort(s.days.begin(), s.days.end(),
                         [](const DayIncome& a, const DayIncome& b) { return a.day < b.day; });
        // After sorting, entries of one day stand side by side and can be summed. Days 30, 10 and
        // 30 with 2, 1 and 3 become day 10 with 1 and day 30 with 5; the window then starts on day
        // 17 and drops day 10.
        std::vector<DayIncome> merged;
        for (const DayIncome& d : s.days) {
            if (!merged.empty() && merged.back().day == d.day) {
                merged.back().earned = Stored(merged.back().earned + d.earned);
            } else {
                merged.push_back(d);
            }
        }
        // An empty list has no last entry to measure the window from.
        if (!merged.empty()) {
            DropDaysBefore(merged, merged.back().day - kWindow + 1);
        }
        s.days = std::move(merged);
    }
    return s;
}

StatisticsFile::StatisticsFile(std::string folder) : folder_(std::move(folder)) {}

std::string StatisticsFile::Path() const {
    return folder_ + "/statistics.json";
}

namespace {

// The text of a file no larger than the limit; nullopt when it is missing.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    // From here on a failure returns an empty text with error set. nullopt is kept for a missing
    // file, because Load treats the two differently.
    if (ec) {
        error = ec.message();
        return std::string();
    }
    if (size > StatisticsFile::kMaxFileBytes) {
        error = "larger than " + std::to_string(StatisticsFile::kMaxFileBytes) + " bytes";
        return std::string();
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened: the iterators would simply give an empty text for
    // it.
    if (!in && !in.eof()) {
        error = "could not be read";
    }
    return text;
}

// Three outcomes: a missing file gives nullopt with present false, a bad one gives nullopt with
// present true and the reason in error, and a good one gives the record. The error must come in
// empty, as any text in it counts as a failed read.
std::optional<PlayerStatistics> ReadStatistics(const std::string& path, bool& present,
                                               std::string& error) {
    present = false;
    const std::optional<std::string> text = ReadSmallFile(path, error);
    if (!text) {
        return std::nullopt;
    }
    present = true;
    if (!error.empty()) {
        return std::nullopt;
    }
    return StatisticsFromJson(*text, error);
}

}  // namespace

PlayerStatistics StatisticsFile::Load() const {
    const std::string path = Path();
    bool present = false;
    std::string error;
    if (std::optional<PlayerStatistics> s = ReadStatistics(path, present, error)) {
        return *s;
    }
    // Moving the bad file away also protects the copy: the next Save finds no file to copy, so it
    // does not write the unreadable text over the .bak that may be in use.
    if (present) {
        std::error_code ec;
        fs::rename(path, path + ".corrupt", ec);
        Log::Error("The statistics file " + path + " could not be read (" + error + "); " +
                   (ec ? "it is left where it is" : "it is kept as " + path + ".corrupt"));
    }
    // The copy the last save replaced, when there is one.
    bool copyPresent = false;
    // A string of its own, since ReadStatistics would take the first file's error for a failure of
    // the copy.
    std::string copyError;
    if (std::optional<PlayerStatistics> s = ReadStatistics(path + ".bak", copyPresent, copyError)) {
        // With no main file at all the copy is taken up without a warning. That happens, for
        // instance, on a second Load after a bad file was moved aside and before anything was
        // saved.
        if (present) {
            Log::Warning("The statistics go on from their copy " + path + ".bak");
        }
        return *s;
    }
    // Silent on a first start, when neither file exists.
    if (present || copyPresent) {
        Log::Warning("The statistics start afresh");
    }
    return {};
}

bool StatisticsFile::Save(const PlayerStatistics& statistics) const {
    const std::string path = Path();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, ec);
        // Without the copy the save is given up, and the present file stays as it was.
        if (ec) {
            Log::Error("The statistics were not saved: no copy of " + path + " could be kept (" +
                       ec.message() + ")");
            return false;
        }
    }
    const std::string text = StatisticsToJson(statistics);
    std::string error;
    if (!ReplaceFileAtomically(folder_, path, std::vector<uint8_t>(text.begin(), text.end()),
                               error)) {
        Log::Error("The statistics were not saved to " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace orvane
