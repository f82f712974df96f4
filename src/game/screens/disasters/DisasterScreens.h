#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// The authored looks of disaster relief.

// One reward line of a card: its picture and text.
ObjectTemplate DisasterRewardTemplate(const GameContext& context);
// One mission card: picture, kind and country, reward lines, length or time left, and the
// Start and Collect buttons. loginPrompt is what a collection while logged out shows.
ObjectTemplate DisasterTemplate(const GameContext& context, ObjectTemplate loginPrompt);
// The relief overlay over a dimmed screen: the headline of its state and the cards; closed
// with its close button or Escape. The context's disaster data and balance must outlive
// every overlay made from it.
ObjectTemplate DisasterReliefOverlayTemplate(const GameContext& context,
                                             ObjectTemplate loginPrompt);

}  // namespace orvane
