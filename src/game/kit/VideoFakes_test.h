#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/VideoPlayer.h"
#include "engine/media/WebDownloads.h"

// The platform's film player and downloader as the screen tests drive them: what the real
// ones do (mpv, libcurl) is tested beside them in the engine; here the test decides when a
// download ends and how, and when a film is over.
namespace orvane::testing {

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Downloads that wait for the test: Finish answers the oldest one. Like the real downloader,
// only a complete download replaces the file.
class TestDownloads final : public WebDownloads {
public:
    std::vector<DownloadRequest> started;

    void Start(DownloadRequest request, Completion done) override {
        started.push_back(request);
        waiting_.emplace_back(std::move(request), std::move(done));
    }
    int Pump() override { return 0; }
    int pending() const override { return static_cast<int>(waiting_.size()); }

    // Serves the body, or fails with the status (HttpError, NetworkError).
    void Finish(const std::string& body, DownloadStatus status = DownloadStatus::Done) {
        auto [request, done] = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        DownloadResult result;
        result.status = status;
        if (status == DownloadStatus::Done) {
            WriteWhole(request.file, body);
            result.httpCode = 200;
            result.bytes = body.size();
        } else {
            result.httpCode = status == DownloadStatus::HttpError ? 404 : 0;
            result.error = status == DownloadStatus::HttpError ? "HTTP 404" : "connection refused";
        }
        done(result);
    }

private:
    std::vector<std::pair<DownloadRequest, Completion>> waiting_;
};

// A film player that reads the file it is given: "broken" fails to open, anything else is
// prepared on the next Pump; End finishes the film at the Pump after.
class TestVideoPlayer final : public VideoPlayer {
public:
    std::vector<std::string> films;  // what each Prepare found in the file
    float volume = -1;
    bool stopped = false;

    void Prepare(const std::filesystem::path& file) override {
        const std::string film = ReadWhole(file);
        films.push_back(film);
        stopped = false;
        ready_ = false;
        playing_ = false;
        due_ = film == "broken" ? Due::Fail : Due::Prepared;
    }
    void Play() override { playing_ = ready_; }
    void Pause() override { playing_ = false; }
    void Stop() override {
        stopped = true;
        playing_ = false;
        due_ = Due::Nothing;
    }
    void SetVolume(float v) override { volume = v; }
    bool isReady() const override { return ready_; }
    bool isPlaying() const override { return playing_; }
    const VideoFrame& frame() const override { return frame_; }
    void Pump() override {
        const Due due = due_;
        due_ = Due::Nothing;
        if (due == Due::Prepared) {
            ready_ = true;
            prepared.Emit();
        } else if (due == Due::Fail) {
            failed.Emit("cannot open the film: invalid data");
        } else if (due == Due::Ended) {
            playing_ = false;
            ended.Emit();
        }
    }
    void End() { due_ = Due::Ended; }

private:
    enum class Due { Nothing, Prepared, Fail, Ended };
    Due due_ = Due::Nothing;
    bool ready_ = false;
    bool playing_ = false;
    VideoFrame frame_;
};

}  // namespace orvane::testing
