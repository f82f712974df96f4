/*
 * Writes save files on a background thread, replacing each file through a temporary one. Submit
 * queues a request, Run takes requests off the queue and calls ReplaceFileAtomically, and the
 * outcomes wait in finished_ until DeliverResults or Flush runs their reports on the calling
 * thread. mutex_ guards the state shared between the threads and is released during disk work.
 */
#include "game/state/SaveFileWriter.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/state/FileDescriptor.h"

namespace orvane {

namespace {

// A write may take fewer bytes than asked: if 4 of 10 go out, the next call sends the remaining 6
// from offset 4. An interrupted call is simply repeated.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& folder, const std::string& path,
                           const std::vector<uint8_t>& bytes, std::string& error) {
    // The temporary file lies beside the target, so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        error = SystemError("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(file.get(), bytes);
    if (!ok) {
        error = SystemError("cannot write", temp);
    } else if (::fsync(file.get()) != 0) {
        ok = false;
        error = SystemError("cannot flush", temp);
    }
    // Close runs even after a failure, but its error is recorded only if none came before.
    if (!file.Close() && ok) {
        ok = false;
        error = SystemError("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = SystemError("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The file is already replaced by now, so a folder that cannot be opened does not count as
    // failure.
    if (dir.valid()) {
        ::fsync(dir.get());
    }
    return true;
}

SaveFileWriter::SaveFileWriter() = default;

SaveFileWriter::~SaveFileWriter() {
    {
        // Run returns only once the queue is empty, so pending requests are still written before
        // join returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

SaveFileWriter& SaveFileWriter::Shared() {
    static SaveFileWriter writer;
    return writer;
}

void SaveFileWriter::Submit(std::string folder, std::string path, std::vector<uint8_t> bytes,
                            Report report) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        Request request{std::move(folder), std::move(path), std::move(bytes), std::move(report)};
        bool superseded = false;
        // A newer request takes the queue position of a waiting one for the same path, replacing
        // its bytes and report. One already being written has left the queue and is not affected.
        for (Request& queued : queue_) {
            if (queued.path == request.path) {
                queued = std::move(request);
                superseded = true;
                break;
            }
        }
        if (!superseded) {
            queue_.push_back(std::move(request));
        }
    }
    wake_.notify_all();
}

void SaveFileWriter::Flush() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough, because Run removes a request before writing it.
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }
    DeliverResults();
}

void SaveFileWriter::DeliverResults() {
    std::deque<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        // Swapping the outcomes out lets reports run without the lock, so they can call Submit.
        outcomes.swap(finished_);
    }
    for (Outcome& outcome : outcomes) {
        if (outcome.report) {
            outcome.report(outcome.ok, outcome.error);
        }
    }
}

void SaveFileWriter::SetBeforeWriteHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    beforeWrite_ = std::move(hook);
}

void SaveFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, with nothing left to write
        }
        Request request = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        const auto hook = beforeWrite_;
        lock.unlock();
        if (hook) {
            hook(request.path);
        }
        Outcome outcome{std::move(request.report), false, {}};
        try {
            outcome.ok =
                ReplaceFileAtomically(request.folder, request.path, request.bytes, outcome.error);
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
        lock.lock();
        // Both changes happen under one lock, so Flush finds the outcome once it wakes.
        writing_ = false;
        finished_.push_back(std::move(outcome));
        idle_.notify_all();
    }
}

}  // namespace orvane
