/*
 * Plays films through libmpv and leaves each picture as RGBA bytes in memory. Prepare loads a file
 * paused, Play and Pause switch mpv's pause flag, and Pump does the rest: it drains mpv's events,
 * moves the state along, emits the signals and renders. The caller therefore has to call Pump
 * regularly, and nothing is reported between calls. Only the redraw flag is touched by mpv's
 * thread, which is why it alone is atomic. If setup fails, ok() stays false and each Prepare is
 * answered with a failure from the next Pump.
 */
#include "engine/media/MpvVideoPlayer.h"

#include <algorithm>
#include <clocale>

#include <mpv/client.h>
#include <mpv/render.h>

#include "core/Log.h"

namespace orvane {

MpvVideoPlayer::MpvVideoPlayer(const MpvOptions& options) {
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (mpv_ == nullptr) {
        Log::Error("Video: cannot create the player");
        return;
    }
    // A film player only: no user configuration, scripts, key bindings or web helpers.
    const char* settings[][2] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"osc", "no"},
        {"vo", "libmpv"},
        {"hwdec", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"pause", "yes"},
        {"audio-display", "no"},
    };
    // Set before mpv_initialize, since some options only count then. "vo" must be libmpv for the
    // render context to get the pictures, "idle" keeps the player alive with no film loaded, and
    // "keep-open" off makes the end of a film arrive as an end-file event.
    for (const auto& [name, value] : settings) {
        mpv_set_option_string(mpv_, name, value);
    }
    if (options.audio) {
        // Without a sound device the film still plays, silently, instead of failing.
        mpv_set_option_string(mpv_, "ao", "pipewire,pulse,alsa,null");
    } else {
        mpv_set_option_string(mpv_, "aid", "no");
    }
    if (options.untimed) {
        mpv_set_option_string(mpv_, "untimed", "yes");
    }
    if (mpv_initialize(mpv_) < 0) {
        Log::Error("Video: cannot start the player");
        return;
    }
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int e = mpv_render_context_create(&render_, mpv_, params); e < 0) {
        Log::Error(std::string("Video: no software renderer: ") + mpv_error_string(e));
        render_ = nullptr;
        return;
    }
    // Called on mpv's own thread: only flag it, Pump renders.
    mpv_render_context_set_update_callback(
        render_, [](void* self) { static_cast<MpvVideoPlayer*>(self)->redraw_ = true; }, this);
}

MpvVideoPlayer::~MpvVideoPlayer() {
    // The render context has to go first: mpv requires it to be freed before the player it belongs
    // to.
    if (render_ != nullptr) {
        mpv_render_context_free(render_);
    }
    if (mpv_ != nullptr) {
        mpv_terminate_destroy(mpv_);
    }
}

void MpvVideoPlayer::Prepare(const std::filesystem::path& file) {
    prepared_ = false;
    playing_ = false;
    playRequested_ = false;
    startPending_ = false;
    // With size 0 Render draws nothing until the new film has reported its own.
    width_ = height_ = 0;
    if (!ok()) {
        state_ = State::Preparing;  // the failure is reported from Pump like any other
        return;
    }
    // The pause flag outlives a film, so without this a film loaded while another plays would
    // start by itself.
    SetPaused(true);
    const std::string path = file.string();
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    state_ = State::Preparing;
    if (const int e = mpv_command(mpv_, command); e < 0) {
        Log::Error("Video: cannot open " + path + ": " + mpv_error_string(e));
    }
}

// Before the film is loaded this only notes the wish, and Pump calls it again once the file is
// ready. The started signal is left to Pump, so it is never emitted from inside the caller's Play.
// Resuming after Pause announces a start again.
void MpvVideoPlayer::Play() {
    playRequested_ = true;
    if (prepared_ && !playing_) {
        SetPaused(false);
        playing_ = true;
        startPending_ = true;
    }
}

void MpvVideoPlayer::Pause() {
    playRequested_ = false;
    if (playing_) {
        SetPaused(true);
        playing_ = false;
    }
}

void MpvVideoPlayer::Stop() {
    playRequested_ = false;
    playing_ = false;
    prepared_ = false;
    // In Idle, Pump ignores an end of film that was already queued.
    state_ = State::Idle;
    if (mpv_ != nullptr) {
        const char* command[] = {"stop", nullptr};
        mpv_command(mpv_, command);
    }
}

void MpvVideoPlayer::SetVolume(float volume) {
    if (mpv_ != nullptr) {
        // Mpv counts in percent: 0.25 becomes 25, and 1.5 is cut to 100.
        double v = std::clamp(volume, 0.0f, 1.0f) * 100.0;
        mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &v);
    }
}

void MpvVideoPlayer::SetPaused(bool paused) {
    int flag = paused ? 1 : 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

// The state is reset before the signal, so a handler may call Prepare at once. It also makes a
// player that could not start report once per Prepare, not on every Pump.
void MpvVideoPlayer::Fail(const std::string& error) {
    state_ = State::Idle;
    prepared_ = false;
    playing_ = false;
    Log::Warning("Video: " + error);
    failed.Emit(error);
}

void MpvVideoPlayer::Pump() {
    if (!ok()) {
        if (state_ == State::Preparing) {
            Fail("the player could not start");
        }
        return;
    }
    while (true) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The event
        // belongs to mpv and is valid only until the next wait.
        const mpv_event* e = mpv_wait_event(mpv_, 0);
        if (e->event_id == MPV_EVENT_NONE) {
            break;
        }
        switch (e->event_id) {
            case MPV_EVENT_VIDEO_RECONFIG: {
                int64_t w = 0, h = 0;
                mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &w);
                mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &h);
                // The output closing at the end reports size 0: keep the last picture.
                if (w > 0 && h > 0) {
                    // Bounds the picture buffer: 8192 by 8192 at 4 bytes a pixel is 256 MiB.
                    width_ = static_cast<int>(std::min<int64_t>(w, 8192));
                    height_ = static_cast<int>(std::min<int64_t>(h, 8192));
                }
                break;
            }
            case MPV_EVENT_FILE_LOADED:
                if (state_ == State::Preparing) {
                    state_ = State::Ready;
                    prepared_ = true;
                    prepared.Emit();
                    // Looked at after the signal, because a handler may have called Play or Pause.
                    // If it called Play, the second call finds the film playing and does nothing.
                    if (playRequested_) {
                        Play();
                    }
                }
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<const mpv_event_end_file*>(e->data);
                // A film replaced or stopped ends with another reason and matches neither branch.
                // The state check drops an end left over from the previous film while a new one is
                // being prepared.
                if (end->reason == MPV_END_FILE_REASON_EOF && state_ == State::Ready) {
                    state_ = State::Idle;
                    playing_ = false;
                    prepared_ = false;
                    // Brings in the last picture before handlers of ended look at the frame.
                    Render();
                    ended.Emit();
                } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    Fail(std::string("cannot play the film: ") + mpv_error_string(end->error));
                }
                break;
            }
            default:
                break;
        }
    }
    // After the event loop, so a film that loads and starts in the same Pump emits prepared first
    // and started second.
    if (startPending_) {
        startPending_ = false;
        started.Emit();
    }
    Render();
}

void MpvVideoPlayer::Render() {
    // Cleared before rendering, so a picture announced meanwhile sets it again and is drawn by the
    // next Pump.
    if (!redraw_.exchange(false)) {
        return;
    }
    const uint64_t flags = mpv_render_context_update(render_);
    if ((flags & MPV_RENDER_UPDATE_FRAME) == 0 || width_ <= 0 || height_ <= 0) {
        return;
    }
    int size[2] = {width_, height_};
    // Bytes per row: a film 1920 wide has 7680, and with 1080 rows the buffer holds 8,294,400.
    size_t stride = static_cast<size_t>(width_) * 4;
    frame_.rgba.resize(stride * static_cast<size_t>(height_));
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame_.rgba.data()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0) {
        return;
    }
    // In rgb0 the fourth byte is undefined.
    for (size_t i = 3; i < frame_.rgba.size(); i += 4) {
        frame_.rgba[i] = 255;
    }
    frame_.width = width_;
    frame_.height = height_;
    // Grows by one for each picture drawn, so a reader can tell a new one by comparing numbers.
    ++frame_.serial;
}

}  // namespace orvane
