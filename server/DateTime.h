#pragma once

#include <cstdint>
#include <string>

namespace orvane::server {

// Milliseconds since the Unix epoch, UTC: the unit the store keeps times in.
int64_t NowMs();

// PlayFab's wire form: "YYYY-MM-DDTHH:MM:SS.mmmZ", always UTC.
std::string FormatDateTime(int64_t unixMs);

}  // namespace orvane::server
