#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

// Writes save files on one background thread, so the main thread only pays for turning the
// state into bytes. Each write replaces its file atomically (temporary file, flush to disk,
// rename). Requests are written in order; a newer request for a file replaces one still
// queued for it, so the last bytes asked for always end up on disk and no two writes ever
// touch one file at once. Outcomes are handed back on the thread that calls DeliverResults
// or Flush (the main thread).
class SaveFileWriter {
public:
    // Runs on the main thread with the outcome of one write; error is empty on success.
    using Report = std::function<void(bool ok, const std::string& error)>;

    SaveFileWriter();
    // Finishes every queued write (their reports are not run), then stops the thread.
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // The game's writer; it lives until the process exits, writing what is left on the way.
    static SaveFileWriter& Shared();

    // Queues bytes to replace the file at path, which lies in folder. A superseded request's
    // report is not run.
    void Submit(std::string folder, std::string path, std::vector<uint8_t> bytes, Report report);
    // Waits until every queued write has finished, then delivers their reports. Call before
    // reading a file this writer may be replacing.
    void Flush();
    // Runs the reports of writes finished so far, oldest first.
    void DeliverResults();

    // Test hook: runs on the writer thread before each write, with the file's path.
    void SetBeforeWriteHook(std::function<void(const std::string&)> hook);

private:
    struct Request {
        std::string folder;
        std::string path;
        std::vector<uint8_t> bytes;
        Report report;
    };
    struct Outcome {
        Report report;
        bool ok = false;
        std::string error;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    std::deque<Outcome> finished_;
    std::function<void(const std::string&)> beforeWrite_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started by the first request
};

// Writes a temporary file beside path, flushes it to disk and renames it over path, so a crash
// or a full disk leaves the previous file whole. On failure error says why.
bool ReplaceFileAtomically(const std::string& folder, const std::string& path,
                           const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace orvane
