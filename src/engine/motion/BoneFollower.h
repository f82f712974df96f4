#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

class SkeletonView;

// Keeps its object on a bone of a playing skeleton (a crate on the truck's load bed, an
// amount above a heart). It moves the object's pivot to the bone each frame; place it on an
// object that comes after the skeleton's in the tree (a child of it, say) so it follows the
// pose of the same frame. Without its skeleton or bone it stays where it is.
class BoneFollower : public Component {
    ORVANE_COMPONENT(BoneFollower, Component)
public:
    BoneFollower(SkeletonView& skeleton, std::string bone);

    const std::string& bone() const { return bone_; }
    // Moves the object onto the bone now; returns false when the bone cannot be found.
    bool Follow();

protected:
    void OnFrame() override { Follow(); }

private:
    Ref<SkeletonView> skeleton_;
    std::string bone_;
};

}  // namespace orvane
