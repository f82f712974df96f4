#pragma once

#include <string>
#include <vector>

namespace orvane {

struct ShopItemIcon {
    std::string itemId;
    // A picture reference as the look's pictures take it ("emoji:...").
    std::string icon;
};

// The authored table of the shop's item pictures.
struct ShopItemIcons {
    std::vector<ShopItemIcon> shopItems;

    // The icon of the first row with that id; empty when there is none.
    std::string GetIcon(const std::string& itemId) const;

    // The game's table: every catalogue item the shop sells.
    static const ShopItemIcons& Shipped();
};

}  // namespace orvane
