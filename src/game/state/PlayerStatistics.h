#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

namespace orvane {

// The income of one local day.
struct DayIncome {
    // Days since 1970-01-01 in the device's time zone.
    int32_t day = 0;
    double earned = 0;
};

// What the statistics screen shows: lifetime figures the save file does not keep (it stays
// the platform's format), counted from the game's events and kept in a file of their own.
struct PlayerStatistics {
    static constexpr size_t kHistoryDays = 14;
    // More projects than any balance has; a file claiming more is cut to this.
    static constexpr size_t kMaxProjects = 1000;

    double lifetimeEarnings = 0;
    // Element k: what project k + 1 earned, resets and all.
    std::vector<double> projectEarnings;
    // Seconds with the game in front.
    double secondsPlayed = 0;
    int64_t trucksTapped = 0;
    int64_t missionsFinished = 0;
    int64_t resets = 0;
    double bestIncomePerSecond = 0;
    // The income of the last days that earned anything, oldest first, days rising.
    std::vector<DayIncome> days;

    // Credits amount earned by project projectNumber on local day `today`. A day before the
    // newest one recorded (the clock set back) goes to the newest, so the days keep their
    // order and nothing is counted twice; days that fall out of the window are dropped.
    void AddEarnings(int32_t projectNumber, double amount, int32_t today);
    void AddSecondsPlayed(double seconds);
    void SeeIncomePerSecond(double incomePerSecond);

    // The window of kHistoryDays days ending today (or on the newest recorded day while the
    // clock is behind it), oldest first, with 0 for the days that earned nothing.
    std::array<DayIncome, kHistoryDays> History(int32_t today) const;
};

// The local day of a UTC time, in the device's time zone.
int32_t LocalDayOf(DateTime utc);

std::string StatisticsToJson(const PlayerStatistics& statistics);
// Reads a statistics text; nullopt, with why in error, for one that is too large, too deep,
// not JSON or of the wrong shape. Negative counts read as 0.
std::optional<PlayerStatistics> StatisticsFromJson(std::string_view text, std::string& error);

// The statistics file in the data folder: "statistics.json", with the copy it replaced kept as
// "statistics.json.bak".
class StatisticsFile {
public:
    static constexpr size_t kMaxFileBytes = 1u << 20;

    explicit StatisticsFile(std::string folder);

    std::string Path() const;
    // The recorded statistics; fresh ones when there is no file. A file that cannot be read
    // is logged and kept aside as "statistics.json.corrupt", and the count starts afresh.
    PlayerStatistics Load() const;
    // Replaces the file atomically, keeping the one it replaces as the copy. False, logged,
    // on failure, which leaves the previous file whole.
    bool Save(const PlayerStatistics& statistics) const;

private:
    std::string folder_;
};

}  // namespace orvane
