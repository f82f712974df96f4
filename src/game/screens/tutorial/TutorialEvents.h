#pragma once

#include <map>
#include <string>

#include "core/GameEvent.h"

namespace orvane {

// The tutorial steps' own events by name: a step raises them when it starts and ends, the
// pointing hands listen. They outlive every load of the project screen (the scene's shared
// events own them), so a hand that unregisters while the scene goes never meets a gone event.
class TutorialEvents {
public:
    // The event of that name, made on first use; nothing for an empty name.
    GameEvent* Get(const std::string& name) {
        if (name.empty()) {
            return nullptr;
        }
        return &events_.try_emplace(name, name).first->second;
    }

private:
    // A map, so an event never moves once made.
    std::map<std::string, GameEvent> events_;
};

}  // namespace orvane
