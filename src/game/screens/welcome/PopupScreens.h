#pragma once

#include "engine/ObjectTemplate.h"

namespace orvane {

class GameEvent;
struct GameContext;
class World;
class SceneObject;

// The authored looks of the popup stack, its cards and the welcome-back screen.

// The stack of notification cards: at the right edge of `parent` (the safe-area frame), from
// just under the top bar downwards, above the phase list. Returns the object carrying the
// PopupContainer; cards are created as its children.
SceneObject* BuildPopupContainer(World& world, SceneObject* parent);

// The welcome-back screen: "Welcome back!", the amount with the coin, Collect and
// "Collect x2" (after a charity video) over a dimmed backdrop. It raises
// welcomeBackClosedEvent, when given (it must outlive the screens made), as it closes.
ObjectTemplate WelcomeBackTemplate(const GameContext& context,
                                   GameEvent* welcomeBackClosedEvent = nullptr);
// The card "Gems waiting" with the owed count; tapping it explains the wait.
ObjectTemplate OfflineGemsPopupTemplate(const GameContext& context);
// The card "You are offline"; tapping it opens the login prompt.
ObjectTemplate OfflinePopupTemplate(const GameContext& context);

// The scene's one charity video player, hidden until a film is asked for; its error box is
// the game's message box.
SceneObject* BuildVideoPlayer(World& world, SceneObject* parent, const GameContext& context);

}  // namespace orvane
