/*
 * Ends the ability list on a button click, Escape or Back; whichever comes first sets closing_,
 * and the overlay is destroyed after the exit animation or, without one, at once.
 */
#include "scenes/helpers/AbilityListOverlay.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void AbilityListOverlay::OnShow() {
    if (Button* close = button_Close.Get()) {
        closeClicked_ = close->onClick.Connect([this] { Close(); });
    }
}

void AbilityListOverlay::OnFrame() {
    const Input& input = world().input();
    if (input.KeyPressed(Key::Escape) || input.KeyPressed(Key::Back)) {
        Close();
    }
}

void AbilityListOverlay::Close() {
    // Nothing resets closing_, so a key press during the animation cannot start it again.
    if (closing_) {
        return;
    }
    closing_ = true;
    SceneObject* root = &object();
    if (EntryAnimBase* anim = panelAnim.Get()) {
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
