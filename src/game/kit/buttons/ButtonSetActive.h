#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;
class EntryAnimBase;

// A button that hides, shows or destroys another object, optionally once that object's exit
// animation has run.
class ButtonSetActive : public Component {
    ORVANE_COMPONENT(ButtonSetActive, Component)
public:
    explicit ButtonSetActive(const GameContext& context) : context_(context) {}

    bool setInactive = true;
    // The button on the same object, taken when created.
    Ref<Button> button;
    Ref<SceneObject> toSet;
    bool destroy = false;
    bool waitForAnimation = false;
    Ref<EntryAnimBase> anim;
    bool playWhoosh = false;

    void OnClick();
    // Shows (with its entry animation), hides or destroys the target now.
    void Execute();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    const GameContext& context_;
    ScopedConnection click_;
};

}  // namespace orvane
