#pragma once

#include "engine/Math.h"

namespace orvane {

class SceneObject;
class World;

// The stylised world the map is drawn on: an equirectangular strip from 25 W to 135 E and
// from 55 N to 25 S, one picture stretched over the map. The markers stand on their
// countries in the same projection.
Color MapOceanColour();
void BuildMapLand(World& world, SceneObject* map);

}  // namespace orvane
