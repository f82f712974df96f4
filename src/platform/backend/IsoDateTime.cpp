/*
 * Converts between DateTime ticks and ISO 8601 text. Writing has one form, UTC with milliseconds
 * and a "Z", while reading also accepts a space for the "T", a fraction of any length and a
 * numeric offset. The parser moves one position through the text from left to right; a mismatch
 * gives no value, and so does text left over at the end.
 */
#include "platform/backend/IsoDateTime.h"

#include <chrono>
#include <cstdio>

namespace orvane::backend {

namespace {

// Days from 0001-01-01 to the Unix epoch, so calendar days convert to ticks exactly.
constexpr int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

// Needs exactly count digits. On failure neither pos nor out changes.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Moves on only when the character matches, so it also serves to try alternatives and optional
// parts.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string FormatIsoDateTime(DateTime time) {
    const CivilTime civil = time.Civil();
    char buffer[40];
    // Ticks below a millisecond are not written, so reading the text back can give a slightly
    // earlier time.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", civil.year,
                  civil.month, civil.day, civil.hour, civil.minute, civil.second,
                  civil.millisecond);
    return buffer;
}

std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    using namespace std::chrono;
    size_t pos = 0;
    int yearValue = 0, monthValue = 0, dayValue = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, yearValue) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, monthValue) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, dayValue)) {
        return std::nullopt;
    }
    if (!Expect(text, pos, 'T') && !Expect(text, pos, ' ')) {
        return std::nullopt;
    }
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    int64_t fractionTicks = 0;
    if (Expect(text, pos, '.')) {
        int64_t scale = DateTime::kTicksPerSecond;
        const size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The first digit counts tenths of a second, the next hundredths: ".25" is 2 tenths
            // plus 5 hundredths. Once scale reaches 0, further digits are accepted but add
            // nothing.
            scale /= 10;
            fractionTicks += (text[pos] - '0') * scale;
            ++pos;
        }
        if (pos == start) {
            return std::nullopt;
        }
    }
    int64_t offsetSeconds = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        // "+02:30" gives 9000 seconds, "-02:30" gives -9000.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (negative ? -1 : 1);
    } else {
        // The result is ignored on purpose: without "Z" or an offset the time is taken as UTC.
        Expect(text, pos, 'Z');
    }
    if (pos != text.size() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                              day{static_cast<unsigned>(dayValue)}};
    // ok() turns down dates such as 30 February. Year 0 is refused because ticks count from year
    // 1.
    if (!date.ok() || yearValue < 1) {
        return std::nullopt;
    }
    const int64_t dayNumber = sys_days{date}.time_since_epoch().count() + kUnixEpochDays;
    // The offset is subtracted to reach UTC. 01:00 at +02:00 gives 3600 - 7200 = -3600, which the
    // sum below turns into 23:00 of the day before.
    const int64_t localSeconds = hour * 3600 + minute * 60 + second - offsetSeconds;
    const int64_t ticks = dayNumber * DateTime::kTicksPerDay +
                          localSeconds * DateTime::kTicksPerSecond + fractionTicks;
    // An offset can push a valid date out of range: 0001-01-01T00:00:00+01:00 lies an hour before
    // tick 0.
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        return std::nullopt;
    }
    return DateTime::FromTicks(ticks);
}

}  // namespace orvane::backend
