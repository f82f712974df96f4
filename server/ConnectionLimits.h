#pragma once

#include <chrono>
#include <cstddef>

namespace orvane::server {

// How long one client may hold a connection's worker. Each bound is a total, not a wait per
// read: a client trickling a byte at a time runs into it all the same.
struct ConnectionLimits {
    // To send one request's headers and body (on HTTPS the first also includes the handshake).
    std::chrono::milliseconds request{10'000};
    // To start the next request on a kept-alive connection.
    std::chrono::milliseconds idle{5'000};
    // To take one whole answer.
    std::chrono::milliseconds write{10'000};
    size_t requestsPerConnection = 1000;
};

}  // namespace orvane::server
