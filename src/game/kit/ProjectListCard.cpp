/*
 * Runs a card from locked to sold to gone. OnFrame polls BecameAvailable until the card opens, and
 * SetCompleted(true) starts a celebration that OnFrame advances. When it ends, the entry animation
 * slides the card out and the object is destroyed; without such an animation it is destroyed at
 * once.
 */
#include "game/kit/ProjectListCard.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/motion/Easing.h"
#include "engine/ui/Parts.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/kit/controls/ButtonWithCost.h"

namespace orvane {

void ProjectListCard::SetAvailable(bool value) {
    isAvailable = value;
    SetShown(preAvailable, !value);
    SetShown(available, value);
    if (value) {
        if (EntryAnimBase* anim = entryAnim.Get()) {
            anim->AnimateIn();
        }
    }
}

void ProjectListCard::SetCompleted(bool value) {
    SetShown(preCompleted, !value);
    SetShown(completed, value);
    if (value) {
        // Restarted from its beginning, however often the card is completed.
        celebrationTime_ = 0;
        if (SceneObject* part = celebration.Get()) {
            part->layout().scale = {0, 0};
        }
    }
}

// The purchase is listened to only while the card is shown; OnHide drops the connection.
void ProjectListCard::OnShow() {
    if (ButtonWithCost* button = button_Unlock.Get()) {
        purchased_ = button->OnPurchased.Connect([this] { OnPurchased(); });
    }
}

void ProjectListCard::OnHide() {
    purchased_.Reset();
}

void ProjectListCard::OnFrame() {
    if (!isAvailable && BecameAvailable()) {
        SetAvailable(true);
    }
    // A negative time means no celebration is running; SetCompleted sets it to 0 to start one.
    if (celebrationTime_ < 0) {
        return;
    }
    celebrationTime_ += world().time().deltaTime;
    // After 0.4 of the 1.6 seconds t is 0.25, and the bounce is half done at 0.5.
    const float t = std::min(1.0f, celebrationTime_ / kCelebrationSeconds);
    if (SceneObject* part = celebration.Get()) {
        // The bounce takes the first half; the rest holds the finished pose.
        const float s = world().display.reducedMotion.Value
                            ? 1.0f
                            : Evaluate(Ease::ElasticOut, std::min(1.0f, 2 * t));
        part->layout().scale = {s, s};
    }
    if (t >= 1) {
        // Cleared first, so the frames of the slide-out do not end the celebration again.
        celebrationTime_ = -1;
        OnAnimCompleted();
    }
}

void ProjectListCard::OnAnimCompleted() {
    EntryAnimBase* anim = entryAnim.Get();
    if (anim == nullptr) {
        OnAnimatedOut();
        return;
    }
    // The card may be gone before the slide ends, so the callback holds a Ref.
    anim->AnimateOut([ref = MakeRef(this)] {
        if (ProjectListCard* card = ref.Get()) {
            card->OnAnimatedOut();
        }
    });
}

void ProjectListCard::OnAnimatedOut() {
    DestroyCard();
}

void ProjectListCard::DestroyCard() {
    world().Destroy(&object());
}

}  // namespace orvane
