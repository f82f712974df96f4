#pragma once

#include <cstdint>
#include <string>

#include "core/DateTime.h"

namespace orvane {

// The texts the load logs, as the platform prints them.
// A time span in 100 ns ticks: [-][d.]hh:mm:ss[.fffffff].
std::string FormatTimeSpan(int64_t ticks);
// A date-time: MM/dd/yyyy HH:mm:ss.
std::string FormatDateTime(DateTime time);

}  // namespace orvane
