/*
 * Advances a skeleton player by frame time and copies the resulting pose onto one child object per
 * slot. OnCreate builds the children in slot order, so index i in slotObjects_ is slot i of the
 * definition, a pairing that Refresh and slotObject rely on. OnFrame gathers time until a pose is
 * due, then updates the player and calls Refresh, which writes each visible child's layout and
 * image. The children are held as Refs, and Refresh skips one that has gone.
 */
#include "engine/motion/SkeletonView.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Graphic.h"

namespace orvane {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;
}  // namespace

SkeletonView::SkeletonView(std::shared_ptr<const SkeletonDefinition> definition)
    : player_(std::move(definition)) {}

void SkeletonView::OnCreate() {
    for (const SlotDefinition& slot : player_.definition().slots) {
        SceneObject* child = world().CreateObject(slot.name, &object());
        Image* image = child->AddComponent<Image>();
        image->hitTarget = false;
        slotObjects_.push_back(MakeRef(child));
    }
    Refresh();
}

void SkeletonView::OnFrame() {
    // Lower quality levels pose less often: the time waits and is played in one step.
    unposed_ += world().time().deltaTime;
    const float rate = QualitySettings::CurrentLevel().animationRate;
    // At a rate of 30 a pose is due once 1/30 s has gathered; the 1e-4 slack lets two 1/60 s
    // frames count even if their sum falls just short. A rate of 0 or less poses on every frame.
    if (rate > 0 && unposed_ < 1 / rate - 1e-4f) {
        return;
    }
    player_.Update(unposed_);
    unposed_ = 0;
    Refresh();
}

void SkeletonView::OnDestroyed() {
    for (const auto& child : slotObjects_) {
        world().Destroy(child.Get());
    }
    slotObjects_.clear();
}

SceneObject* SkeletonView::slotObject(size_t slot) const {
    return slot < slotObjects_.size() ? slotObjects_[slot].Get() : nullptr;
}

std::optional<Vector2> SkeletonView::BoneWorldPosition(std::string_view bone) const {
    const int index = player_.definition().FindBone(bone);
    if (index < 0) {
        return std::nullopt;
    }
    return object().layout().ToWorld(player_.BonePosition(static_cast<size_t>(index)));
}

void SkeletonView::Refresh() {
    const SkeletonDefinition& d = player_.definition();
    for (size_t i = 0; i < slotObjects_.size() && i < d.slots.size(); ++i) {
        SceneObject* child = slotObjects_[i].Get();
        if (child == nullptr) {
            continue;
        }
        const int picture = player_.slotPicture(i);
        const Color color = player_.slotColor(i) * tint;
        const bool visible = picture >= 0 && color.a > 0;
        if (child->active() != visible) {
            child->SetActive(visible);
        }
        // A hidden slot keeps its old layout and picture; they are rewritten in the same Refresh
        // that shows it again.
        if (!visible) {
            continue;
        }
        const PictureDefinition& p = d.pictures[static_cast<size_t>(picture)];
        const Affine2 m = player_.boneTransform(static_cast<size_t>(d.slots[i].bone)) *
                          Affine2::Trs(p.offset, p.rotation, {1, 1});
        // Decomposed into what a layout holds: position, rotation, scale (a mirrored
        // transform keeps its mirror in the y scale).
        const float sx = std::sqrt(m.a * m.a + m.b * m.b);
        // The determinant is sx times the y scale, sign included: a = 2, d = -3, b = c = 0 gives
        // sx 2, det -6 and a y scale of -3. With sx at 0 the y scale becomes 0 instead of a
        // division by zero.
        const float det = m.a * m.d - m.b * m.c;
        RectLayout& layout = child->layout();
        layout.anchorMin = layout.anchorMax = {0.5f, 0.5f};
        layout.pivot = {0.5f, 0.5f};
        layout.sizeOffset = p.size;
        layout.rotation = std::atan2(m.b, m.a) * kDegrees;
        layout.scale = {sx, sx > 0 ? det / sx : 0};
        layout.SetLocalPosition({m.tx, m.ty});
        if (auto* image = child->GetComponent<Image>()) {
            image->sprite = p.sprite;
            image->shape = p.shape;
            image->cornerRadius = p.cornerRadius;
            image->color = color * p.color;
        }
    }
}

}  // namespace orvane
