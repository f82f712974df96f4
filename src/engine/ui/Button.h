#pragma once

#include "core/Signal.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace orvane {

// A pressable element. Listeners connect to onPress (pointer went down on it) and onClick
// (released on it, not dragged away); components connect while shown and keep the
// ScopedConnection, so a hidden screen does not react.
class Button : public Component, public PointerHandler {
    ORVANE_COMPONENT(Button, Component)
public:
    Signal<> onPress;
    Signal<> onClick;
    bool interactable = true;
    // Darkened while pressed; the graphic on the same object unless set.
    Ref<Graphic> tintedGraphic;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};

    bool pressed() const { return pressed_; }
    void SetInteractable(bool value);

    PointerHandler* pointerHandler() override { return this; }
    bool OnPress(const PointerData& data) override;
    void OnRelease(const PointerData& data) override;
    void OnClick(const PointerData& data) override;
    void OnPressCancelled() override;

protected:
    void OnCreate() override;
    void OnShow() override { RefreshTint(); }
    void OnHide() override;
    // Runs after onClick; derived controls react here.
    virtual void Clicked() {}

private:
    void RefreshTint();
    bool pressed_ = false;
};

// An on/off switch: a click flips isOn, shows or hides the check mark and tells listeners.
class Toggle : public Button {
    ORVANE_COMPONENT(Toggle, Button)
public:
    Signal<bool> onChanged;
    Ref<SceneObject> checkmark;

    bool isOn() const { return isOn_; }
    // Notifies only on a change, unless told not to notify at all.
    void SetIsOn(bool on, bool notify = true);

protected:
    void Clicked() override { SetIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

}  // namespace orvane
