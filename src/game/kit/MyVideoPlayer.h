#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

struct DownloadProgress;
struct DownloadResult;
struct GameContext;
class Button;
class Image;
class Random;
class RawImage;
class SceneObject;
class TextLabel;
class VideoPlayer;

// How the device is held; the desktop has no sensor and reports Portrait.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// The full-screen player of the charity's films. A caller subscribes to OnCompleted and
// OnFailed, asks for a film with PlayRandomVideo, and hears exactly one of the two per
// request; rewards are paid only on OnCompleted. The film is downloaded into a one-file
// cache first; when the download fails the cached film plays instead, so a film once
// watched online still earns rewards offline. The game's music and effects are silent while
// a film plays and come back as they were.
class MyVideoPlayer : public Component {
    ORVANE_COMPONENT(MyVideoPlayer, Component)
public:
    explicit MyVideoPlayer(const GameContext& context);
    ~MyVideoPlayer() override;

    // The error box shown when no film can be played.
    ObjectTemplate errorMessagePrefab;
    // The rectangle the film is shown in (a RawImage).
    Ref<SceneObject> videoTransform;
    Ref<Button> button_Mute;
    Ref<SceneObject> mutedIcon;
    bool isMuted = false;
    // The black backdrop a film plays over, hidden while idle; its rectangle is the screen's.
    Ref<SceneObject> blackCanvas;
    Ref<SceneObject> canvasTransform;
    // While the film downloads: a bar filled with the share received, and its caption.
    Ref<SceneObject> downloadProgress;
    Ref<Image> image_Progress;
    Ref<TextLabel> text_Progress;
    // The platform's film player (the context's); the film's sound goes out through it at
    // audioSourceVolume.
    VideoPlayer* videoPlayer = nullptr;
    float audioSourceVolume = 1;
    // The films' width-to-height ratio (16:9).
    float aspectRatio = 1.7777778f;
    Signal<> OnCompleted;
    Signal<> OnFailed;
    // The game's volumes while a film plays.
    float prevMusicVol = 0;
    float prevSFXVol = 0;
    // Where the last downloaded film is kept.
    std::string cachedVideoPath;
    // The films that may be chosen (the context's list of addresses).
    std::vector<std::string> videoPaths;
    // The film most recently downloaded with success; empty at first.
    std::string previousVideoPath;

    static constexpr const char* kNoVideoMessage =
        "Oh no! The video could not be loaded, check your internet connection and try again.";
    static constexpr float kDownloadTimeoutSeconds = 120;

    // Starts a request; the outcome arrives through OnCompleted or OnFailed. While one is
    // running a second call joins it. Virtual so tests can stand in a player whose film
    // completes.
    virtual void PlayRandomVideo();
    void OnClickMute();

    // Seams: the persistent data folder the cache lives in (the game's data folder by
    // default), the random source that picks films, and the device orientation.
    void SetPersistentDataPath(std::string folder) { persistentDataPath_ = std::move(folder); }
    void SetRandom(Random* random) { random_ = random; }
    void SetOrientation(std::function<DeviceOrientation()> orientation) {
        orientation_ = std::move(orientation);
    }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnDestroyed() override;
    // Ends a request without a film: the caller hears OnFailed.
    void VideoFailed();

private:
    enum class Stage { Idle, Downloading, Preparing, Playing };

    void DownloadVideo(const std::string& videoPath);
    void OnDownloaded(const std::string& videoPath, const DownloadResult& result);
    void PlayVideo(const std::string& path);
    void OnPrepared();
    void OnError(const std::string& message);
    void EndReached();
    void VideoIsNoLongerPlaying();
    void UpdateMuteDisplay();
    void FitVideo();
    void ShowDownloadProgress();

    const GameContext& context_;
    std::string persistentDataPath_;
    Random* random_ = nullptr;  // the process-wide source when null
    std::function<DeviceOrientation()> orientation_;
    Stage stage_ = Stage::Idle;
    // The volumes are the game's to restore only after PlayVideo silenced them.
    bool volumesSaved_ = false;
    std::shared_ptr<DownloadProgress> progress_;
    // Dropped with the player, so a download finishing after it is gone calls nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ScopedConnection muteClicked_;
    ScopedConnection prepared_;
    ScopedConnection ended_;
    ScopedConnection failed_;
};

}  // namespace orvane
