#include "game/kit/DrawLayers.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"

namespace orvane {

void DrawOn(SceneObject& root, DrawLayer layer) {
    Canvas* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = static_cast<int>(layer);
    canvas->ownSorting = true;
}

}  // namespace orvane
