#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace orvane::backend {

// The backend's date-time text: ISO 8601 in UTC, written "2016-09-30T15:00:00.123Z". The local
// server writes with this too, so what it sends is what the client reads.
std::string FormatIsoDateTime(DateTime time);

// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction (up to 7 digits kept, more ignored)
// and an optional zone ("Z" or "+HH:MM"/"-HH:MM"); a space may stand for the "T", and a
// text without a zone is UTC. None for anything else, including impossible dates.
std::optional<DateTime> ParseIsoDateTime(std::string_view text);

}  // namespace orvane::backend
