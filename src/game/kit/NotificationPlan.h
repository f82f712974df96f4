#pragma once

#include <string>
#include <vector>

namespace orvane {

struct GameContext;

// A notification the game would leave behind on going to the background: shown that many
// seconds from now unless the game comes back first.
struct PlannedNotification {
    std::string id;
    std::string title;
    std::string body;
    float secondsFromNow = 0;
    friend bool operator==(const PlannedNotification&, const PlannedNotification&) = default;
};

// From the player state as it stands: the running relief mission's end, the moment the first
// cooling ability of the current project is ready again, and the end of every running boost.
// Nothing already over is planned.
std::vector<PlannedNotification> PlanNotifications(const GameContext& context);

}  // namespace orvane
