#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/BackHandler.h"

namespace orvane {

class SceneObject;

// The project screen's feature overlays (bonuses, abilities, boosts, the map, prestige): they
// open in one layer above the screen, one at a time, and the platform's back action (Escape on
// desktop) closes the one on top as its own close control would. The press reaches the host
// through the UI's back routing (BackHandler): only when the overlay is the topmost thing that
// answers it, so a message box over it closes first and a modal screen over it (the welcome
// back) keeps it.
//
// The one rule: an overlay that opens takes the place of the one shown. A passing overlay is
// destroyed; a kept one (the world map, which lives until the scene reloads) is only hidden,
// and comes back when the overlays that covered it have all closed. So the all-projects
// prestige list opened over the map hides it, and closing the list (or the single-project
// screen that replaced the list) returns to the map as it was left.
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
    // Marks an overlay of the layer as kept: hidden, never destroyed, when another opens.
    void Keep(SceneObject* overlay);
    // Shows a kept overlay again in the place of the one shown.
    void Show(SceneObject* kept);
    // Kept overlays hidden by the ones above them, oldest first.
    std::vector<SceneObject*> Covered() const;

protected:
    void OnFrame() override;

private:
    SceneObject* Layer() const;
    bool IsKept(const SceneObject* overlay) const;
    // Hides or destroys everything shown, remembering the kept ones it hides.
    void MakeRoom(const SceneObject* except);

    std::vector<Ref<SceneObject>> kept_;
    std::vector<Ref<SceneObject>> covered_;
};

}  // namespace orvane
