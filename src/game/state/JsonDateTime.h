#pragma once

#include <cstdint>

#include "core/DateTime.h"

namespace orvane {

// A stored timestamp: a UTC Windows file time (100 ns ticks since 1601-01-01). 0 means
// 1601-01-01 00:00 UTC, which is still later than the in-memory "never".
struct JsonDateTime {
    int64_t value = 0;

    // 2000-01-01 00:00 UTC: no stored time of a real game is earlier.
    static constexpr int64_t kEarliestPlausible = 125'911'584'000'000'000;
    // How far a stored time may lie past the trusted clock (a device clock running ahead).
    static constexpr double kFutureAllowanceSeconds = 86'400;

    static JsonDateTime From(DateTime time) { return JsonDateTime{time.ToFileTimeUtc()}; }
    DateTime ToDateTime() const { return DateTime::FromFileTimeUtc(value); }

    // A time the game can have stored by `now`: not before 2000, not far past `now`. Others
    // come from a damaged save or a clock that was far off, and must not count as an absence.
    bool IsPlausible(DateTime now) const { return value >= kEarliestPlausible && !IsFarAhead(now); }
    bool IsFarAhead(DateTime now) const {
        return value > From(now.AddSeconds(kFutureAllowanceSeconds)).value;
    }

    friend bool operator==(const JsonDateTime&, const JsonDateTime&) = default;
};

}  // namespace orvane
