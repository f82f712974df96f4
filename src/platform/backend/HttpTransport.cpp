/*
 * One worker thread drives the transfers, and callers meet it only at two queues under a mutex.
 * Submit() numbers a request, queues it and wakes the worker; the worker starts it, runs it
 * alongside the others and files the response under the same number, where TakeCompleted() picks
 * it up. While the worker runs, the one libcurl function other threads call is
 * curl_multi_wakeup(), which libcurl allows from any thread.
 */
#include "platform/backend/HttpTransport.h"

#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include <curl/curl.h>

#include "platform/backend/JsonLimits.h"

namespace orvane::backend {

namespace {

// libcurl keeps pointers into this object (the callbacks' user data, the error buffer, the header
// list), so it lives on the heap at a fixed address until its easy handle is cleaned up.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string requestId;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit; an answer of exactly
    // kMaxAnswerBytes still passes. A larger one ends with outcome Failed.
    if (transfer->body.size() + bytes > kMaxAnswerBytes) {
        return 0;  // makes libcurl fail the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl passes one header line per call, without a terminating zero. Names are compared in lower
// case because HTTP header names ignore case.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    constexpr std::string_view kName = "x-requestid:";
    if (line.size() > kName.size()) {
        bool match = true;
        for (size_t i = 0; i < kName.size() && match; ++i) {
            match =
                static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kName[i];
        }
        if (match) {
            // For "X-RequestId: abc\r\n" the name takes 12 characters, begin is 13 and end is 15,
            // which leaves "abc". With a blank value end falls back to the colon, before begin,
            // and the id is empty.
            const size_t begin = line.find_first_not_of(" \t", kName.size());
            const size_t end = line.find_last_not_of(" \t\r\n");
            transfer->requestId = begin == std::string::npos || end < begin
                                      ? ""
                                      : line.substr(begin, end - begin + 1);
        }
    }
    // Other headers must report their full size too, since any other return value aborts the
    // transfer.
    return bytes;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The mutex guards incoming, completed, stopping and nextId. The multi handle is created before
// the thread starts and cleaned up after it has been joined.
struct HttpTransport::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::pair<uint64_t, HttpRequest>> incoming;
    std::vector<std::pair<uint64_t, HttpResponse>> completed;
    bool stopping = false;
    uint64_t nextId = 1;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        InitCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // The worker may be asleep in either of two places: on the condition variable when idle,
        // or in curl_multi_poll() with transfers running. Both are woken.
        wake.notify_one();
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Start(uint64_t id, HttpRequest& request, std::map<CURL*, Transfer*>& running) {
        auto* transfer = new Transfer;
        transfer->id = id;
        transfer->easy = curl_easy_init();
        for (const auto& header : request.headers) {
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        }
        CURL* easy = transfer->easy;
        // curl_easy_setopt() is variadic and reads a long for these options, hence the casts. A
        // time-out of 0 would mean no overall limit to libcurl.
        const long timeoutMs = static_cast<long>(request.timeout.count());
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once. The
        // request can therefore be destroyed after Start().
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for time-outs, which do not mix with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Only web traffic, no redirects (a session ticket must not follow one elsewhere),
        // and never a proxy for the local server.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        running[easy] = transfer;
        curl_multi_add_handle(multi, easy);
    }

    // Answered means that an HTTP response came back, whatever its status: a 404 or 500 is
    // Answered too. On failure a partial body is left out, but a request id that had already
    // arrived is kept.
    static HttpResponse Finish(Transfer& transfer, CURLcode result) {
        HttpResponse response;
        response.requestId = transfer.requestId;
        if (result == CURLE_OK) {
            response.outcome = HttpResponse::Outcome::Answered;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer.body);
            return response;
        }
        response.failure = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
        switch (result) {
            // Exceeding the connect limit also gives this code, so a slow connection counts as
            // TimedOut, not ConnectFailed.
            case CURLE_OPERATION_TIMEDOUT:
                response.outcome = HttpResponse::Outcome::TimedOut;
                break;
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
                response.outcome = HttpResponse::Outcome::ConnectFailed;
                break;
            default:
                response.outcome = HttpResponse::Outcome::Failed;
                break;
        }
        return response;
    }

    // The handle must already be out of the multi handle. It is cleaned up first because it still
    // refers to the header list and the transfer.
    static void Release(Transfer* transfer) {
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
        delete transfer;
    }

    void Run() {
        std::map<CURL*, Transfer*> running;
        while (true) {
            std::vector<std::pair<uint64_t, HttpRequest>> starting;
            {
                std::unique_lock lock(mutex);
                // Sleeps here only when no transfer is running; otherwise the loop must go on to
                // drive them.
                if (running.empty()) {
                    wake.wait(lock, [this] { return stopping || !incoming.empty(); });
                }
                if (stopping) {
                    break;
                }
                // Swapping the queue out keeps the lock short, so Submit() does not wait while
                // transfers are started.
                starting.swap(incoming);
            }
            for (auto& [id, request] : starting) {
                Start(id, request, running);
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                // The message is no longer valid once its handle is removed, so handle and result
                // are copied out first.
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                Transfer* transfer = running[easy];
                running.erase(easy);
                curl_multi_remove_handle(multi, easy);
                HttpResponse response = Finish(*transfer, result);
                const uint64_t id = transfer->id;
                Release(transfer);
                std::lock_guard lock(mutex);
                completed.emplace_back(id, std::move(response));
            }
            if (!running.empty()) {
                // Returns on socket activity, on a wakeup from Submit() or the destructor, or
                // after 100 ms at the latest.
                curl_multi_poll(multi, nullptr, 0, 100, nullptr);
            }
        }
        // Reached only when stopping: transfers still running are freed without filing a response.
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(multi, easy);
            Release(transfer);
        }
    }
};

HttpTransport::HttpTransport() : worker_(std::make_unique<Worker>()) {}

// Defined here because the unique_ptr needs the complete Worker type, which the header only
// declares.
HttpTransport::~HttpTransport() = default;

uint64_t HttpTransport::Submit(HttpRequest request) {
    uint64_t id = 0;
    {
        std::lock_guard lock(worker_->mutex);
        // The number is drawn under the same lock that queues the request, so requests start in
        // order of their ids. Numbering begins at 1.
        id = worker_->nextId++;
        worker_->incoming.emplace_back(id, std::move(request));
    }
    worker_->wake.notify_one();
    curl_multi_wakeup(worker_->multi);
    return id;
}

std::vector<std::pair<uint64_t, HttpResponse>> HttpTransport::TakeCompleted() {
    std::lock_guard lock(worker_->mutex);
    return std::exchange(worker_->completed, {});
}

}  // namespace orvane::backend
