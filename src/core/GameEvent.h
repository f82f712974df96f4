#pragma once

#include <string>
#include <vector>

namespace orvane {

// Anything that reacts to a GameEvent: the scene component GameEventListener, and code
// outside the scene (tests, services) that needs the same signal.
class GameEventReceiver {
public:
    virtual ~GameEventReceiver() = default;
    virtual void OnEventRaised() = 0;
};

// A named scene-wide signal. Raising calls the listeners from the last registered to the
// first; a listener may unregister itself or any other while being called, and one that
// was unregistered before its turn is not called.
class GameEvent {
public:
    explicit GameEvent(std::string name = {}) : name_(std::move(name)) {}

    void Raise();
    // No duplicate check: a listener registered twice responds twice.
    void RegisterListener(GameEventReceiver* listener);
    // Removes the first occurrence, if any.
    void UnregisterListener(GameEventReceiver* listener);

    const std::string& name() const { return name_; }
    const std::vector<GameEventReceiver*>& listeners() const { return listeners_; }

private:
    std::string name_;
    std::vector<GameEventReceiver*> listeners_;
};

}  // namespace orvane
