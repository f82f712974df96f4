#pragma once

#include <atomic>

#include "engine/media/VideoPlayer.h"

struct mpv_handle;
struct mpv_render_context;

namespace orvane {

struct MpvOptions {
    bool audio = true;
    // Decodes as fast as it can instead of in real time (tests, headless checks).
    bool untimed = false;
};

// A film player on libmpv's software render API: pictures land in memory, so it runs the
// same with or without a screen. Nothing outside this file knows mpv.
class MpvVideoPlayer final : public VideoPlayer {
public:
    explicit MpvVideoPlayer(const MpvOptions& options = {});
    ~MpvVideoPlayer() override;
    MpvVideoPlayer(const MpvVideoPlayer&) = delete;
    MpvVideoPlayer& operator=(const MpvVideoPlayer&) = delete;

    bool ok() const { return render_ != nullptr; }

    void Prepare(const std::filesystem::path& file) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetVolume(float volume) override;
    bool isReady() const override { return prepared_; }
    bool isPlaying() const override { return playing_; }
    const VideoFrame& frame() const override { return frame_; }
    void Pump() override;

private:
    enum class State { Idle, Preparing, Ready };
    void SetPaused(bool paused);
    void Render();
    void Fail(const std::string& error);

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::atomic<bool> redraw_{false};
    State state_ = State::Idle;
    bool prepared_ = false;
    bool playing_ = false;
    bool playRequested_ = false;
    bool startPending_ = false;
    int width_ = 0;  // of the film being played
    int height_ = 0;
    VideoFrame frame_;
};

}  // namespace orvane
