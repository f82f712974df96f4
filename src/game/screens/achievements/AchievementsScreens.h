#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// The authored look of the achievements screen: a row per achievement over a dimmed
// screen, closed with its close button or Escape. `loginPrompt` is what a claim without a
// login shows (the start-up screens' login prompt). The balance must outlive every overlay
// made from it.
ObjectTemplate AchievementsOverlayTemplate(const GameContext& context, ObjectTemplate loginPrompt);

}  // namespace orvane
