#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/controls/UpgradeButton.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The one button every main-currency purchase goes through: it shows its price, fades while
// the player cannot afford it, and on a press spends exactly that price through the player
// state before telling its owner, so no owner spends on its own.
class ButtonWithCost : public UpgradeButton {
    ORVANE_COMPONENT(ButtonWithCost, UpgradeButton)
public:
    using PurchasedWithAmount = Signal<int32_t>;
    using Purchased = Signal<>;

    // It spends from the context's player state.
    explicit ButtonWithCost(const GameContext& context) : context_(context) {}

    Ref<TextLabel> text_Cost;
    // The number of units the current price buys.
    int32_t amount = 1;
    // The current price in the main currency.
    double cost = 0;
    // Raised after the price is spent, OnPurchased first.
    PurchasedWithAmount OnPurchasedWithAmount;
    Purchased OnPurchased;

    void SetCost(double cost, int32_t amount);

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    void Pressed();
    PlayerSaveData& SaveData();

    const GameContext& context_;
    ScopedConnection pressConnection_;
};

}  // namespace orvane
