#pragma once

#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/Popup.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The card telling the player that gems earned while the backend was out of reach are waiting
// to be granted; it shows the owed count every frame, so a change is visible at once.
class OfflineGemsPopup : public Popup {
    ORVANE_COMPONENT(OfflineGemsPopup, Popup)
public:
    // The services come from the context (tests make their own).
    explicit OfflineGemsPopup(const GameContext& context) : Popup(context) {}

    Ref<TextLabel> text_AmountOnButton;
    Ref<TextLabel> text_Amount;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowCount();
};

}  // namespace orvane
