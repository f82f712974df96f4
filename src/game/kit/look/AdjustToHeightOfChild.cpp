/*
 * Copies the child's height into the rectangle cached at creation, and keeps the last size once
 * the child is gone.
 */
#include "game/kit/look/AdjustToHeightOfChild.h"

#include "engine/SceneObject.h"

namespace orvane {

void AdjustToHeightOfChild::OnCreate() {
    rt = &layout();
}

void AdjustToHeightOfChild::OnFrame() {
    const SceneObject* c = child.Get();
    if (c == nullptr || rt == nullptr) {
        return;
    }
    rt->SetSize({rt->size().x, c->layout().size().y});
}

}  // namespace orvane
