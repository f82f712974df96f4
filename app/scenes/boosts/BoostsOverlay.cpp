/*
 * Routes the close button and the Escape and Back keys to one Close(), which lets the panel
 * animate out, if it has an animation, before destroying the overlay.
 */
#include "scenes/boosts/BoostsOverlay.h"

#include "engine/Input.h"
#include "engine/World.h"

namespace orvane {

void BoostsOverlay::OnShow() {
    if (Button* close = button_Close.Get()) {
        closeClicked_ = close->onClick.Connect([this] { Close(); });
    }
}

void BoostsOverlay::OnFrame() {
    if (world().input().KeyPressed(Key::Escape) || world().input().KeyPressed(Key::Back)) {
        Close();
    }
}

void BoostsOverlay::Close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    SceneObject* root = &object();
    if (EntryAnimBase* anim = panelAnim.Get()) {
        // The callback takes a Ref because the object may be gone before the animation ends.
        anim->AnimateOut([ref = MakeRef(root)] {
            if (SceneObject* o = ref.Get()) {
                o->world().Destroy(o);
            }
        });
    } else {
        world().Destroy(root);
    }
}

}  // namespace orvane
