#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/BackHandler.h"

namespace orvane {

class SceneObject;

// The project screen's feature overlays (bonuses, abilities, boosts): they open in one layer
// above the screen, one at a time, and the platform's back action (Escape on desktop) closes
// the one on top as its own close control would. The press reaches the host through the UI's
// back routing (BackHandler): only when the overlay is the topmost thing that answers it, so
// a message box over it closes first and a modal screen over it (the welcome back) keeps it.
class OverlayHost : public Component, public BackHandler {
    ORVANE_COMPONENT(OverlayHost, Component)
public:
    // Where overlays are created; this object when unset.
    Ref<SceneObject> layer;

    // Opens a new overlay from `overlay`, closing the one open first. Returns it, or null
    // for an empty template.
    SceneObject* Open(const ObjectTemplate& overlay);
    // The overlay on top, or null when none is open (or it is on its way out).
    SceneObject* Top() const;
    // Presses the top overlay's "button_Close" when it has a shown one, so its own closing
    // (animation, sound) runs; an overlay without one is removed. False when none is open.
    bool CloseTop();

    BackHandler* backHandler() override { return this; }
    bool OnBack() override { return CloseTop(); }

private:
    SceneObject* Layer() const;
};

}  // namespace orvane
