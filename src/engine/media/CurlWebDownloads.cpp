/*
 * Fetches web files on worker threads and hands the results back on the thread that calls Pump.
 * Start launches a worker that calls Run, which writes to a temporary file and renames it onto the
 * target only after a complete transfer. The worker then queues its result under the mutex, and
 * Pump takes the queue, runs the completions and joins the finished threads. The worker list and
 * the pending count have no lock, so Start and Pump belong on one thread. One cancel flag is
 * shared by all transfers of an object.
 */
#include "engine/media/CurlWebDownloads.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <system_error>

#include <curl/curl.h>

#include "core/Log.h"

namespace orvane {
namespace {

// State of one transfer, shared by the two curl callbacks and Run. It lives on Run's stack, which
// is enough because curl calls back only during curl_easy_perform.
struct Sink {
    std::FILE* file = nullptr;
    uint64_t bytes = 0;
    uint64_t maxBytes = 0;
    bool tooBig = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
    DownloadProgress* progress = nullptr;
};

// Returning anything but n makes curl stop with a write error, so the flags tell Run the real
// cause. A chunk that would pass the limit is dropped whole: with a limit of 100 and 90 bytes
// written, 10 more are accepted and 16 are not.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->bytes + n > sink->maxBytes) {
        sink->tooBig = true;
        return 0;  // aborts the transfer
    }
    if (std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->bytes += n;
    return n;
}

// A nonzero return makes curl abort, which is how a cancel reaches a running transfer. The total
// is 0 as long as the server has not told the length.
int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    if (sink->progress != nullptr) {
        sink->progress->total = static_cast<uint64_t>(std::max<curl_off_t>(total, 0));
        sink->progress->received = static_cast<uint64_t>(std::max<curl_off_t>(now, 0));
    }
    return sink->cancel->load() ? 1 : 0;
}

bool IsWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Beside the target, so the final rename stays within one file system.
std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    return std::filesystem::path(file).concat(".part-" + std::to_string(entropy()) + "-" +
                                              std::to_string(counter++));
}

}  // namespace

CurlWebDownloads::CurlWebDownloads() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlWebDownloads::~CurlWebDownloads() {
    cancel_ = true;
    // Has to come before the curl cleanup, which must not run while a transfer is active. The flag
    // set above makes the running ones give up, so the joins need not wait for whole downloads.
    workers_.clear();  // joins
    curl_global_cleanup();
}

DownloadResult CurlWebDownloads::Run(const DownloadRequest& request,
                                     const std::atomic<bool>& cancel) {
    DownloadResult result;
    if (!IsWebUrl(request.url)) {
        result.error = "Only http and https addresses can be downloaded: " + request.url;
        return result;
    }
    if (request.file.empty() || !request.file.has_filename()) {
        result.error = "No file to download to";
        return result;
    }
    std::error_code ec;
    if (request.file.has_parent_path()) {
        // The error code is not looked at here: if the folder is missing, opening the temporary
        // file fails and reports it.
        std::filesystem::create_directories(request.file.parent_path(), ec);
    }
    const std::filesystem::path part = TemporaryFor(request.file);
    Sink sink{std::fopen(part.c_str(), "wb"), 0, request.maxBytes, false, false, &cancel,
              request.progress.get()};
    if (sink.file == nullptr) {
        result.error = "Cannot write " + part.string();
        return result;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        std::fclose(sink.file);
        std::filesystem::remove(part, ec);
        result.error = "Cannot start a web request";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is needed with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Curl takes 0 as no time limit, so zero or negative seconds become 1 ms instead.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(0.001f, request.timeoutSeconds) * 1000));
    // Lets curl refuse early when the server announces the size; Write enforces the limit when it
    // does not.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    curl_easy_cleanup(curl);
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    const bool closed = std::fclose(sink.file) == 0;
    result.bytes = sink.bytes;

    // Curl reports success for an error page too, so a 404 arrives here with its body in the
    // temporary file, which is removed below.
    if (code == CURLE_OK && result.httpCode >= 400) {
        result.status = DownloadStatus::HttpError;
        result.error = "HTTP " + std::to_string(result.httpCode) + " from " + request.url;
    } else if (code != CURLE_OK || !closed) {
        result.status = DownloadStatus::NetworkError;
        // The sink's flags are asked first, because curl's own code would only say that writing
        // failed.
        if (sink.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "Download larger than " + std::to_string(request.maxBytes) + " bytes";
        } else if (sink.writeFailed || !closed) {
            result.error = "Cannot write " + part.string();
        } else if (cancel) {
            result.error = "Download cancelled";
        } else {
            result.error = message[0] != 0 ? message : curl_easy_strerror(code);
        }
    } else {
        std::filesystem::rename(part, request.file, ec);
        if (ec) {
            result.status = DownloadStatus::NetworkError;
            result.error = "Cannot replace " + request.file.string() + ": " + ec.message();
        } else {
            result.status = DownloadStatus::Done;
            return result;
        }
    }
    // Every failure after the transfer ends here; success has returned already, its file renamed
    // away.
    std::filesystem::remove(part, ec);
    return result;
}

void CurlWebDownloads::Start(DownloadRequest request, Completion done) {
    ++pending_;
    // A list keeps its elements in place, so the pointer the thread holds stays valid while others
    // are added or erased.
    Worker& worker = workers_.emplace_back();
    worker.thread =
        std::jthread([this, &worker, request = std::move(request), done = std::move(done)] {
            DownloadResult result = Run(request, cancel_);
            std::lock_guard lock(mutex_);
            finished_.emplace_back(done, std::move(result), &worker);
        });
}

int CurlWebDownloads::Pump() {
    std::deque<std::tuple<Completion, DownloadResult, Worker*>> ready;
    {
        // Held only for the swap, so completions run unlocked: they may call Start, and workers
        // can queue results meanwhile.
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (auto& [done, result, worker] : ready) {
        --pending_;
        worker->delivered = true;
        if (result.status != DownloadStatus::Done) {
            Log::Warning("Download failed: " + result.error);
        }
        if (done) {
            done(result);
        }
    }
    // A delivered worker has nothing left to do but return: joining it is immediate.
    std::erase_if(workers_, [](const Worker& w) { return w.delivered; });
    return static_cast<int>(ready.size());
}

}  // namespace orvane
