#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/kit/anim/MyAnimationState.h"

namespace orvane {

class Random;

// Plays frame-by-frame clips on the first image among its object and children: a flipbook
// for effects the skeletons do not cover.
class MyAnimator : public Component {
    ORVANE_COMPONENT(MyAnimator, Component)
public:
    bool Reverse = false;
    bool isPlaying = false;
    // The clip playing; owned by whoever set it (defaultAnimation is the animator's own).
    MyAnimationState* currentAnim = nullptr;
    // The first image among its object and children, taken when created.
    Ref<Image> image;
    float frameFraction = 0;
    float requiredFrameFraction = 1.0f / 30;
    // Played from creation when it has frames.
    MyAnimationState defaultAnimation;

    void SetState(MyAnimationState& newState, bool playImmediately = true, bool resetState = true,
                  bool reverse = false);
    void GoToAndStop(int frame);
    void GoToAndPlay(int frame);
    void Play();
    void Stop() { isPlaying = false; }
    void Next();
    // The picture shown now; empty when nothing is.
    std::string GetCurrentSprite() const;

    // Seam: the platform's shared random source when not set.
    void SetRandom(Random* random) { random_ = random; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Show(int frame);
    void OnAnimEnd();
    Random& random() const;

    Random* random_ = nullptr;
};

}  // namespace orvane
