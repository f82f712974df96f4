/*
 * Stacks a list's active children downwards from its top edge, and pins a rectangle to the safe
 * area of the canvas. Both write anchors, offsets and positions straight into the layouts,
 * replacing what was there. The list reads its children's heights, so lists nested in it must be
 * rebuilt first.
 */
#include "engine/ui/Layout.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void VerticalList::Rebuild() {
    SceneObject& self = object();
    float y = paddingTop;
    size_t placed = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        SceneObject* child = self.GetChild(i);
        if (!child->active() || child->destroyQueued()) {
            continue;
        }
        if (placed++ > 0) {
            y += spacing;
        }
        RectLayout& t = child->layout();
        // Read before the anchors change, because they affect the rectangle; it is written back
        // below as a plain size.
        const float height = t.rect().height;
        t.pivot.y = 1;
        t.anchorMin.y = t.anchorMax.y = 1;
        if (stretchChildren) {
            t.anchorMin.x = 0;
            t.anchorMax.x = 1;
            t.sizeOffset.x = -(paddingLeft + paddingRight);
            // With paddings 10 and 30 and a centred pivot, the width shrinks by 40 and the
            // position is 5 - 15 = -10.
            t.anchoredPosition.x = paddingLeft * (1 - t.pivot.x) - paddingRight * t.pivot.x;
        }
        t.sizeOffset.y = height;
        t.anchoredPosition.y = -y;
        y += height;
    }
    if (fitHeight) {
        RectLayout& t = self.layout();
        const Vector2 size = t.rect().size();
        t.SetSize({size.x, y + paddingBottom});
    }
}

void SafeArea::Apply() {
    RectLayout& t = layout();
    const Rect safe = world().SafeAreaInCanvas();
    const Vector2 canvas = world().referenceResolution;
    // Anchors in the canvas: valid for an object directly under a full-screen root.
    t.anchorMin = {safe.x / canvas.x, safe.y / canvas.y};
    t.anchorMax = {(safe.x + safe.width) / canvas.x, (safe.y + safe.height) / canvas.y};
    t.sizeOffset = {0, 0};
    t.anchoredPosition = {0, 0};
}

}  // namespace orvane
