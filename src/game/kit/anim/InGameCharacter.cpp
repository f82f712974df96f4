/*
 * Keeps a character's place and animations in step with the saved project. OnStart either begins
 * the working tracks or, for a completed project, goes straight to the completion step; OnFrame
 * then polls the save data and reacts when the phase rises or completion appears. knownPhase and
 * knownCompleted remember what has been handled, and a character without a skeleton is still moved
 * by the rules.
 */
#include "game/kit/anim/InGameCharacter.h"

#include "engine/motion/BoneFollower.h"
#include "engine/motion/SkeletonView.h"
#include "engine/platform/Random.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr float kLatestStart = 2;             // seconds into the working animations
constexpr float kLatestCelebrationStart = 1;  // seconds into "action_celebrate"

}  // namespace

Random& InGameCharacter::random() const {
    return random_ != nullptr ? *random_ : Random::Shared();
}

void InGameCharacter::OnStart() {
    if (Completed()) {
        CompletionStep();
        return;
    }
    ApplyReparenting();
    SkeletonView* skeleton = skeletonGraphic.Get();
    if (skeleton == nullptr) {
        return;
    }
    // One start for every track, so the tracks of one character stay together.
    const float start = random().Range(0.0f, kLatestStart);
    SkeletonPlayer& player = skeleton->player();
    for (size_t track = 0; track < animations.size(); ++track) {
        if (player.Play(track, animations[track], true)) {
            player.SetTrackTime(track, start);
        }
    }
}

void InGameCharacter::OnFrame() {
    const int32_t phase = CurrentPhase();
    // knownPhase starts at 0 and CurrentPhase is at least 1, so the first frame applies the rules
    // too; a falling phase is ignored.
    if (knownPhase < phase) {
        ApplyReparenting();
        knownPhase = phase;
    }
    if (!knownCompleted && Completed()) {
        CompletionStep();
    }
}

int32_t InGameCharacter::CurrentPhase() const {
    const ProjectSaveData& project = context_.saveData.GetCurrentProject();
    // Searched from the end, so levels of 2, 1, 0 give phase 2, counted from 1.
    for (size_t i = project.phases.size(); i > 0; --i) {
        if (project.phases[i - 1].level > 0) {
            return static_cast<int32_t>(i);
        }
    }
    return 1;
}

bool InGameCharacter::Completed() const {
    return context_.saveData.GetCurrentProject().isCompleted;
}

void InGameCharacter::ApplyReparenting() {
    const bool completed = Completed();
    const int32_t phase = CurrentPhase();
    // Rules run in list order, so where several match, the last one with a parent decides the
    // place.
    for (const CharacterReparent& rule : reparenting) {
        if (completed && rule.reparentOnCompleted) {
            Reparent(rule);
        }
        if (rule.reparentOnPhase > 0 && phase >= rule.reparentOnPhase) {
            Reparent(rule);
        }
    }
}

void InGameCharacter::Reparent(const CharacterReparent& rule) {
    SceneObject* parent = rule.newParent.Get();
    if (parent == nullptr) {
        return;
    }
    object().SetParent(parent);
    object().layout().anchoredPosition = {0, 0};
    // A scale of 0 on both axes means that the present one is kept.
    if (rule.newScaleOnReparent.x != 0 || rule.newScaleOnReparent.y != 0) {
        object().layout().scale = rule.newScaleOnReparent;
    }
    // Its new place is its own; a bone would pull it back.
    if (auto* follower = object().GetComponent<BoneFollower>()) {
        follower->SetEnabled(false);
    }
}

void InGameCharacter::CompletionStep() {
    ApplyReparenting();
    // Set before the skeleton check, so OnFrame does not repeat the step for a character without
    // one.
    knownCompleted = true;
    SkeletonView* skeleton = skeletonGraphic.Get();
    if (skeleton == nullptr) {
        return;
    }
    SkeletonPlayer& player = skeleton->player();
    // Without clearing, working tracks beyond the new list would play on; the reset drops the pose
    // they left behind.
    player.ClearAll();
    player.ResetToSetupPose();
    for (size_t track = 0; track < animationsAfterCompletion.size(); ++track) {
        const std::string& name = animationsAfterCompletion[track];
        if (!player.Play(track, name, true)) {
            continue;
        }
        if (name == "anim_idle") {
            // Play succeeded above, so the track has an animation whose duration can be read.
            player.SetTrackTime(track, random().Range(0.0f, player.animationOn(track)->duration));
        } else if (name == "action_celebrate") {
            player.SetTrackTime(track, random().Range(0.0f, kLatestCelebrationStart));
        }
    }
}

}  // namespace orvane
