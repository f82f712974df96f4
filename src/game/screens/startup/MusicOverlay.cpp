#include "game/screens/startup/MusicOverlay.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/audio/SoundManager.h"

namespace orvane {

MusicOverlay::MusicOverlay(Preferences& preferences, Button* on, Button* off)
    : button_On(MakeRef(on)), button_Off(MakeRef(off)), preferences_(preferences) {}

void MusicOverlay::OnCreate() {
    if (preferences_.HasKey("Music")) {
        world().Destroy(&object());
    }
}

void MusicOverlay::OnShow() {
    if (object().destroyQueued()) {
        return;
    }
    if (Button* on = button_On.Get()) {
        onClicked_ = on->onClick.Connect([this] { Answer(true); });
    }
    if (Button* off = button_Off.Get()) {
        offClicked_ = off->onClick.Connect([this] { Answer(false); });
    }
}

void MusicOverlay::OnHide() {
    onClicked_.Reset();
    offClicked_.Reset();
}

void MusicOverlay::Answer(bool musicOn) {
    if (object().destroyQueued()) {
        return;  // a second press in the same frame
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMusicVolume(musicOn ? 0.5f : 0.0f);
    } else {
        Log::Warning("MusicOverlay: no sound service, the answer applies from the next start");
    }
    preferences_.SetInt("Music", musicOn ? 1 : 0);
    preferences_.Save();
    world().Destroy(&object());
}

}  // namespace orvane
