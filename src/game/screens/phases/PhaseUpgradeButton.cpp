/*
 * Keeps the price, quantity and label of a phase's level-up button in step with the shared
 * quantity, the card's level, the balance and the running price factor. Each frame pushes a fresh
 * price into the priced button; that button reports a purchase back through its signal, and the
 * handler raises the level, reprices and looks for milestones passed. The signal is connected only
 * between show and hide.
 */
#include "game/screens/phases/PhaseUpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/PurchasePrices.h"
#include "game/screens/phases/Phase.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {
// A selected amount above this means "Max".
constexpr int32_t kMaxThreshold = 998;
}  // namespace

float PhaseUpgradeButton::PriceFactor() const {
    const Phase* card = phase.Get();
    const ProjectCalculator* calculator = &context_.calculator;
    if (card == nullptr || calculator == nullptr) {
        return 1;
    }
    return calculator->GetCurrentProjectHelperMultiplier(card->phaseNumber,
                                                         MultiplierType::PhaseCost);
}

int32_t PhaseUpgradeButton::AmountPurchasing() const {
    if (purchaseCount == nullptr) {
        return 1;
    }
    // 999 selects the maximum, while 998 is still taken as a plain quantity.
    if (purchaseCount->Value > kMaxThreshold) {
        return MaxAffordable();
    }
    // A quantity below one would sell nothing for nothing.
    return std::max(1, purchaseCount->Value);
}

int32_t PhaseUpgradeButton::MaxAffordable() const {
    const Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr) {
        return 1;
    }
    return prices::MaxAffordable(*card->phaseData, PriceFactor(), card->currentLevel(),
                                 card->saveData().AvailableCurrency());
}

double PhaseUpgradeButton::BulkPurchaseCost(int32_t n) const {
    const Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr) {
        return 0;
    }
    // The price starts from the card's current level: at level 1, with level prices of 112 and
    // 125.44, two levels cost 237.44 before the factor.
    return prices::BulkPurchaseCost(*card->phaseData, PriceFactor(), card->currentLevel(), n);
}

void PhaseUpgradeButton::OnShow() {
    if (ButtonWithCost* priced = button.Get()) {
        purchasedConnection_ =
            priced->OnPurchasedWithAmount.Connect([this](int32_t amount) { OnPurchased(amount); });
    }
}

void PhaseUpgradeButton::OnHide() {
    // The connected lambda holds this object, so it must not stay connected once the button is
    // hidden.
    purchasedConnection_.Reset();
}

void PhaseUpgradeButton::OnFrame() {
    Reprice();
    Phase* card = phase.Get();
    SceneObject* indicator = upgradeAvailable.Get();
    if (card != nullptr && card->phaseData != nullptr && indicator != nullptr) {
        // Tests a single level whatever quantity is chosen, so the indicator can be lit while a
        // purchase of ten is out of reach.
        const double oneLevel = card->phaseData->GetUpgradeCost(card->currentLevel()) *
                                static_cast<double>(PriceFactor());
        indicator->SetActive(card->saveData().CanAfford(oneLevel));
    }
}

void PhaseUpgradeButton::Reprice() {
    // Worked out once, so that price, amount and label agree on the same quantity.
    const int32_t n = AmountPurchasing();
    if (ButtonWithCost* priced = button.Get()) {
        priced->SetCost(BulkPurchaseCost(n), n);
    }
    SetLabel(text_Upgrade, "Upgrade (x" + std::to_string(n) + ")");
}

void PhaseUpgradeButton::OnPurchased(int32_t amount) {
    Globals::Log("Purchased " + std::to_string(amount) + " levels");
    Phase* card = phase.Get();
    if (card == nullptr) {
        return;
    }
    // Must be read before the increase, as the milestone check compares both sides of the
    // purchase.
    const int32_t before = card->currentLevel();
    card->IncreaseLevel(amount);
    // The next press must pay the next price, not the one just spent.
    Reprice();
    if (card->phaseData == nullptr) {
        return;
    }
    // Read back instead of adding the amount, since the card caps its level.
    const int32_t after = card->currentLevel();
    for (const BonusData& bonus : card->phaseData->bonuses) {
        // A milestone counts when the purchase reaches or passes it: going from 9 to 30 passes 10
        // and 25, and the break leaves one chime.
        if (after >= bonus.level && before < bonus.level) {
            SoundManager& sound = context_.sound;
            sound.PlaySingle(sound.sfx.tripleBeep, 0.2f);
            break;
        }
    }
}

}  // namespace orvane
