#pragma once

#include "core/GameEvent.h"
#include "core/SharedVariables.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/context/GameContext.h"

namespace orvane {

// The scene-wide assets a phase card works with; each may be left unset (the level-up
// button then buys one level at a time, and the triggers are not raised).
struct PhaseCardShared {
    // The quantity chosen in the quantity row.
    IntVariable* purchaseCount = nullptr;
    GameEvent* phaseUnlockedTrigger = nullptr;
    GameEvent* helperHiredTrigger = nullptr;
};

// The phase card as the project screen shows it: the dim pre-available look, the greyed
// locked face with the unlock price, and the unlocked face with the tap circle, level,
// output, level bar and level-up button, coloured by phase number. The context and the
// shared assets must outlive every card made from it.
ObjectTemplate PhaseCardTemplate(const GameContext& context, const PhaseCardShared& shared = {});

// The scrolling list of the current project's phase cards, filling parent.
SceneObject* BuildPhaseList(World& world, SceneObject* parent, const GameContext& context,
                            const PhaseCardShared& shared = {});

}  // namespace orvane
