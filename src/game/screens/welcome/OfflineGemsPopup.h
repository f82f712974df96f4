#pragma once

#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/Popup.h"

namespace orvane {

class PlayerSaveData;

// The card telling the player that gems earned while the backend was out of reach are waiting
// to be granted; it shows the owed count every frame, so a change is visible at once.
class OfflineGemsPopup : public Popup {
    ORVANE_COMPONENT(OfflineGemsPopup, Popup)
public:
    // saveData: the game's own when null (tests put in theirs).
    explicit OfflineGemsPopup(PlayerSaveData* saveData = nullptr) : saveData_(saveData) {}

    Ref<TextLabel> text_AmountOnButton;
    Ref<TextLabel> text_Amount;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowCount();
    PlayerSaveData* saveData_;
};

}  // namespace orvane
