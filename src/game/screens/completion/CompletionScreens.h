#pragma once

#include "core/GameEvent.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/context/GameContext.h"

namespace orvane {

class PopupContainer;

// The phase list's completion card; a purchase raises onCompleted. The context and the
// event must outlive every card made from it (so must the other templates' contexts).
ObjectTemplate CompleteProjectTemplate(const GameContext& context, GameEvent& onCompleted);
// The phase list's card that makes the project's funds global.
ObjectTemplate UnlockGlobalFundsTemplate(const GameContext& context);
// The full-screen completion snapshot with its instant photo and share button.
ObjectTemplate ProjectCompletedOverlayTemplate(const GameContext& context);
// The congratulation card of the popup stack.
ObjectTemplate CompletedPopupTemplate(const GameContext& context);
// The standing card of a project whose funds are not global.
ObjectTemplate GlobalFundsPopupTemplate(const GameContext& context);

// The response to onCompleted, under parent: snapshots go in overlays, cards in popups.
SceneObject* BuildProjectCompletedHandler(World& world, SceneObject* parent,
                                          const GameContext& context, GameEvent& onCompleted,
                                          PopupContainer* popups, SceneObject* overlays);
// The banner with the project's flag, country and name over the whole canvas, shown when
// showProjectName is raised.
SceneObject* BuildProjectNamePopup(World& world, SceneObject* canvas, const GameContext& context,
                                   GameEvent& showProjectName);
// A share button inside parent (a completed project's badge) that opens a new snapshot.
SceneObject* BuildShareButton(World& world, SceneObject* parent, const GameContext& context,
                              SceneObject* overlays);

}  // namespace orvane
