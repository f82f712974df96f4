#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

namespace orvane {

// A UTC time as the calendar and the clock show it, to the millisecond.
struct CivilTime {
    int32_t year = 1;
    uint32_t month = 1, day = 1;
    int32_t hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A UTC point in time with the original platform's representation: 100-nanosecond ticks
// since 0001-01-01 00:00. Saved games store Windows file times (ticks since 1601-01-01),
// so both conversions must be exact.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks from 0001-01-01 to the file-time epoch 1601-01-01.
    static constexpr int64_t kFileTimeOffset = 504'911'232'000'000'000;
    // Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Ticks outside 0001-01-01 .. 9999-12-31 saturate to those ends: a stored time from a
    // damaged save must not overflow the arithmetic below.
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    // The minimum date-time: "never" in memory; earlier than every stored time.
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime FromFileTimeUtc(int64_t fileTime) {
        if (fileTime > kMaxTicks - kFileTimeOffset) {
            return DateTime(kMaxTicks);
        }
        return DateTime(fileTime < -kFileTimeOffset ? 0 : fileTime + kFileTimeOffset);
    }
    static DateTime UtcNow() {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        const auto ticks =
            std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
        return DateTime(kUnixEpochTicks + ticks);
    }

    constexpr int64_t Ticks() const { return ticks_; }
    // The file time; times before 1601 (which the game never stores) clamp to 0.
    constexpr int64_t ToFileTimeUtc() const {
        return ticks_ < kFileTimeOffset ? 0 : ticks_ - kFileTimeOffset;
    }

    // Adds seconds as the platform does: the value is rounded to whole milliseconds first.
    // Results beyond the representable range saturate; NaN adds nothing.
    DateTime AddSeconds(double seconds) const {
        const double millis = std::trunc(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
        constexpr double kMaxMillis = static_cast<double>(kMaxTicks / kTicksPerMillisecond);
        if (std::isnan(millis)) {
            return *this;
        }
        if (millis >= kMaxMillis) {
            return DateTime(kMaxTicks);
        }
        if (millis <= -kMaxMillis) {
            return DateTime(0);
        }
        // Both terms lie within the range, so the sum cannot overflow.
        return DateTime(ticks_ + static_cast<int64_t>(millis) * kTicksPerMillisecond);
    }

    // Seconds from `earlier` to this time (the total seconds of the difference).
    constexpr double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
    }

    // The calendar date and time of day. Ticks never fall below 0001-01-01, so whole days
    // and the tick within the day divide without a sign to mend.
    constexpr CivilTime Civil() const {
        using namespace std::chrono;
        constexpr int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;
        const year_month_day date{sys_days{days{ticks_ / kTicksPerDay - kUnixEpochDays}}};
        const int64_t millis = ticks_ % kTicksPerDay / kTicksPerMillisecond;
        return {
            static_cast<int32_t>(date.year()),          static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),          static_cast<int32_t>(millis / 3'600'000),
            static_cast<int32_t>(millis / 60'000 % 60), static_cast<int32_t>(millis / 1000 % 60),
            static_cast<int32_t>(millis % 1000)};
    }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t ticks)
        : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)) {}
    int64_t ticks_ = 0;
};

}  // namespace orvane
