/*
 * Works out an object's rectangle, place and transform from its anchors, pivot and offsets,
 * measured against the parent's rectangle. Nothing is cached: each query climbs to the root, whose
 * parent rectangle is the canvas, so a change to a parent shows in the next query on its children.
 * SetSize and SetLocalPosition solve the same equations backwards and store only offsets.
 */
#include "engine/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void RectLayout::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors the rect spans the parent minus the insets; place the pivot so
    // that both edges land where asked whatever the pivot is.
    sizeOffset = {-(left + right), -(bottom + top)};
    // With pivot.x 0.5 and insets of 40 left and 60 right, x is 20 - 30 = -10: the pivot sits 10
    // left of the parent's centre.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x,
                        bottom * (1 - pivot.y) - top * pivot.y};
}

void RectLayout::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeOffset = size;
}

Rect RectLayout::ParentRect() const {
    if (SceneObject* p = owner_.parent()) {
        return p->layout().rect();
    }
    const Vector2 canvas = owner_.world().referenceResolution;
    return {0, 0, canvas.x, canvas.y};
}

Rect RectLayout::rect() const {
    const Rect parent = ParentRect();
    const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeOffset.x;
    const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeOffset.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectLayout::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    // The inverse of rect() with the anchors left alone: 900 wide in a parent of 1000 with anchors
    // from 0 to 1 stores -100.
    sizeOffset = {size.x - parent.width * (anchorMax.x - anchorMin.x),
                  size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

Vector2 RectLayout::LocalPosition() const {
    const Rect parent = ParentRect();
    const Vector2 amin = parent.min() + parent.size() * anchorMin;
    const Vector2 amax = parent.min() + parent.size() * anchorMax;
    const Vector2 reference{amin.x + (amax.x - amin.x) * pivot.x,
                            amin.y + (amax.y - amin.y) * pivot.y};
    return reference + anchoredPosition;
}

void RectLayout::SetLocalPosition(Vector2 position) {
    // Shifts by the difference, so anchors and pivot stay as they are.
    anchoredPosition = anchoredPosition + (position - LocalPosition());
}

Affine2 RectLayout::LocalToParent() const {
    return Affine2::Trs(LocalPosition(), rotation, scale);
}

Affine2 RectLayout::LocalToWorld() const {
    Affine2 m = LocalToParent();
    for (SceneObject* p = owner_.parent(); p != nullptr; p = p->parent()) {
        // The parent goes on the left, so a point passes through the child's transform first.
        m = p->layout().LocalToParent() * m;
    }
    return m;
}

void RectLayout::WorldCorners(Vector2 out[4]) const {
    const Rect r = rect();
    const Affine2 m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

Rect RectLayout::WorldBounds() const {
    Vector2 c[4];
    WorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace orvane
