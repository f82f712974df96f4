#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;
class Random;

// The delivery truck, and the heart of a tapped one, drawn from their skeletons under
// assets/art/skeletons; bonusDisplayPrefab is the floating amount of the reward. Invalid,
// with an error line, when a skeleton cannot be read. random draws each truck's colour,
// direction and lane (the process-wide source when null).
ObjectTemplate HelicopterTemplate(const GameContext& context, ObjectTemplate bonusDisplayPrefab,
                                  Random* random = nullptr);
ObjectTemplate TruckHeartTemplate(const GameContext& context);

}  // namespace orvane
