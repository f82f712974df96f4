/*
 * Steps through a clip's pictures by elapsed time. SetState picks the clip and the pace, OnFrame
 * shows the current picture and then spends the frame's time on advancing, and the end of a clip
 * without Loop passes through GoToAndStop to OnAnimEnd. The position lives in the clip itself,
 * which the animator only points to, so a clip must outlive its playing.
 */
#include "game/kit/anim/MyAnimator.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Random.h"

namespace orvane {

Random& MyAnimator::random() const {
    return random_ != nullptr ? *random_ : Random::Shared();
}

void MyAnimator::OnCreate() {
    image = MakeRef(object().GetComponent<Image>() != nullptr
                        ? object().GetComponent<Image>()
                        : object().FindComponentBelow<Image>(true));
    if (defaultAnimation.FrameCount() > 0) {
        SetState(defaultAnimation, true, true, false);
    }
}

void MyAnimator::SetState(MyAnimationState& newState, bool playImmediately, bool resetState,
                          bool reverse) {
    // Taken before the early return, so calling again with the playing clip turns its direction
    // without restarting it.
    Reverse = reverse;
    if (currentAnim == &newState) {
        return;
    }
    const int count = newState.FrameCount();
    if (count == 0 || newState.FPS <= 0) {
        // Nothing to show, or a pace that never reaches the next frame.
        Log::Warning("MyAnimator " + object().name() + ": a clip of " + std::to_string(count) +
                     " frames at " + std::to_string(newState.FPS) + " frames per second");
        return;
    }
    if (resetState) {
        newState.currentFrame = reverse ? count : 1;
    }
    currentAnim = &newState;
    requiredFrameFraction = 1.0f / static_cast<float>(newState.FPS);
    if (playImmediately) {
        if (newState.RandomiseStart) {
            // The max keeps the range from being empty for a clip of one picture.
            GoToAndPlay(random().Range(1, std::max(2, count)));
        } else {
            frameFraction = 0;
            isPlaying = true;
        }
    }
}

void MyAnimator::OnFrame() {
    if (!isPlaying || currentAnim == nullptr) {
        return;
    }
    MyAnimationState& clip = *currentAnim;
    const int count = clip.FrameCount();
    Show(clip.currentFrame);
    frameFraction += world().time().deltaTime;
    // Spends all the time passed and keeps the rest: at 10 frames per second, 0.25 s advances two
    // pictures and leaves 0.05 s.
    while (frameFraction >= requiredFrameFraction) {
        clip.currentFrame += Reverse ? -1 : 1;
        frameFraction -= requiredFrameFraction;
        if (clip.currentFrame >= 1 && clip.currentFrame <= count) {
            continue;
        }
        if (clip.Loop) {
            clip.currentFrame = Reverse ? count : 1;
            continue;
        }
        // currentFrame is one step past the end here; this brings it back and shows the final
        // picture, which a long frame may have skipped.
        GoToAndStop(Reverse ? 1 : count);
        OnAnimEnd();
        return;
    }
}

void MyAnimator::GoToAndStop(int frame) {
    if (currentAnim == nullptr) {
        return;
    }
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
    currentAnim->currentFrame = std::clamp(frame, 1, std::max(1, currentAnim->FrameCount()));
    Show(currentAnim->currentFrame);
    isPlaying = false;
}

void MyAnimator::GoToAndPlay(int frame) {
    if (currentAnim == nullptr) {
        return;
    }
    currentAnim->currentFrame = std::clamp(frame, 1, std::max(1, currentAnim->FrameCount()));
    frameFraction = 0;
    isPlaying = true;
}

void MyAnimator::Play() {
    frameFraction = 0;
    isPlaying = currentAnim != nullptr;
}

void MyAnimator::Next() {
    if (currentAnim != nullptr) {
        // On the last picture the clamp in GoToAndStop makes this stay there.
        GoToAndStop(currentAnim->currentFrame + 1);
    }
}

std::string MyAnimator::GetCurrentSprite() const {
    const Image* shown = image.Get();
    return shown != nullptr ? shown->sprite : std::string();
}

void MyAnimator::Show(int frame) {
    Image* target = image.Get();
    if (target == nullptr || currentAnim == nullptr || frame < 1 ||
        frame > currentAnim->FrameCount()) {
        return;
    }
    const std::string& picture = currentAnim->AnimationFrames[static_cast<size_t>(frame - 1)];
    if (target->sprite != picture) {
        target->sprite = picture;
        target->SetNativeSize();
    }
}

void MyAnimator::OnAnimEnd() {
    MyAnimationState* ended = currentAnim;
    // Cleared first, so that onEnd may set the same clip again without SetState returning early;
    // ended is still read after the callback.
    currentAnim = nullptr;
    if (ended->onEnd) {
        ended->onEnd();
    }
    if (ended->DestroyOnEnd) {
        world().Destroy(&object());
    }
}

}  // namespace orvane
