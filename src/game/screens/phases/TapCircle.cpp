/*
 * Turns the saved state of a phase's cycle into a filling circle, and a press into the start of a
 * cycle. A press writes to the phase's save data and plays a sound, while the countdown itself
 * happens elsewhere, so each frame just follows the fraction found there. The end of a cycle is
 * detected by comparing that fraction with the previous frame's.
 */
#include "game/screens/phases/TapCircle.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/screens/phases/Phase.h"

namespace orvane {

namespace {
// The burst animation of the skeleton.
constexpr const char* kBurstAnimation = "animation";
}  // namespace

void TapCircle::OnCreate() {
    if (SkeletonView* burst = skeletonGraphic.Get()) {
        burst->object().SetActive(false);
    }
}

void TapCircle::OnShow() {
    if (Button* pressable = object().GetComponent<Button>()) {
        pressConnection_ = pressable->onClick.Connect([this] { Pressed(); });
    }
}

void TapCircle::OnHide() {
    pressConnection_.Reset();
}

void TapCircle::Pressed() {
    Phase* card = phase.Get();
    if (card == nullptr) {
        return;
    }
    PhaseSaveData& saved = card->phaseSaveData();
    // A running cycle is never restarted; helper phases always run.
    if (saved.inProgress) {
        return;
    }
    saved.inProgress = true;
    saved.fractionOfCycleRemaining = 1;
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.tapCircle, 0.1f);
}

void TapCircle::OnFrame() {
    Phase* card = phase.Get();
    if (card == nullptr) {
        return;
    }
    const PhaseSaveData& saved = card->phaseSaveData();
    const float f = saved.fractionOfCycleRemaining;
    if (Image* fill = image.Get()) {
        fill->fillAmount = 1 - f;
    }
    // A manual cycle ends at 0; a helper phase wraps straight into its next cycle.
    const bool cycleEnded =
        (f <= 0 && prevFractionRemaining > 0) || (f > prevFractionRemaining && prevInProgress);
    if (cycleEnded) {
        PlayBurst();
    }
    // Stored after the check, which needs last frame's values. A press lifts the fraction from 0
    // to 1 while prevInProgress is still false, so a start is not taken for an end.
    prevFractionRemaining = f;
    prevInProgress = saved.inProgress;
}

void TapCircle::PlayBurst() {
    SkeletonView* burst = skeletonGraphic.Get();
    if (burst == nullptr) {
        return;
    }
    burst->object().SetActive(true);
    const Phase* card = phase.Get();
    // Until the card is initialised the skin is left alone, and the next burst tries again.
    if (!colourHasBeenSet && card != nullptr && card->initialised && !colours.empty()) {
        const auto count = static_cast<int32_t>(colours.size());
        // Phase numbers start at 1 and the colours repeat: of four, phase 3 gets index 2 and phase
        // 6 index 1. Adding count keeps the index from going negative for numbers below 1.
        const int32_t index = ((card->phaseNumber - 1) % count + count) % count;
        burst->player().SetSkin(colours[static_cast<size_t>(index)]);
        colourHasBeenSet = true;
    }
    burst->player().ResetToSetupPose();
    burst->player().Play(0, kBurstAnimation, false);
}

}  // namespace orvane
