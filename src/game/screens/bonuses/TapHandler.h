#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

// Answers every touch on the screen with a small tap animation where it began. It reads the
// frame's input itself, so it sees touches that buttons and lists take as well.
class TapHandler : public Component {
    ORVANE_COMPONENT(TapHandler, Component)
public:
    // Made under the handler's object per touch; the animation removes itself.
    ObjectTemplate tapAnimPrefab;

protected:
    void OnFrame() override;
};

}  // namespace orvane
