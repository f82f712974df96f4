/*
 * Finds or adds the object's canvas once, at creation, and switches it to its own sorting.
 */
#include "game/kit/look/CanvasCameraSetter.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"

namespace orvane {

void CanvasCameraSetter::OnCreate() {
    Canvas* canvas = object().GetComponent<Canvas>();
    if (canvas == nullptr) {
        canvas = object().AddComponent<Canvas>();
    }
    canvas->ownSorting = true;
}

}  // namespace orvane
