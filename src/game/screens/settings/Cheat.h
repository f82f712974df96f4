#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;

// A developer button: grants `money`, then skips `seconds` of the current project's time
// (its earnings, its timers and the global timers), ageing running boosts by the same time.
class Cheat : public Component {
    ORVANE_COMPONENT(Cheat, Component)
public:
    // It changes the context's player state through its calculator.
    explicit Cheat(const GameContext& context) : context_(context) {}

    double money = 0;
    int32_t seconds = 0;
    // Found on the same object when unset.
    Ref<Button> button;

    void OnClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    const GameContext& context_;
    ScopedConnection clicked_;
};

}  // namespace orvane
