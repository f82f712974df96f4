#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace orvane {

// A 2D skeleton as loaded from its data file: bones, the slots that show pictures on them,
// skins and animations. Immutable once loaded and shared by every skeleton that plays it.
// Indices refer into the vectors; a parent always comes before its children.

// A bone's place relative to its parent bone: position, rotation (degrees, counter-clockwise)
// and scale.
struct BonePose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    friend bool operator==(const BonePose&, const BonePose&) = default;
};

struct BoneDefinition {
    std::string name;
    int parent = -1;
    BonePose setup;
};

// A sprite placed relative to a bone: centre offset, rotation and size in skeleton units.
// Without a sprite it is a shape in its own colour (art drawn from shapes needs no files); a
// sprite's colour tints it.
struct PictureDefinition {
    std::string name;
    std::string sprite;
    ShapeKind shape = ShapeKind::Rect;
    float cornerRadius = 0;
    Color color;
    Vector2 offset;
    float rotation = 0;
    Vector2 size{1, 1};
};

// A slot is a drawing place on a bone; slots draw in their order (the last on top).
struct SlotDefinition {
    std::string name;
    int bone = 0;
    int picture = -1;  // shown in the set-up pose; -1 shows nothing
    Color color;
};

// Which picture each listed slot shows under this skin; unlisted slots keep their own.
struct SkinDefinition {
    struct Entry {
        int slot;
        int picture;
    };
    std::string name;
    std::vector<Entry> pictures;
};

// Linear keys blend towards the next key; stepped keys hold until it.
enum class KeyCurve { Linear, Stepped };

struct VectorKey {
    float time = 0;
    Vector2 value;
    KeyCurve curve = KeyCurve::Linear;
};

// Bone channels key offsets from the set-up pose: translation is added, rotation is added
// (degrees), scale multiplies. One-number channels use value.x.
enum class BoneChannel { Translate, Rotate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneChannel channel = BoneChannel::Translate;
    std::vector<VectorKey> keys;
};

struct PictureKey {
    float time = 0;
    int picture = -1;  // -1 hides the slot
};

struct ColorKey {
    float time = 0;
    Color color;
    KeyCurve curve = KeyCurve::Linear;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<PictureKey> pictures;
    std::vector<ColorKey> colors;
};

struct EventKey {
    float time = 0;
    std::string name;
};

struct AnimationDefinition {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // in time order
};

struct SkeletonDefinition {
    std::string source;  // the file it came from, for messages
    std::vector<BoneDefinition> bones;
    std::vector<PictureDefinition> pictures;
    std::vector<SlotDefinition> slots;
    std::vector<SkinDefinition> skins;
    std::vector<AnimationDefinition> animations;

    // -1 when there is none of that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindPicture(std::string_view name) const;
    const SkinDefinition* FindSkin(std::string_view name) const;
    const AnimationDefinition* FindAnimation(std::string_view name) const;
};

}  // namespace orvane
