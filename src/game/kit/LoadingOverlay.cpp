/*
 * Writes the wait message to the label, with a default for empty text.
 */
#include "game/kit/LoadingOverlay.h"

#include "engine/ui/Parts.h"

namespace orvane {

void LoadingOverlay::SetText(const std::string& text) {
    SetLabel(text_Loading, text.empty() ? "Loading..." : text);
}

}  // namespace orvane
