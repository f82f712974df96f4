#pragma once

#include <string>
#include <vector>

namespace orvane {

// Anything that reacts to a GameEvent. The scene component that registers while shown
// builds on this interface.
class GameEventListener {
public:
    virtual ~GameEventListener() = default;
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
    void RegisterListener(GameEventListener* listener);
    // Removes the first occurrence, if any.
    void UnregisterListener(GameEventListener* listener);

    const std::string& name() const { return name_; }
    const std::vector<GameEventListener*>& listeners() const { return listeners_; }

private:
    std::string name_;
    std::vector<GameEventListener*> listeners_;
};

}  // namespace orvane
