#include "game/screens/bonuses/TapHandler.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void TapHandler::OnFrame() {
    if (!tapAnimPrefab.valid()) {
        return;
    }
    // Mouse and fingers arrive as one kind of pointer, so every press that began this frame
    // counts, whichever it was.
    for (const PointerEvent& e : world().input().events()) {
        if (e.phase != PointerPhase::Down) {
            continue;
        }
        const Vector2 local = object().layout().ToLocal(world().ScreenToWorld(e.position));
        SceneObject* anim = world().CreateFromTemplate(tapAnimPrefab, &object());
        if (anim != nullptr) {
            anim->layout().SetLocalPosition(local);
            anim->layout().rotation = 0;
        }
    }
}

}  // namespace orvane
