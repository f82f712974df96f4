/*
 * Adds up time toward a randomly drawn gap while the current project's unlocking phase has a
 * level. Nothing here compares the elapsed time with the gap; both are public for the caller to
 * read, and OnCompleted starts the next round.
 */
#include "game/screens/project/DelayedReward.h"

#include "engine/platform/Random.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

DelayedReward::DelayedReward(int32_t gapMinValue, int32_t gapMaxValue, int32_t unlockedAtPhaseValue)
    : gapMin(gapMinValue), gapMax(gapMaxValue), unlockedAtPhase(unlockedAtPhaseValue) {}

void DelayedReward::ResetGap() {
    timeSinceLast = 0;
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    gap = static_cast<float>(random.Range(gapMin, gapMax));
}

void DelayedReward::OnCompleted() {
    waitingToRemove = false;
    ResetGap();
}

bool DelayedReward::IsUnlocked() const {
    if (saveData_ == nullptr) {
        return false;
    }
    ProjectSaveData& project = saveData_->GetCurrentProject();
    // A phase number outside the project can never be reached.
    if (unlockedAtPhase < 1 || static_cast<size_t>(unlockedAtPhase) > project.phases.size()) {
        // Leaving here keeps an out-of-range number from reaching GetPhaseSaveData, which takes
        // phase numbers counted from 1.
        return false;
    }
    return project.GetPhaseSaveData(unlockedAtPhase).level > 0;
}

void DelayedReward::Increment(float timeDelta) {
    // Time that passes while locked is dropped, so the count starts from the unlock.
    if (IsUnlocked()) {
        timeSinceLast += timeDelta;
    }
}

}  // namespace orvane
