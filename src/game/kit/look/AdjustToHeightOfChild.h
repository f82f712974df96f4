#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

class RectLayout;
class SceneObject;

// A container that follows the height of one child (a card around a text or a list that
// grows): every frame its own size becomes its own width and the child's height.
class AdjustToHeightOfChild : public Component {
    ORVANE_COMPONENT(AdjustToHeightOfChild, Component)
public:
    Ref<SceneObject> child;
    // Its own rectangle, taken when created.
    RectLayout* rt = nullptr;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace orvane
