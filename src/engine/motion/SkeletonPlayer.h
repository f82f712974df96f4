#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "engine/Math.h"
#include "engine/motion/SkeletonDefinition.h"

namespace orvane {

// Plays animations on one skeleton: the pose of its bones and slots, on numbered tracks.
// Each track plays one animation, looping or once; tracks apply in number order over the
// set-up pose, so what a later track keys overrides an earlier one. A finished once-track
// holds its last pose until it is cleared. Notifications are made after the pose of the
// step is applied, in track order and time order, so a listener may start animations.
class SkeletonPlayer {
public:
    explicit SkeletonPlayer(std::shared_ptr<const SkeletonDefinition> definition);

    const SkeletonDefinition& definition() const { return *definition_; }

    // Skin: empty for none. An unknown name is logged and changes nothing.
    bool SetSkin(std::string_view skin);
    const std::string& skin() const { return skin_; }

    // Starts an animation on a track (0 and up), replacing what the track played. An unknown
    // name is logged and leaves the track as it was.
    bool Play(size_t track, std::string_view animation, bool loop);
    void Clear(size_t track);
    void ClearAll();
    // The track's animation, null when empty.
    const AnimationDefinition* animationOn(size_t track) const;
    // Seconds since the track's animation started (not wrapped by loops).
    float trackTime(size_t track) const;
    bool trackFinished(size_t track) const;

    // Jumps a track to a time (wrapped into a looping animation, clamped for a once one)
    // without firing the events skipped over; events at exactly that time fire next update.
    void SetTrackTime(size_t track, float seconds);

    // Raised with the track and the event's name, or the animation's when a once-animation
    // ends. Listeners hold the connection, so a listener that goes away is not called.
    Signal<size_t, const std::string&> eventRaised;
    Signal<size_t, const std::string&> completed;

    // Advances every track, applies the pose and then notifies.
    void Update(float seconds);
    // Bones and slots back to the set-up pose (the skin stays); tracks keep playing.
    void ResetToSetupPose();

    // The pose as last applied.
    const BonePose& bonePose(size_t bone) const { return poses_[bone]; }
    // Bone space to skeleton space.
    const Affine2& boneTransform(size_t bone) const { return transforms_[bone]; }
    Vector2 BonePosition(size_t bone) const { return transforms_[bone].Apply({0, 0}); }
    // -1 when the slot shows nothing.
    int slotPicture(size_t slot) const { return slotPictures_[slot]; }
    Color slotColor(size_t slot) const { return slotColors_[slot]; }

private:
    struct Track {
        const AnimationDefinition* animation = nullptr;
        bool loop = false;
        float time = 0;      // total
        float passTime = 0;  // within the current pass
        bool entered = false;
        bool finished = false;
    };
    struct Notice {
        bool complete;
        size_t track;
        const std::string* name;
    };

    void AdvanceTrack(size_t index, Track& track, float seconds);
    void EventsBetween(size_t index, const Track& track, float from, float to, bool inclusive);
    // Set-up pose, then every track over it.
    void Pose();
    void SetupPose();
    void ApplyTrack(const Track& track);
    void ComputeTransforms();

    std::shared_ptr<const SkeletonDefinition> definition_;
    std::string skin_;
    std::vector<Track> tracks_;
    std::vector<BonePose> poses_;
    std::vector<Affine2> transforms_;
    std::vector<int> slotPictures_;
    std::vector<Color> slotColors_;
    std::vector<Notice> notices_;
};

}  // namespace orvane
