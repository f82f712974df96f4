#include "server/DateTime.h"

#include <chrono>

#include "core/DateTime.h"
#include "platform/backend/IsoDateTime.h"

namespace orvane::server {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatDateTime(int64_t unixMs) {
    // Written by the client's own formatter, so the text is the one the client parses.
    return backend::FormatIsoDateTime(
        DateTime::FromTicks(DateTime::kUnixEpochTicks + unixMs * DateTime::kTicksPerMillisecond));
}

}  // namespace orvane::server
