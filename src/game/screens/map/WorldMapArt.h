#pragma once

#include "engine/Math.h"

namespace orvane {

class SceneObject;
class World;

// The stylised world the map is drawn on: an equirectangular strip from 25 W to 135 E and
// from 55 N to 25 S, land as soft ellipses. The markers stand on their countries, nudged
// apart where neighbours (the Levant, the Sahel, the Bay of Bengal) would hide each other's
// pins.
Color MapOceanColour();
void BuildMapLand(World& world, SceneObject* map);

}  // namespace orvane
