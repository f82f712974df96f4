/*
 * Turns pointer events into a pressed state, a tint and signals. Each change of state ends in
 * RefreshTint, which derives the tint afresh from interactable and pressed_. Toggle builds on this
 * through Clicked, which runs after the onClick listeners.
 */
#include "engine/ui/Button.h"

#include "engine/SceneObject.h"
#include "engine/ui/Parts.h"

namespace orvane {

void Button::OnCreate() {
    if (!tintedGraphic) {
        tintedGraphic = MakeRef(object().GetComponent<Graphic>());
    }
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        pressed_ = false;
    }
    RefreshTint();
}

void Button::RefreshTint() {
    if (Graphic* g = tintedGraphic.Get()) {
        g->stateTint = !interactable ? disabledTint : pressed_ ? pressedTint : Color{};
    }
}

bool Button::OnPress(const PointerData&) {
    if (!interactable || !shown()) {
        return false;
    }
    pressed_ = true;
    RefreshTint();
    onPress.Emit();
    return true;
}

void Button::OnRelease(const PointerData&) {
    pressed_ = false;
    RefreshTint();
}

void Button::OnClick(const PointerData&) {
    if (!interactable || !shown()) {
        return;
    }
    onClick.Emit();
    Clicked();
}

void Button::OnPressCancelled() {
    pressed_ = false;
    RefreshTint();
}

void Button::OnHide() {
    pressed_ = false;
    RefreshTint();
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Compared before isOn_ is overwritten, so a listener that calls isOn() already sees the new
    // value. The check mark is set even without a change, which brings it in line with the state.
    const bool changed = on != isOn_;
    isOn_ = on;
    SetShown(checkmark, on);
    if (changed && notify) {
        onChanged.Emit(on);
    }
}

}  // namespace orvane
