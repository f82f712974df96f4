/*
 * Turns the current time of every track into bone transforms, slot pictures and slot colours, and
 * reports the events passed on the way. An update first advances the tracks and queues notices,
 * then rebuilds the whole pose, and emits the notices last. Each pose starts again from the
 * definition's set-up values plus the skin, lays the tracks over them in index order and then
 * combines bones with their parents, so nothing builds up from one frame to the next. Tracks and
 * notices hold raw pointers into the definition, which the player keeps alive by sharing its
 * ownership.
 */
#include "engine/motion/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace orvane {

namespace {
// Index of the last key at or before t, or -1 before the first.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float t) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, t = 1 finds the key at 2 and gives index
    // 1, while t = 0.5 gives index 0.
    const auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const Key& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The fraction of the way from key i to key i + 1 at t, 0 for stepped keys and the last key.
template <class Key>
float Blend(const std::vector<Key>& keys, int i, float t) {
    const size_t at = static_cast<size_t>(i);
    // Callers read key i + 1 whenever the result is above 0, so the last key has to give 0 here.
    if (keys[at].curve == KeyCurve::Stepped || at + 1 >= keys.size()) {
        return 0;
    }
    const float span = keys[at + 1].time - keys[at].time;
    // For keys at 1 and 3, t = 1.5 gives 0.25. The lower clamp matters when Sample passes key 0
    // for a time before it: the negative fraction becomes 0.
    return span > 0 ? std::clamp((t - keys[at].time) / span, 0.0f, 1.0f) : 1.0f;
}

float Mix(float a, float b, float f) {
    return a + (b - a) * f;
}

Vector2 Sample(const std::vector<VectorKey>& keys, float t) {
    // The list must hold at least one key, since index 0 is read even when no key has been
    // reached.
    const int i = std::max(0, KeyAt(keys, t));  // before the first key: its value
    const float f = Blend(keys, i, t);
    const Vector2 a = keys[static_cast<size_t>(i)].value;
    if (f <= 0) {
        return a;
    }
    const Vector2 b = keys[static_cast<size_t>(i) + 1].value;
    return {Mix(a.x, b.x, f), Mix(a.y, b.y, f)};
}
}  // namespace

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonDefinition> definition)
    : definition_(std::move(definition)) {
    if (definition_ == nullptr) {
        // A skeleton that failed to load plays as an empty one rather than crashing.
        Log::Error("Skeleton player made without a skeleton");
        definition_ = std::make_shared<const SkeletonDefinition>();
    }
    // The set-up pose writes by index without resizing, so these arrays must match the definition
    // before the first reset.
    poses_.resize(definition_->bones.size());
    transforms_.resize(definition_->bones.size());
    slotPictures_.resize(definition_->slots.size());
    slotColors_.resize(definition_->slots.size());
    ResetToSetupPose();
}

bool SkeletonPlayer::SetSkin(std::string_view skin) {
    if (!skin.empty() && definition_->FindSkin(skin) == nullptr) {
        Log::Error(definition_->source + ": no skin named '" + std::string(skin) + "'");
        return false;
    }
    skin_ = std::string(skin);
    // Shows the new skin at once, at the tracks' present times; nothing advances and no events
    // fire.
    Pose();
    return true;
}

bool SkeletonPlayer::Play(size_t track, std::string_view animation, bool loop) {
    const AnimationDefinition* a = definition_->FindAnimation(animation);
    if (a == nullptr) {
        Log::Error(definition_->source + ": no animation named '" + std::string(animation) + "'");
        return false;
    }
    if (tracks_.size() <= track) {
        tracks_.resize(track + 1);
    }
    // Time, pass time and both flags start afresh, even if the same animation was already playing.
    // The pose does not change until the next update or other re-pose.
    tracks_[track] = Track{a, loop};
    return true;
}

void SkeletonPlayer::Clear(size_t track) {
    if (track < tracks_.size()) {
        // The entry is emptied rather than erased, so higher tracks keep their numbers.
        tracks_[track] = Track{};
    }
}

void SkeletonPlayer::ClearAll() {
    tracks_.clear();
}

const AnimationDefinition* SkeletonPlayer::animationOn(size_t track) const {
    return track < tracks_.size() ? tracks_[track].animation : nullptr;
}

float SkeletonPlayer::trackTime(size_t track) const {
    return track < tracks_.size() ? tracks_[track].time : 0;
}

bool SkeletonPlayer::trackFinished(size_t track) const {
    return track < tracks_.size() && tracks_[track].finished;
}

void SkeletonPlayer::SetTrackTime(size_t track, float seconds) {
    if (track >= tracks_.size() || tracks_[track].animation == nullptr) {
        return;
    }
    Track& t = tracks_[track];
    const float d = t.animation->duration;
    const float s = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    t.time = s;
    // With a duration of 2, seeking to 5 gives a pass time of 1 when looping and 2 when playing
    // once.
    t.passTime = t.loop && d > 0 ? std::fmod(s, d) : std::min(s, d);
    t.finished = false;  // a once-track set to its end completes on the next update
    // Makes the next update include its starting point, so events exactly at the new time are not
    // missed.
    t.entered = false;
    Pose();
}

void SkeletonPlayer::Update(float seconds) {
    const float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    notices_.clear();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].animation != nullptr) {
            AdvanceTrack(i, tracks_[i], dt);
        }
    }
    Pose();
    // Listeners may play or clear tracks; the notices refer into the shared definition,
    // which outlives any such change.
    const auto notices = std::move(notices_);
    // A moved-from vector has no guaranteed content. The local list also stays intact if a
    // listener calls Update, which refills the member.
    notices_.clear();
    for (const Notice& n : notices) {
        (n.complete ? completed : eventRaised).Emit(n.track, *n.name);
    }
}

void SkeletonPlayer::AdvanceTrack(size_t index, Track& track, float seconds) {
    if (track.finished) {
        return;
    }
    const float d = track.animation->duration;
    // Events at a pass's start fire on entering it; elsewhere an event fires when time
    // passes it or lands on it, so each fires exactly once per pass.
    bool inclusive = !track.entered;
    track.entered = true;
    track.time += seconds;
    float from = track.passTime;
    float remaining = seconds;
    // Keeps the pass time right while limiting the passes walked, and so the notices queued. With
    // d = 1, a pass time of 0.25 and a step of 10.5, remaining becomes 2.5: the end is crossed
    // twice instead of ten times, and the pass time is still 0.75.
    if (track.loop && d > 0 && remaining > 4 * d) {
        remaining = std::fmod(remaining, d) + 2 * d;  // a huge step: whole passes alike
    }
    // Each turn covers one pass or the rest of the step. With d = 2, from = 1.5 and a step of 1,
    // it checks events in 1.5 to 2, then in 0 to 0.5 with the start included. Landing exactly on
    // the end of a loop also enters the next pass, leaving the pass time at 0.
    while (true) {
        const float to = from + remaining;
        if (to < d) {
            EventsBetween(index, track, from, to, inclusive);
            track.passTime = to;
            return;
        }
        EventsBetween(index, track, from, d, inclusive);
        // A zero duration must stop here even when looping, because the step would never shrink.
        // Events up to the end are already queued, so they come before the completion notice.
        if (!track.loop || d <= 0) {
            track.passTime = d;
            track.finished = true;
            notices_.push_back({true, index, &track.animation->name});
            return;
        }
        remaining = to - d;
        from = 0;
        inclusive = true;
    }
}

void SkeletonPlayer::EventsBetween(size_t index, const Track& track, float from, float to,
                                   bool inclusive) {
    for (const EventKey& e : track.animation->events) {
        // The start is normally excluded because the previous step already covered it as its end.
        if ((e.time > from || (inclusive && e.time == from)) && e.time <= to) {
            notices_.push_back({false, index, &e.name});
        }
    }
}

void SkeletonPlayer::Pose() {
    SetupPose();
    for (const Track& t : tracks_) {
        if (t.animation != nullptr) {
            ApplyTrack(t);
        }
    }
    ComputeTransforms();
}

void SkeletonPlayer::ResetToSetupPose() {
    SetupPose();
    ComputeTransforms();
}

void SkeletonPlayer::SetupPose() {
    const SkeletonDefinition& d = *definition_;
    for (size_t i = 0; i < d.bones.size(); ++i) {
        poses_[i] = d.bones[i].setup;
    }
    for (size_t i = 0; i < d.slots.size(); ++i) {
        slotPictures_[i] = d.slots[i].picture;
        slotColors_[i] = d.slots[i].color;
    }
    // Skin pictures replace the slots' own before any track is applied, so a picture key still
    // overrides the skin.
    if (const SkinDefinition* skin = skin_.empty() ? nullptr : d.FindSkin(skin_)) {
        for (const auto& entry : skin->pictures) {
            slotPictures_[static_cast<size_t>(entry.slot)] = entry.picture;
        }
    }
}

void SkeletonPlayer::ApplyTrack(const Track& track) {
    const SkeletonDefinition& d = *definition_;
    const float t = track.passTime;
    for (const BoneTimeline& timeline : track.animation->bones) {
        const size_t bone = static_cast<size_t>(timeline.bone);
        const BonePose& setup = d.bones[bone].setup;
        const Vector2 v = Sample(timeline.keys, t);
        switch (timeline.channel) {
            case BoneChannel::Translate:
                // Offsets start from the set-up value, not from poses_, so a later track replaces
                // an earlier one on the same channel instead of adding to it. A set-up rotation of
                // 10 with a key of 20 gives 30 whatever lower tracks did. Channels without a
                // timeline keep what lies beneath.
                poses_[bone].position = setup.position + v;
                break;
            case BoneChannel::Rotate:
                poses_[bone].rotation = setup.rotation + v.x;
                break;
            case BoneChannel::Scale:
                poses_[bone].scale = setup.scale * v;
                break;
        }
    }
    for (const SlotTimeline& timeline : track.animation->slots) {
        const size_t slot = static_cast<size_t>(timeline.slot);
        // Before a timeline's first key the slot keeps what lies beneath.
        if (const int i = KeyAt(timeline.pictures, t); i >= 0) {
            slotPictures_[slot] = timeline.pictures[static_cast<size_t>(i)].picture;
        }
        if (const int i = KeyAt(timeline.colors, t); i >= 0) {
            const float f = Blend(timeline.colors, i, t);
            const Color a = timeline.colors[static_cast<size_t>(i)].color;
            if (f <= 0) {
                slotColors_[slot] = a;
            } else {
                // Safe to index because a fraction above 0 means that a next key exists.
                const Color b = timeline.colors[static_cast<size_t>(i) + 1].color;
                slotColors_[slot] = {Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f),
                                     Mix(a.a, b.a, f)};
            }
        }
    }
}

void SkeletonPlayer::ComputeTransforms() {
    const SkeletonDefinition& d = *definition_;
    for (size_t i = 0; i < d.bones.size(); ++i) {
        const BonePose& p = poses_[i];
        const Affine2 local = Affine2::Trs(p.position, p.rotation, p.scale);
        const int parent = d.bones[i].parent;
        // Parents come before their children in the list, so the parent's transform is already
        // this pose's. It multiplies from the left, taking the bone's local space through the
        // parent into skeleton space.
        transforms_[i] = parent < 0 ? local : transforms_[static_cast<size_t>(parent)] * local;
    }
}

}  // namespace orvane
