/*
 * Maps a catalogue item's id to the emoji picture of its shop entry. The lookup walks a small
 * table that is built once and shared by the entries.
 */
#include "game/screens/shop/ShopItemIcons.h"

namespace orvane {

std::string ShopItemIcons::GetIcon(const std::string& itemId) const {
    // The first match wins, so a second row with the same id would have no effect.
    for (const ShopItemIcon& row : shopItems) {
        if (row.itemId == itemId) {
            return row.icon;
        }
    }
    return {};
}

// The static local is built on the first call and lives until the program ends, so entries can
// keep a plain pointer to it.
const ShopItemIcons& ShopItemIcons::Shipped() {
    static const ShopItemIcons table{{
        {"gems50", "emoji:\xF0\x9F\x92\x8E"},       // gem
        {"gems275", "emoji:\xF0\x9F\x92\xB0"},      // money bag
        {"gems600", "emoji:\xF0\x9F\x8E\x81"},      // wrapped gift
        {"gems3250", "emoji:\xF0\x9F\x91\x91"},     // crown
        {"DoubleUp", "emoji:\xE2\x9C\xA8"},         // sparkles
        {"Boost2x1h", "emoji:\xE2\x9A\xA1"},        // high voltage
        {"Boost3x1h", "emoji:\xF0\x9F\x9A\x80"},    // rocket
        {"Boost2x4h", "emoji:\xF0\x9F\x94\x8B"},    // battery
        {"Boost5x30m", "emoji:\xF0\x9F\x94\xA5"},   // fire
        {"Boost10x15m", "emoji:\xF0\x9F\x8C\x9F"},  // glowing star
        {"Instant12h", "emoji:\xE2\x8F\xB3"},       // hourglass
        {"Instant1d", "emoji:\xE2\x8F\xB0"},        // alarm clock
        {"Instant3d", "emoji:\xF0\x9F\x93\x85"},    // calendar
    }};
    return table;
}

}  // namespace orvane
