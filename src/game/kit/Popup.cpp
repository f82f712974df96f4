#include "game/kit/Popup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"

namespace orvane {

namespace {

void PlaySound(SoundManager& sound, const AudioClip SFX::*clip) {
    sound.PlaySingle(sound.sfx.*clip, 1, false);
}

}  // namespace

void Popup::OnCreate() {
    SetShown(full, false);
    // Through the virtual handlers, so derived cards receive the clicks.
    if (Button* body = button_Popup.Get()) {
        popupClicked_ = body->onClick.Connect([this] { OnClickPopup(); });
    }
    if (Button* ok = button_OK.Get()) {
        okClicked_ = ok->onClick.Connect([this] { OnClickOK(); });
    }
    // A new card is drawn beneath the ones already there.
    object().MoveToFirst();
}

void Popup::SetDesiredPos(Vector2 newPos) {
    desiredPos = newPos;
    Tweener& tweener = Tweener::Of(object());
    tweener.CancelAll();
    tweener.Move(newPos, kMoveSeconds);
}

void Popup::OnClickPopup() {
    if (SceneObject* expanded = full.Get()) {
        expanded->SetActive(true);
        PlaySound(context_.sound, &SFX::overlayOpen);
    }
    if (overlayPrefab.valid()) {
        world().CreateFromTemplate(overlayPrefab);
    }
    // The tapped card comes to the front.
    object().MoveToLast();
}

void Popup::OnClickOK() {
    RemovePopup();
}

void Popup::RemovePopup() {
    world().Destroy(&object());
}

void Popup::OnDestroyed() {
    popupClicked_.Reset();
    okClicked_.Reset();
    OnRemoved.Emit(this);
    PlaySound(context_.sound, &SFX::overlayClose);
}

}  // namespace orvane
