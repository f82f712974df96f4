#pragma once

#include "engine/Math.h"

namespace orvane {

class SceneObject;

// The rectangle of a screen object inside its parent's rectangle. World space is the canvas
// in reference units (1080 x 1920, y up); a root object's parent rectangle is the whole
// canvas. Local space has its origin at the object's pivot.
class RectLayout {
public:
    explicit RectLayout(SceneObject& owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Pivot position relative to the anchor reference point.
    Vector2 anchoredPosition{};
    // Size minus the size the anchors span.
    Vector2 sizeOffset{100, 100};
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};

    // Anchors at the parent's corners with this much inset: a stretched child.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size, anchored at one point of the parent (anchor and pivot alike).
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // The rectangle in local space.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSize(Vector2 size);
    // Pivot position in the parent's local space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);

    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Vector2 ToWorld(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 ToLocal(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vector2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds() const;
    bool ContainsWorldPoint(Vector2 world) const { return rect().Contains(ToLocal(world)); }

private:
    Rect ParentRect() const;
    SceneObject& owner_;
};

}  // namespace orvane
