/*
 * Flips the target's active state on each click heard between show and hide, reading the state at
 * that moment, so a change made elsewhere is toggled from and not overwritten.
 */
#include "game/kit/buttons/ButtonSetActiveOpposite.h"

#include "engine/SceneObject.h"

namespace orvane {

void ButtonSetActiveOpposite::OnCreate() {
    button = MakeRef(object().GetComponent<Button>());
}

void ButtonSetActiveOpposite::OnShow() {
    if (Button* b = button.Get()) {
        click_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void ButtonSetActiveOpposite::OnHide() {
    click_.Reset();
}

void ButtonSetActiveOpposite::OnClick() {
    SceneObject* target = toSet.Get();
    if (target == nullptr) {
        target = &object();
    }
    target->SetActive(!target->active());
}

}  // namespace orvane
