#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// Shows the backend player id, as known when the label first appears (not refreshed later).
class PlayfabIDDisplay : public Component {
    ORVANE_COMPONENT(PlayfabIDDisplay, Component)
public:
    Ref<TextLabel> text_ID;

protected:
    void OnStart() override;
};

}  // namespace orvane
