/*
 * Keeps the shop overlay hidden from creation until a click on the shop button shows it.
 */
#include "game/screens/shop/ShopButton.h"

#include "engine/ui/Parts.h"

namespace orvane {

void ShopButton::OnCreate() {
    SetShown(shopOverlay, false);
}

void ShopButton::OnShow() {
    if (Button* button = button_Shop.Get()) {
        clicked_ = button->onClick.Connect([this] { SetShown(shopOverlay, true); });
    }
}

}  // namespace orvane
