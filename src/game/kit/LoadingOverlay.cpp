#include "game/kit/LoadingOverlay.h"

namespace orvane {

void LoadingOverlay::SetText(const std::string& text) {
    if (TextLabel* label = text_Loading.Get()) {
        label->SetText(text.empty() ? "Loading..." : text);
    }
}

}  // namespace orvane
