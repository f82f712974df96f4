#include "game/kit/look/MyButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/context/ContextScope.h"
#include "game/context/GameContext.h"

namespace orvane {

void MyButton::OnShow() {
    if (Button* button = object().GetComponent<Button>()) {
        click_ = button->onClick.Connect([this] { Clicked(); });
    }
}

void MyButton::OnHide() {
    click_.Reset();
}

void MyButton::Clicked() {
    if (playsOwnSound && playsOwnSound()) {
        return;
    }
    if (context_ == nullptr) {
        // Looked up at the press: the button may have been built before its tree was placed.
        context_ = ContextScope::Find(object());
        if (context_ == nullptr) {
            return;
        }
    }
    SoundManager& sound = context_->sound;
    sound.PlaySingle(sound.sfx.buttonHit, 1, true);
}

}  // namespace orvane
