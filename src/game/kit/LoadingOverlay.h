#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// The full-screen wait overlay with its message. Its template covers the screen with a modal
// graphic, so nothing beneath takes input while it is shown.
class LoadingOverlay : public Component {
    ORVANE_COMPONENT(LoadingOverlay, Component)
public:
    Ref<TextLabel> text_Loading;

    // Shows the text, or "Loading..." when it is empty.
    void SetText(const std::string& text);
};

}  // namespace orvane
