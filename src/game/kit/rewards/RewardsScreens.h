#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// The authored looks of the reward presentation.

// A gem reward: the gem, "+" and the number paid.
ObjectTemplate DisasterRewardGemsTemplate();
// A boost reward: a card in the boost's colour with its picture, factor, length and where
// to find it. The balance must outlive every object made from it.
ObjectTemplate DisasterRewardBoostTemplate(const GameContext& context);
// The full-screen presentation over a dimmed screen that traps input; every tap shows the
// next reward. Carries the RewardsContainer with both reward looks.
ObjectTemplate RewardsOverlayTemplate(const GameContext& context);

}  // namespace orvane
