/*
 * Looks up parts of a skeleton by name, giving an index or a pointer. Each search is linear,
 * compares the exact name and returns the first match.
 */
#include "engine/motion/SkeletonDefinition.h"

namespace orvane {

namespace {
// Works for any element type with a name member; -1 means no match, which also covers an empty
// list.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
}  // namespace

int SkeletonDefinition::FindBone(std::string_view name) const {
    return IndexOf(bones, name);
}
int SkeletonDefinition::FindSlot(std::string_view name) const {
    return IndexOf(slots, name);
}
int SkeletonDefinition::FindPicture(std::string_view name) const {
    return IndexOf(pictures, name);
}

const SkinDefinition* SkeletonDefinition::FindSkin(std::string_view name) const {
    const int i = IndexOf(skins, name);
    // Points into the vector, so it holds only while the definition lives and its list is
    // unchanged.
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const AnimationDefinition* SkeletonDefinition::FindAnimation(std::string_view name) const {
    const int i = IndexOf(animations, name);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace orvane
