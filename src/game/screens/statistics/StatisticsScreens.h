#pragma once

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "game/screens/statistics/StatisticsTracker.h"

namespace orvane {

struct GameContext;
class SceneObject;
class World;

// The authored looks of the statistics.

// The tracker that keeps the statistics record, on an object of its own under parent.
StatisticsTracker* BuildStatisticsTracker(World& world, SceneObject* parent,
                                          const GameContext& context);

// The statistics overlay in the overlay frame: the lifetime figures, each project's earnings
// and the chart of the income of the last days, read from tracker. The context must outlive
// every overlay made from it.
ObjectTemplate StatisticsOverlayTemplate(const GameContext& context,
                                         Ref<StatisticsTracker> tracker);

}  // namespace orvane
