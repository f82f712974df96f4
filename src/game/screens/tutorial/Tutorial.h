#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "game/screens/tutorial/TutorialCondition.h"

namespace orvane {

class GameEvent;
struct GameContext;

// One tutorial step. `hasBeenShown` and `timeTriggered` are the run's own: they start cleared
// with each load of the project screen and are never saved.
struct Tutorial {
    std::string text;
    GameEvent* onTriggerEvent = nullptr;
    GameEvent* onExitEvent = nullptr;
    bool onlyShowIfNoneShowing = false;
    bool overrideStartHiding = false;
    std::vector<TutorialCondition> triggerConditions;
    std::vector<TutorialCondition> exitTriggerConditions;
    bool hasBeenShown = false;
    // Never shown: the earliest time, so the seconds since are very many.
    DateTime timeTriggered = DateTime::MinValue();

    // Seconds since the step was shown, on the game's trusted clock (what the saves stamp
    // with), so a clock moved on or a server time that arrived counts as time passed.
    double secondsSinceTriggered(const GameContext& context) const;
    bool IsTriggered(const GameContext& context) const;
    bool ExitIsTriggered(const GameContext& context) const;
    // Marks the step shown now.
    void HasBeenShown(const GameContext& context);
};

}  // namespace orvane
