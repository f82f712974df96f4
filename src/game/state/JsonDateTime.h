#pragma once

#include <cstdint>

#include "core/DateTime.h"

namespace orvane {

// A stored timestamp: a UTC Windows file time (100 ns ticks since 1601-01-01). 0 means
// 1601-01-01 00:00 UTC, which is still later than the in-memory "never".
struct JsonDateTime {
    int64_t value = 0;

    static JsonDateTime From(DateTime time) { return JsonDateTime{time.ToFileTimeUtc()}; }
    DateTime ToDateTime() const { return DateTime::FromFileTimeUtc(value); }

    friend bool operator==(const JsonDateTime&, const JsonDateTime&) = default;
};

}  // namespace orvane
