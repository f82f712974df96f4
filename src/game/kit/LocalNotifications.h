#pragma once

#include "engine/Component.h"

namespace orvane {

struct GameContext;

// Leaves the planned notifications with the device when the game goes to the background and
// takes them all back when it returns, so none shows while the game is in front; nothing is
// scheduled unless the player switched notifications on.
class LocalNotifications : public Component {
    ORVANE_COMPONENT(LocalNotifications, Component)
public:
    explicit LocalNotifications(const GameContext& context) : context_(context) {}

    bool inBackground() const { return inBackground_; }

protected:
    // Whatever an earlier run left scheduled is void now the game is in front.
    void OnCreate() override { ToFront(); }
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;

private:
    void ToBackground();
    void ToFront();

    const GameContext& context_;
    bool inBackground_ = false;
};

}  // namespace orvane
