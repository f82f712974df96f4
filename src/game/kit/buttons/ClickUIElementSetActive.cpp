/*
 * Applies a tap on the element to the target: destroy is looked at first, otherwise the active
 * state becomes the opposite of setInactive. While hidden it refuses presses and ignores clicks.
 */
#include "game/kit/buttons/ClickUIElementSetActive.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

bool ClickUIElementSetActive::OnPress(const PointerData&) {
    return shown();
}

void ClickUIElementSetActive::OnClick(const PointerData&) {
    if (!shown()) {
        return;
    }
    SceneObject* target = toSet.Get();
    if (target == nullptr) {
        return;
    }
    if (destroy) {
        world().Destroy(target);
    } else {
        target->SetActive(!setInactive);
    }
}

}  // namespace orvane
