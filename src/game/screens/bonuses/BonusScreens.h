#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

class BonusDisplayHandler;
class MainTapHandler;
class SceneObject;
class TapHandler;
class World;
struct GameContext;

// The bonuses overlay: a dimmed screen with a panel holding one row per phase (coloured by
// phase, its bar towards the four bonus levels and the four bonus cards), "Buy All" and a
// close button ("button_Close", also Escape). It slides in when created and removes itself
// when closed. The context must outlive it.
ObjectTemplate BonusListOverlayTemplate(const GameContext& context);
// One phase's row of that overlay, the list's row template.
ObjectTemplate PhaseBonusesTemplate(const GameContext& context);

// A floating "+" amount at top level (or under a BonusDisplayHandler), drawn above the
// project screen, with sparks for the gains that ask for them.
ObjectTemplate BonusAmountDisplayTemplate();

// The small burst played where a finger touches the screen; it fades and removes itself.
ObjectTemplate TapAnimTemplate();

// Makes the main window pay for taps while a tapping ability runs: adds the handler to the
// window's object (the one BuildMainWindow returns), its amounts floating from the press.
MainTapHandler* AddMainTapHandler(SceneObject* mainWindow, const GameContext& context);

// A screen-wide layer under parent (the canvas) that answers every touch with the tap
// animation; it takes no presses itself.
TapHandler* BuildTapAnimations(World& world, SceneObject* parent);

// A holder for the floating amounts other parts show (trucks, rewards), filling parent.
BonusDisplayHandler* BuildBonusDisplayHandler(World& world, SceneObject* parent);

}  // namespace orvane
