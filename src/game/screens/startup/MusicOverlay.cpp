/*
 * Connects the two buttons while the question is showing and turns a press into a music volume, a
 * stored value and the removal of the question. Only the presence of the key decides whether to
 * ask; its value is not looked at here.
 */
#include "game/screens/startup/MusicOverlay.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"

namespace orvane {

MusicOverlay::MusicOverlay(const GameContext& context, Button* on, Button* off)
    : button_On(MakeRef(on)), button_Off(MakeRef(off)), context_(context) {}

void MusicOverlay::OnCreate() {
    if (context_.preferences.HasKey("Music")) {
        world().Destroy(&object());
    }
}

void MusicOverlay::OnShow() {
    // Destroy only queues the removal, so an object given up in OnCreate can still get here; its
    // buttons then stay unconnected.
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
    context_.sound.SetMusicVolume(musicOn ? 0.5f : 0.0f);
    context_.preferences.SetInt("Music", musicOn ? 1 : 0);
    // Saved before the question goes, so the answer does not wait for a later save.
    context_.preferences.Save();
    world().Destroy(&object());
}

}  // namespace orvane
