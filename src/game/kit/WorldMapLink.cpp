/*
 * Counts the map as shown only if its parents are active too.
 */
#include "game/kit/WorldMapLink.h"

namespace orvane {

bool WorldMapLink::WorldMapShown() const {
    const SceneObject* map = worldMap();
    return map != nullptr && map->activeInHierarchy();
}

}  // namespace orvane
