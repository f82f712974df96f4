#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

// One frame-by-frame clip: its pictures in order and how it plays. A MyAnimator keeps its
// place in currentFrame, so the same clip resumes where it was left.
struct MyAnimationState {
    // Picture names as an Image takes them (file, "emoji:...", "grey:...").
    std::vector<std::string> AnimationFrames;
    bool Loop = true;
    bool RandomiseStart = false;
    int32_t FPS = 30;
    bool DestroyOnEnd = false;
    int32_t currentFrame = 1;  // 1-based
    std::function<void()> onEnd;

    void SetOnAnimEnd(std::function<void()> callback) { onEnd = std::move(callback); }
    int32_t FrameCount() const { return static_cast<int32_t>(AnimationFrames.size()); }
};

}  // namespace orvane
