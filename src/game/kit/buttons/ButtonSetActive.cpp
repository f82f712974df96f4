/*
 * Turns a click into showing, hiding or destroying the target, either at once or from the
 * completion callback of an exit animation. The click is heard only between show and hide, while a
 * callback already handed to the animation can still act after that.
 */
#include "game/kit/buttons/ButtonSetActive.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

void ButtonSetActive::OnCreate() {
    button = MakeRef(object().GetComponent<Button>());
}

void ButtonSetActive::OnShow() {
    if (Button* b = button.Get()) {
        click_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void ButtonSetActive::OnHide() {
    click_.Reset();
}

void ButtonSetActive::OnClick() {
    EntryAnimBase* exit = waitForAnimation ? anim.Get() : nullptr;
    // With no anim set the wait is skipped and the action runs at once.
    if (exit != nullptr) {
        // The button may be gone (hidden with its panel) by the time the exit ends.
        exit->AnimateOut([self = MakeRef(this)] {
            if (ButtonSetActive* me = self.Get()) {
                me->Execute();
            }
        });
    } else {
        Execute();
    }
    if (playWhoosh) {
        SoundManager& sound = context_.sound;
        sound.PlaySingle(sound.sfx.whoosh, 1);
    }
}

void ButtonSetActive::Execute() {
    if (!setInactive) {
        if (EntryAnimBase* entry = anim.Get()) {
            entry->AnimateIn();
        }
    }
    SceneObject* target = toSet.Get();
    if (target == nullptr) {
        return;
    }
    // destroy wins over setInactive: with setInactive false the entry animation is started, yet
    // the target is still destroyed.
    if (destroy) {
        world().Destroy(target);
    } else {
        target->SetActive(!setInactive);
    }
}

}  // namespace orvane
