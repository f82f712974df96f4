#include "game/kit/MyVideoPlayer.h"

#include <filesystem>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/kit/ErrorPopup.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void MyVideoPlayer::OnCreate() {
    const std::filesystem::path folder =
        persistentDataPath_.empty()
            ? std::filesystem::path(context_.saveData.FilePath()).parent_path()
            : std::filesystem::path(persistentDataPath_);
    cachedVideoPath = (folder / "video.mp4").string();
    SetShown(blackCanvas, false);
}

void MyVideoPlayer::PlayRandomVideo() {
    Globals::playingVideo = true;
    // The films arrive with the video player; until then every request reports the video as
    // unavailable, and nothing is paid.
    Globals::Log("Video unavailable: no charity films can be played yet");
    if (errorMessagePrefab.valid()) {
        SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
        if (ErrorPopup* popup = box->GetComponent<ErrorPopup>()) {
            popup->Init(kUnavailableMessage);
        }
    }
    VideoFailed();
}

void MyVideoPlayer::VideoFailed() {
    Globals::playingVideo = false;
    OnFailed.Emit();
}

}  // namespace orvane
