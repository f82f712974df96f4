#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;
class SceneObject;

// A notification card of the project screen's popup stack: tapping its body opens its larger
// view (an expanded part of the card or a full-screen overlay), OK dismisses it. Derived
// cards override the set-up (running this one first) and the two click handlers.
class Popup : public Component {
    ORVANE_COMPONENT(Popup, Component)
public:
    explicit Popup(const GameContext& context) : context_(context) {}

    // Optional expanded view, hidden until the card is tapped.
    Ref<SceneObject> full;
    // Optional full-screen overlay created when the card is tapped.
    ObjectTemplate overlayPrefab;
    Ref<Button> button_Popup;
    Ref<Button> button_OK;
    // The slot the card is moving to, in the container's space.
    Vector2 desiredPos{};
    // Raised with the card itself when it is destroyed, for whatever reason.
    Signal<Popup*> OnRemoved;

    // Seconds a card takes to reach a new slot.
    static constexpr float kMoveSeconds = 0.5f;

    void SetDesiredPos(Vector2 newPos);
    virtual void OnClickPopup();
    virtual void OnClickOK();
    void RemovePopup();

protected:
    // The card set-up: derived cards that override it call it first.
    void OnCreate() override;
    void OnDestroyed() override;

    const GameContext& context_;

private:
    ScopedConnection popupClicked_;
    ScopedConnection okClicked_;
};

}  // namespace orvane
