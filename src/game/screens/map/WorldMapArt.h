#pragma once

#include "engine/Math.h"

namespace orvane {

class SceneObject;
class World;

// The stylised world the map is drawn on: an equirectangular strip from 25 W to 135 E and
// from 55 N to 25 S, one picture stretched over the map. The markers stand on their
// countries in the same projection.
// The picture under the assets folder, drawn by tools/art/make_world_map.py in the same
// projection as the markers.
const char* MapPicture();
Color MapOceanColour();
void BuildMapLand(World& world, SceneObject* map);

}  // namespace orvane
