#pragma once

#include <atomic>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/media/WebDownloads.h"

namespace orvane {

// Downloads with libcurl, one worker thread per transfer. Destroying it cancels what is
// still running and waits for the workers; their completions are dropped.
class CurlWebDownloads final : public WebDownloads {
public:
    CurlWebDownloads();
    ~CurlWebDownloads() override;
    CurlWebDownloads(const CurlWebDownloads&) = delete;
    CurlWebDownloads& operator=(const CurlWebDownloads&) = delete;

    void Start(DownloadRequest request, Completion done) override;
    int Pump() override;
    int pending() const override { return pending_; }

    // The transfer itself, on the calling thread; cancel aborts it.
    static DownloadResult Run(const DownloadRequest& request, const std::atomic<bool>& cancel);

private:
    struct Worker {
        std::jthread thread;
        bool delivered = false;  // its completion has run: the thread is ending
    };

    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    // Completions with the worker that made them.
    std::deque<std::tuple<Completion, DownloadResult, Worker*>> finished_;
    std::list<Worker> workers_;
    int pending_ = 0;
};

}  // namespace orvane
