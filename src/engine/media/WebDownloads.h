#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orvane {

// How far a download has come, written by the transfer and read by anyone on any thread;
// total is 0 while the size is not known.
struct DownloadProgress {
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> total{0};
};

// A GET whose body goes straight to a file.
struct DownloadRequest {
    std::string url;  // http or https only
    std::filesystem::path file;
    float timeoutSeconds = 30;  // for the whole transfer
    uint64_t maxBytes = 64ull << 20;
    std::shared_ptr<DownloadProgress> progress;  // optional
};

enum class DownloadStatus { Done, HttpError, NetworkError };

struct DownloadResult {
    DownloadStatus status = DownloadStatus::NetworkError;
    long httpCode = 0;  // 0 when no answer came
    uint64_t bytes = 0;
    std::string error;  // empty when done
};

// Web requests that download to a file, in the background. The file is replaced only by a
// complete, successful download, so a failure never destroys a good copy already there.
// Completions are delivered on the caller's thread by Pump, once per frame.
class WebDownloads {
public:
    using Completion = std::function<void(const DownloadResult&)>;
    virtual ~WebDownloads() = default;

    virtual void Start(DownloadRequest request, Completion done) = 0;
    // Runs the completions of finished downloads; returns how many ran.
    virtual int Pump() = 0;
    virtual int pending() const = 0;
};

}  // namespace orvane
