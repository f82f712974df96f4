#pragma once

namespace orvane {

class TextLabel;

// The coin every main-currency amount starts with: U+1FA99 from the colour emoji font.
inline constexpr const char* kCoinGlyph = "\xf0\x9f\xaa\x99";

// Marks a label that shows main-currency amounts ("#1.5M"): its "#" is drawn as the coin.
// The label's text keeps the "#", so scripts and tests compare the amount as formatted.
void MarkAmountLabel(TextLabel* label);

}  // namespace orvane
