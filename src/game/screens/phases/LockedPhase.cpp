/*
 * Prices the unlock button once at start and, while the face is shown, passes its purchases on to
 * the card.
 */
#include "game/screens/phases/LockedPhase.h"

#include "game/screens/phases/Phase.h"

namespace orvane {

void LockedPhase::OnStart() {
    Phase* card = phase.Get();
    ButtonWithCost* unlock = button_Unlock.Get();
    if (card != nullptr && unlock != nullptr && card->phaseData != nullptr) {
        unlock->SetCost(card->phaseData->baseCost, 1);
    }
}

void LockedPhase::OnShow() {
    if (ButtonWithCost* unlock = button_Unlock.Get()) {
        purchasedConnection_ = unlock->OnPurchased.Connect([this] {
            // Looked up at purchase time, so a card reference that is empty by then is skipped.
            if (Phase* card = phase.Get()) {
                card->Unlock();
            }
        });
    }
}

void LockedPhase::OnHide() {
    purchasedConnection_.Reset();
}

}  // namespace orvane
