#pragma once

#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "game/context/GameContext.h"

namespace orvane {

class HelperSection;
class Phase;

// The helper tray of a phase card, built into the card's empty `helperArea` slot: the
// helper's portrait or an invitation to hire one, the name and level, the ability icon with
// its radial fill, and the Hire / Train look that lights up when affordable. It hangs below
// the card body and the card grows by its height while it is shown. A press opens the
// hire-and-train screen. The context must outlive the card.
HelperSection* BuildHelperArea(SceneObject& helperArea, Phase& phase, const GameContext& context);

// The height the tray adds to a card.
inline constexpr float kHelperTrayHeight = 150;

// The hire-and-train screen over a dimmed screen: the large portrait in its ring, the row of
// ten level steps, the current level and factor, the hire or training price, the ability
// control and a close button (the back key closes it too).
ObjectTemplate HelperOverlayTemplate(const GameContext& context);

// One row of the ability list: the helper's portrait in the phase's colours and the ability
// control.
ObjectTemplate AbilityRowTemplate(const GameContext& context);
// A row's height: enough for an ability's description on up to three lines.
inline constexpr float kAbilityRowHeight = 320;
// The smallest size an ability's description shrinks to: 13 pixels on a 540 x 960 window.
inline constexpr float kLeastDescriptionSize = 26;

// The list of every helper ability of the current project with "Activate all", over a
// dimmed screen, with a close button.
ObjectTemplate AbilityListOverlayTemplate(const GameContext& context);

}  // namespace orvane
