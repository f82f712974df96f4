/*
 * Adds the coin substitution for "#" to a label at most once, so marking a label again changes
 * nothing.
 */
#include "game/kit/AmountLabel.h"

#include "engine/ui/TextLabel.h"

namespace orvane {

void MarkAmountLabel(TextLabel* label) {
    if (label == nullptr) {
        return;
    }
    for (const auto& substitution : label->glyphSubstitutions) {
        if (substitution.character == U'#') {
            return;
        }
    }
    label->glyphSubstitutions.push_back({U'#', kCoinGlyph});
}

}  // namespace orvane
