#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// The authored cards of donations and video rewards, for the popup stack.
ObjectTemplate DonationPopupTemplate(const GameContext& context);
ObjectTemplate RewardPopupTemplate(const GameContext& context);

}  // namespace orvane
