#pragma once

#include <cstddef>
#include <deque>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

class SceneObject;

// Answers every touch on the screen with a small tap animation where it began. It reads the
// frame's input itself, so it sees touches that buttons and lists take as well.
class TapHandler : public Component {
    ORVANE_COMPONENT(TapHandler, Component)
public:
    // Rapid taps would otherwise pile their translucent discs into one opaque white blot: a
    // new ripple takes the place of any still playing within this distance of it, and past
    // kMaxRipples of the oldest.
    static constexpr size_t kMaxRipples = 3;
    static constexpr float kReplaceDistance = 160;

    // Made under the handler's object per touch; the animation removes itself.
    ObjectTemplate tapAnimPrefab;

    // The ripples still playing, oldest first.
    size_t ripplesAlive();

protected:
    void OnFrame() override;

private:
    void DropFinished();

    std::deque<Ref<SceneObject>> ripples_;
};

}  // namespace orvane
