/*
 * Follow looks the bone up on each call and turns its world position into the object's local one,
 * going through the parent when there is one.
 */
#include "engine/motion/BoneFollower.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/motion/SkeletonView.h"

namespace orvane {

BoneFollower::BoneFollower(SkeletonView& skeleton, std::string bone)
    : skeleton_(MakeRef(&skeleton)), bone_(std::move(bone)) {
    const SkeletonDefinition& d = skeleton.player().definition();
    // A missing bone is only logged; the component stays, and Follow returns false without moving
    // anything.
    if (d.FindBone(bone_) < 0) {
        Log::Error(d.source + ": no bone named '" + bone_ + "' to follow");
    }
}

bool BoneFollower::Follow() {
    SkeletonView* skeleton = skeleton_.Get();
    if (skeleton == nullptr) {
        return false;
    }
    const auto world = skeleton->BoneWorldPosition(bone_);
    if (!world) {
        return false;
    }
    SceneObject* parent = object().parent();
    layout().SetLocalPosition(parent != nullptr ? parent->layout().ToLocal(*world) : *world);
    return true;
}

}  // namespace orvane
