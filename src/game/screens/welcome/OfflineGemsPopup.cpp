/*
 * Keeps the popup's two labels on the save's unclaimed gem count, writing it once on creation and
 * again on every frame; a label whose reference is empty is skipped.
 */
#include "game/screens/welcome/OfflineGemsPopup.h"

#include <string>

#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void OfflineGemsPopup::OnCreate() {
    Popup::OnCreate();
    ShowCount();  // right from the first drawn frame
}

void OfflineGemsPopup::OnFrame() {
    ShowCount();
}

void OfflineGemsPopup::ShowCount() {
    PlayerSaveData& save = context_.saveData;
    const std::string count = std::to_string(save.data.unclaimedGems);
    for (const Ref<TextLabel>* label : {&text_AmountOnButton, &text_Amount}) {
        if (TextLabel* text = label->Get()) {
            text->SetText(count);
        }
    }
}

}  // namespace orvane
