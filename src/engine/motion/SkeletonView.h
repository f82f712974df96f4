#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/motion/SkeletonPlayer.h"

namespace orvane {

// Plays a skeleton on a screen object and draws it through the ordinary UI path: one child
// object with an Image per slot, in slot order, whose transform and picture follow the pose
// each frame. Skeleton units are canvas units in the object's local space, with the
// skeleton's origin at the object's pivot. Bone transforms with shear (non-uniform scale
// under rotation) are drawn without the shear, which the layout cannot express. Below full
// quality the pose is updated at the level's animation rate rather than every frame
// (QualitySettings), its events and completions with it.
class SkeletonView : public Component {
    ORVANE_COMPONENT(SkeletonView, Component)
public:
    explicit SkeletonView(std::shared_ptr<const SkeletonDefinition> definition);

    // Multiplied into every slot's colour (fading a whole character, say).
    Color tint;

    SkeletonPlayer& player() { return player_; }
    const SkeletonPlayer& player() const { return player_; }

    // Where a bone is on the canvas (world space), to attach things to it.
    std::optional<Vector2> BoneWorldPosition(std::string_view bone) const;
    // The child object drawing a slot (null before OnCreate or once gone).
    SceneObject* slotObject(size_t slot) const;
    // Copies the current pose onto the slot objects; frames do this after advancing.
    void Refresh();

protected:
    void OnCreate() override;
    void OnFrame() override;
    // The slot objects go with the view, also when only the view is removed.
    void OnDestroyed() override;

private:
    SkeletonPlayer player_;
    std::vector<Ref<SceneObject>> slotObjects_;
    float unposed_ = 0;  // seconds not yet played
};

}  // namespace orvane
