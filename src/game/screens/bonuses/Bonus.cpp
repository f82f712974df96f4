/*
 * Shows one bonus card and carries out its purchase. Init copies the authored bonus and enables
 * UpdateDisplay, which works out locked, bought and price from the save again on each frame. A
 * purchase arrives either from the priced button's signal or from PurchaseIfAvailable, and both
 * end in OnPurchased, which records it.
 */
#include "game/screens/bonuses/Bonus.h"

#include <limits>

#include "core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/state/PhaseShortcuts.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PlayerSaveData& Bonus::saveData() const {
    return context_.saveData;
}

PhaseSaveData& Bonus::phaseSaveData() const {
    return saveData().GetCurrentProject().GetPhaseSaveData(phaseNumber);
}

void Bonus::Init(const SinglePhaseData& phase, int32_t k, int32_t n) {
    // The index must fit both the authored bonuses and the saved flags, as it later indexes each
    // without another check. Phase numbers start at 1.
    if (k < 0 || k >= kBonusesPerPhase || k >= kSavedBonusesPerPhase || n < 1 ||
        n > kSavedPhasesPerProject) {
        Log::Error("Bonus card: no bonus " + std::to_string(k) + " of phase " + std::to_string(n));
        return;
    }
    bonusIndex = k;
    phaseNumber = n;
    phaseData = &phase;
    bonusData = phase.bonuses[static_cast<size_t>(k)];
    SetLabel(text_Level, "Lv " + std::to_string(bonusData.level));
    if (Image* icon = image_Icon.Get()) {
        icon->sprite = bonusData.isGlobal ? sprite_Global : sprite_Local;
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColoursByPhaseNumber(n);
    }
    lockedAlphaSetter.SetAlpha(0.5f);
    SetButtonCost(bonusData.cost);
    SetLabel(text_Effect, bonusData.GetDescription());
    initialised = true;
    UpdateDisplay();
}

// Reaching the level exactly unlocks the bonus: one of level 25 is locked at 24 and open at 25.
bool Bonus::isLocked() const {
    return phaseSaveData().level < bonusData.level;
}

bool Bonus::isBought() const {
    return phaseSaveData().bonusesPurchased[static_cast<size_t>(bonusIndex)];
}

void Bonus::SetButtonCost(double cost) {
    ButtonWithCost* priced = button.Get();
    // Only on a change: the label is formatted anew on every SetCost.
    if (priced != nullptr && (priced->cost != cost || priced->amount != 1)) {
        priced->SetCost(cost, 1);
    }
}

void Bonus::UpdateDisplay() {
    if (!initialised) {
        return;
    }
    const bool lockedNow = isLocked();
    const bool bought = isBought();
    // A locked bonus gets a price no one can pay; a bought one costs nothing more.
    double price = lockedNow ? std::numeric_limits<double>::max() : bonusData.cost;
    if (bought) {
        price = 0;
    }
    SetButtonCost(price);
    if (ButtonWithCost* priced = button.Get()) {
        priced->object().SetActive(!bought && !lockedNow);
    }
    // If the flag is set while the phase level is too low, the lock is shown and the tick is not.
    SetShown(tick, bought && !lockedNow);
    SetShown(locked, lockedNow);
}

void Bonus::PurchaseIfAvailable() {
    if (!initialised || phaseData == nullptr) {
        return;
    }
    if (PurchaseBonusIfAvailable(saveData(), *phaseData, phaseNumber, bonusIndex)) {
        OnPurchased();
    }
}

void Bonus::OnPurchased() {
    // The flag is set before UpdateDisplay, which reads it back to hide the button and show the
    // tick.
    phaseSaveData().bonusesPurchased[static_cast<size_t>(bonusIndex)] = true;
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.unlock, 1);
    sound.PlaySingle(sound.sfx.phaseUnlock, 0.4f);
    UpdateDisplay();
}

void Bonus::OnShow() {
    if (ButtonWithCost* priced = button.Get()) {
        // Connected on show and dropped in OnHide, so a hidden card does not react to its button
        // and showing it again does not leave two handlers.
        purchasedConnection_ = priced->OnPurchased.Connect([this] { OnPurchased(); });
    }
    UpdateDisplay();
}

void Bonus::OnFrame() {
    UpdateDisplay();
}

void Bonus::OnHide() {
    purchasedConnection_.Reset();
}

}  // namespace orvane
