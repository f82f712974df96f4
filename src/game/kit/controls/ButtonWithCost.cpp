/*
 * Keeps a priced button's look in step with the player's balance and turns a press into a
 * purchase. SetCost stores the price and shows it, and OnFrame repeats the affordability check
 * because the balance can change without the button being told. Presses arrive through a
 * connection held from OnShow to OnHide.
 */
#include "game/kit/controls/ButtonWithCost.h"

#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/look/MyButton.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void ButtonWithCost::SetCost(double cost, int32_t amount) {
    this->cost = cost;
    this->amount = amount;
    SetLabel(text_Cost, MyUtils::FormatCurrency(cost));
    UpdateAffordability(SaveData().CanAfford(cost));
}

void ButtonWithCost::OnShow() {
    if (Button* pressable = PressableButton()) {
        pressConnection_ = pressable->onClick.Connect([this] { Pressed(); });
        // A press it cannot pay for only buzzes.
        if (auto* click = pressable->object().GetComponent<MyButton>()) {
            // Evaluated when called, so it follows later changes of price and balance. It captures
            // this, which is why OnHide clears it.
            click->playsOwnSound = [this] { return !SaveData().CanAfford(cost); };
        }
    }
}

void ButtonWithCost::OnFrame() {
    UpdateAffordability(SaveData().CanAfford(cost));
}

void ButtonWithCost::OnHide() {
    pressConnection_.Reset();
    if (Button* pressable = PressableButton()) {
        if (auto* click = pressable->object().GetComponent<MyButton>()) {
            click->playsOwnSound = nullptr;
        }
    }
}

void ButtonWithCost::Pressed() {
    PlayerSaveData& save = SaveData();
    // Checked again at the press, since fading the button does not block it.
    if (!save.CanAfford(cost)) {
        SoundManager& sound = context_.sound;
        sound.PlaySingle(sound.sfx.errorBeep, 1);
        return;
    }
    Globals::Log("Purchased " + object().name());
    save.SpendCurrency(cost);
    OnPurchased.Emit();
    OnPurchasedWithAmount.Emit(amount);
}

PlayerSaveData& ButtonWithCost::SaveData() {
    return context_.saveData;
}

}  // namespace orvane
