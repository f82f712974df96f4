#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvane::backend {

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    std::chrono::milliseconds timeout{15'000};
};

struct HttpResponse {
    enum class Outcome { Answered, TimedOut, ConnectFailed, Failed };
    Outcome outcome = Outcome::Failed;
    long status = 0;
    std::string body;
    std::string requestId;  // the X-RequestId header
    std::string failure;    // what went wrong when not answered
};

// POSTs requests on one worker thread (libcurl multi), several at a time, and hands the
// answers back to whoever polls TakeCompleted(). Destroying it abandons transfers in flight:
// their answers are never handed out.
class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Queues a request and returns its id; never blocks on the network.
    uint64_t Submit(HttpRequest request);
    // The answers that have arrived since the last call, in arrival order.
    std::vector<std::pair<uint64_t, HttpResponse>> TakeCompleted();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace orvane::backend
