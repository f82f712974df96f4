#pragma once

#include <cstdint>
#include <functional>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;

// A small pressable on a menu button that does its feature's chore without opening the
// feature's screen. Its button is the one on its own object unless set.
class FeatureShortcut : public Component {
    ORVANE_COMPONENT(FeatureShortcut, Component)
public:
    Ref<Button> button;
    std::function<void()> action;

protected:
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    ScopedConnection clicked_;
};

// The two chores: buy every bonus of the current project the player can afford, lower phases
// first, and start every ability that is ready. Each returns how many it did and plays the
// sound of its screen when it did any.
int32_t BuyAllBonuses(const GameContext& context);
int32_t ActivateAllAbilities(const GameContext& context);

}  // namespace orvane
