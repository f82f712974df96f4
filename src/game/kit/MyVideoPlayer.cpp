/*
 * Runs one film request at a time through four stages: idle, downloading, preparing, playing, then
 * idle again. A request picks an address, downloads it to the cache file and plays that file, or
 * plays the older copy there if the download fails. OnFrame refreshes the progress bar during the
 * download and afterwards pumps the video player, whose signals lead to OnPrepared, EndReached or
 * OnError. The stage turns away a second request, and volumesSaved_ marks the time the game's
 * sound is held at zero. Cleanup comes before the outcome signal, so a handler finds the player
 * idle and may ask for another film.
 */
#include "game/kit/MyVideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/WebDownloads.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Parts.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/ErrorPopup.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// The largest film the cache takes; the charity's films are far smaller.
constexpr uint64_t kLargestFilm = 64ull << 20;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The address list is the player's own copy, so rotating it leaves the context's list alone. The
// context itself is held by reference and must outlive the player.
MyVideoPlayer::MyVideoPlayer(const GameContext& context)
    : videoPlayer(context.video),
      videoPaths(context.videoPaths),
      context_(context),
      orientation_([] { return DeviceOrientation::Portrait; }) {}

MyVideoPlayer::~MyVideoPlayer() = default;

void MyVideoPlayer::OnCreate() {
    // The first folder that is set wins: the one given through SetPersistentDataPath, then the
    // context's data folder, then the folder of the save file. The path is worked out once here,
    // so a folder set later has no effect.
    const std::filesystem::path folder =
        !persistentDataPath_.empty() ? std::filesystem::path(persistentDataPath_)
        : !context_.dataDir.empty()
            ? context_.dataDir
            : std::filesystem::path(context_.saveData.FilePath()).parent_path();
    cachedVideoPath = (folder / "video.mp4").string();
    if (!canvasTransform) {
        canvasTransform = blackCanvas;
    }
    SetShown(blackCanvas, false);
}

void MyVideoPlayer::OnShow() {
    UpdateMuteDisplay();
    if (Button* mute = button_Mute.Get()) {
        muteClicked_ = mute->onClick.Connect([this] { OnClickMute(); });
    }
}

void MyVideoPlayer::OnHide() {
    muteClicked_.Reset();
}

void MyVideoPlayer::OnDestroyed() {
    *alive_ = false;
    // Gone mid-film (the scene reloaded): the game's sound must not stay silent.
    if (stage_ != Stage::Idle) {
        // During a download volumesSaved_ is still false, so this clears the playing flag without
        // touching the volumes. Neither outcome signal is emitted on this path.
        VideoIsNoLongerPlaying();
    }
}

// --- A request ---

void MyVideoPlayer::PlayRandomVideo() {
    // Besides keeping one download at a time, this protects the volume read below: while a film
    // plays the effects volume is 0, and a second pass would take that for the user's setting.
    if (stage_ != Stage::Idle) {
        Globals::Log("A video is already on its way; this request joins it");
        return;
    }
    isMuted = context_.sound.lastSetSFXVol() == 0;
    UpdateMuteDisplay();
    SetShown(videoTransform, false);
    Globals::playingVideo = true;
    if (videoPaths.empty()) {
        // Nothing to download: only the cached film can play.
        Globals::Log("No video addresses are set");
        DownloadVideo({});
        return;
    }
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    // The draw is used directly as an index, so it must stay below the list's size: 0, 1 or 2 for
    // three films. The empty list has already been dealt with above.
    std::string videoPath =
        videoPaths[static_cast<size_t>(random.Range(0, static_cast<int>(videoPaths.size())))];
    std::error_code ec;
    // Without a cached film the draw is discarded and the front of the list is used. The
    // error-code overload does not throw; a path that cannot be checked counts as having no cache.
    if (!std::filesystem::exists(cachedVideoPath, ec)) {
        videoPath = videoPaths.front();
    }
    DownloadVideo(videoPath);
}

void MyVideoPlayer::DownloadVideo(const std::string& videoPath) {
    Globals::Log("Downloading video!");
    SetShown(blackCanvas, true);
    stage_ = Stage::Downloading;
    // Both cases are passed on as a failed download, so the cached film gets its chance and the
    // error handling stays in OnDownloaded.
    if (videoPath.empty() || context_.downloads == nullptr) {
        DownloadResult none;
        none.error = videoPath.empty() ? "no video address" : "no downloader";
        OnDownloaded(videoPath, none);
        return;
    }
    // Each request gets a new counter object, shared with the downloader. The immediate refresh
    // puts the bar back to zero before the first frame.
    progress_ = std::make_shared<DownloadProgress>();
    ShowDownloadProgress();
    DownloadRequest request;
    request.url = videoPath;
    request.file = cachedVideoPath;
    request.timeoutSeconds = kDownloadTimeoutSeconds;
    request.maxBytes = kLargestFilm;
    request.progress = progress_;
    std::weak_ptr<bool> alive = alive_;
    context_.downloads->Start(std::move(request),
                              [this, alive, videoPath](const DownloadResult& result) {
                                  // The flag is checked as well as its lifetime, because
                                  // OnDestroyed clears it while the player's memory may still
                                  // exist.
                                  if (!alive.expired() && *alive.lock()) {
                                      OnDownloaded(videoPath, result);
                                  }
                              });
}

void MyVideoPlayer::OnDownloaded(const std::string& videoPath, const DownloadResult& result) {
    progress_.reset();
    SetShown(downloadProgress, false);
    const bool httpError = result.status == DownloadStatus::HttpError;
    const bool networkError = result.status == DownloadStatus::NetworkError;
    Globals::Log("Video download request completed");
    // The first word is a constant, so a network error logs "True, False, True" and a success
    // "True, False, False".
    Globals::Log(std::string(TrueFalse(true)) + ", " + TrueFalse(httpError) + ", " +
                 TrueFalse(networkError));
    // An error text alone is enough to fail; the results made up in DownloadVideo carry nothing
    // else.
    if (!result.error.empty() || httpError || networkError) {
        Globals::Log("Completed with error");
        if (!result.error.empty()) {
            Globals::Log("Error: " + result.error);
        }
        // The downloader replaces the cache only with a complete film, so whatever is there
        // is the last good one.
        std::error_code ec;
        if (std::filesystem::exists(cachedVideoPath, ec)) {
            Globals::Log("Play cached video");
            PlayVideo(cachedVideoPath);
            return;
        }
        Globals::Log("No cached video found at " + cachedVideoPath);
        // PlayVideo has not run on this path, so there are no volumes to restore and no player to
        // stop; resetting the stage and backdrop is enough.
        stage_ = Stage::Idle;
        SetShown(blackCanvas, false);
        if (errorMessagePrefab.valid()) {
            SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
            if (ErrorPopup* popup = box->GetComponent<ErrorPopup>()) {
                popup->Init(kNoVideoMessage);
            }
        }
        VideoFailed();
        return;
    }
    Globals::Log("File successfully downloaded and saved to " + cachedVideoPath);
    PlayVideo(cachedVideoPath);
    // The film just shown waits out the next request, then goes to the back of the list. A
    // list of one keeps its film, or the next request would have nothing to choose from.
    if (!previousVideoPath.empty()) {
        videoPaths.push_back(previousVideoPath);
    }
    previousVideoPath = videoPath;
    // With films a, b, c and a shown, the list becomes b, c. When b is shown next, a is appended
    // and b removed, leaving c, a. With the single film a, the first success changes nothing; the
    // second makes a, a and erases one copy.
    const auto shown = std::find(videoPaths.begin(), videoPaths.end(), videoPath);
    if (shown != videoPaths.end() && videoPaths.size() > 1) {
        videoPaths.erase(shown);
    }
}

void MyVideoPlayer::PlayVideo(const std::string& path) {
    SoundManager& sound = context_.sound;
    // The volumes must be read before they are set to zero, or the zeros would be what comes back
    // after the film.
    prevMusicVol = sound.lastSetMusicVol();
    prevSFXVol = sound.lastSetSFXVol();
    volumesSaved_ = true;
    sound.SetMusicVolume(0);
    sound.SetSXFVolume(0);
    stage_ = Stage::Preparing;
    // The game is already silent by now; OnError restores the volumes that were just saved.
    if (videoPlayer == nullptr) {
        OnError("no video player on this system");
        return;
    }
    // A game with effects off starts the film silent, as isMuted says.
    audioSourceVolume = prevSFXVol;
    videoPlayer->SetVolume(audioSourceVolume);
    // The handlers are connected before Prepare, so a failure reported as soon as preparation
    // begins is still heard.
    failed_ = videoPlayer->failed.Connect([this](const std::string& message) { OnError(message); });
    SetShown(blackCanvas, true);
    ended_ = videoPlayer->ended.Connect([this] { EndReached(); });
    prepared_ = videoPlayer->prepared.Connect([this] { OnPrepared(); });
    videoPlayer->Prepare(path);
}

void MyVideoPlayer::OnPrepared() {
    Globals::Log("OnPrepared video");
    prepared_.Reset();
    stage_ = Stage::Playing;
    videoPlayer->Play();
    SetShown(videoTransform, true);
}

void MyVideoPlayer::OnClickMute() {
    const bool wasMuted = isMuted;
    isMuted = !isMuted;
    // Unmuting goes to full volume, not back to the effects volume: a film started at 0.4 goes to
    // 0 on the first tap and to 1 on the second. The game's saved volumes are not involved.
    audioSourceVolume = wasMuted ? 1.0f : 0.0f;
    if (videoPlayer != nullptr && stage_ != Stage::Idle) {
        videoPlayer->SetVolume(audioSourceVolume);
    }
    UpdateMuteDisplay();
}

void MyVideoPlayer::EndReached() {
    Globals::Log("Video finished playing");
    // The volumes must be back before the signal: a handler that starts the next film reads the
    // effects volume to decide whether it is muted.
    VideoIsNoLongerPlaying();
    OnCompleted.Emit();
}

void MyVideoPlayer::OnError(const std::string& message) {
    Globals::Log("Video playback error: " + message);
    VideoIsNoLongerPlaying();
    VideoFailed();
}

void MyVideoPlayer::VideoIsNoLongerPlaying() {
    Globals::playingVideo = false;
    stage_ = Stage::Idle;
    // The connections are dropped before Stop, so nothing the player reports while stopping can
    // produce a second outcome.
    ended_.Reset();
    failed_.Reset();
    prepared_.Reset();
    if (videoPlayer != nullptr) {
        videoPlayer->Stop();
    }
    SetShown(blackCanvas, false);
    SetShown(videoTransform, false);
    if (volumesSaved_) {
        context_.sound.SetMusicVolume(prevMusicVol);
        context_.sound.SetSXFVolume(prevSFXVol);
        // Clearing the flag keeps a later call from writing these old volumes over newer settings.
        volumesSaved_ = false;
    }
}

void MyVideoPlayer::VideoFailed() {
    Globals::playingVideo = false;
    stage_ = Stage::Idle;
    OnFailed.Emit();
}

void MyVideoPlayer::UpdateMuteDisplay() {
    SetShown(mutedIcon, isMuted);
}

// --- Every frame ---

void MyVideoPlayer::OnFrame() {
    if (stage_ == Stage::Downloading) {
        ShowDownloadProgress();
        return;
    }
    if (stage_ == Stage::Idle || videoPlayer == nullptr) {
        return;
    }
    // Notifications arrive here, on the main thread; a handler may end the film.
    videoPlayer->Pump();
    if (stage_ == Stage::Idle) {
        return;
    }
    if (SceneObject* screen = videoTransform.Get()) {
        if (auto* image = screen->GetComponent<RawImage>(); image && context_.showVideoFrame) {
            image->texture = context_.showVideoFrame(videoPlayer->frame());
        }
    }
    // Fitting on each frame lets the film follow a device turned while it plays.
    FitVideo();
}

void MyVideoPlayer::FitVideo() {
    SceneObject* screen = videoTransform.Get();
    SceneObject* canvas = canvasTransform.Get();
    if (screen == nullptr || canvas == nullptr) {
        return;
    }
    const Vector2 size = canvas->layout().size();
    const float w = size.x;
    const float h = size.y;
    const float a = aspectRatio;
    RectLayout& layout = screen->layout();
    const DeviceOrientation held = orientation_();
    if (held == DeviceOrientation::LandscapeLeft || held == DeviceOrientation::LandscapeRight) {
        // The film's long side runs along the screen's height.
        layout.rotation = held == DeviceOrientation::LandscapeLeft ? -90.0f : 90.0f;
        // The size is given before rotation, so x runs along the canvas height. On 1080 by 1920
        // the height decides and gives 1920 by 1080; on 900 by 1920 the width is below 1920 / a =
        // 1080, so it decides and gives 1600 by 900.
        layout.SetSize(w < h / a ? Vector2{w * a, w} : Vector2{h, h / a});
    } else {
        layout.rotation = 0;
        layout.SetSize({w, w / a});
    }
}

void MyVideoPlayer::ShowDownloadProgress() {
    SetShown(downloadProgress, true);
    const uint64_t total = progress_ ? progress_->total.load() : 0;
    const uint64_t received = progress_ ? progress_->received.load() : 0;
    // A total of zero means the size is not known yet, which leaves the bar empty and the caption
    // without a percentage. Otherwise 50 of 200 bytes gives 0.25 and "25%"; the cast cuts
    // fractions, so 199 of 200 reads "99%".
    const float share =
        total > 0 ? std::clamp(static_cast<float>(received) / static_cast<float>(total), 0.0f, 1.0f)
                  : 0.0f;
    if (Image* bar = image_Progress.Get()) {
        bar->fillAmount = share;
    }
    if (TextLabel* caption = text_Progress.Get()) {
        caption->SetText(total > 0 ? "Loading the film... " +
                                         std::to_string(static_cast<int>(share * 100)) + "%"
                                   : "Loading the film...");
    }
}

}  // namespace orvane
