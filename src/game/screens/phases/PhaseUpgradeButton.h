#pragma once

#include <cstdint>

#include "core/SharedVariables.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/controls/ButtonWithCost.h"

namespace orvane {

struct GameContext;
class Phase;

// The level-up button of an unlocked phase card: buys the quantity chosen in the shared
// quantity row (or as many levels as the player can afford for "Max"), priced afresh every
// frame, and chimes when a purchase reaches a bonus milestone.
class PhaseUpgradeButton : public Component {
    ORVANE_COMPONENT(PhaseUpgradeButton, Component)
public:
    explicit PhaseUpgradeButton(const GameContext& context) : context_(context) {}

    // Shared with the quantity row; one level at a time while unset. Must outlive the button.
    IntVariable* purchaseCount = nullptr;
    // Shown while the player can afford one level.
    Ref<SceneObject> upgradeAvailable;
    Ref<TextLabel> text_Upgrade;
    Ref<ButtonWithCost> button;
    Ref<Phase> phase;

    int32_t AmountPurchasing() const;
    int32_t MaxAffordable() const;
    double BulkPurchaseCost(int32_t n) const;
    void OnPurchased(int32_t amount);

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    // The level-up price factor of the running price abilities.
    float PriceFactor() const;
    void Reprice();

    ScopedConnection purchasedConnection_;

    const GameContext& context_;
};

}  // namespace orvane
