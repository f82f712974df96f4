/*
 * Puts an object on a canvas of its own, reusing one it already has.
 */
#include "game/kit/DrawLayers.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"

namespace orvane {

void DrawOn(SceneObject& root, DrawLayer layer, int below) {
    Canvas* canvas = root.GetComponent<Canvas>();
    if (canvas == nullptr) {
        canvas = root.AddComponent<Canvas>();
    }
    // TruckTracks (100) with a below of 75 gives 25, the farthest track.
    canvas->sortingOrder = static_cast<int>(layer) - below;
    canvas->ownSorting = true;
}

}  // namespace orvane
