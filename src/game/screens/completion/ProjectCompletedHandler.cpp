/*
 * Answers a project's completion with a gem request, the snapshot overlay and then the
 * congratulation popup. OnCompleted sends the request and queues a timed step; OnFrame counts the
 * steps down, and an overlay step that runs out queues the popup step. Each completion has its own
 * step, so several can be under way together.
 */
#include "game/screens/completion/ProjectCompletedHandler.h"

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/PopupContainer.h"
#include "game/screens/completion/CompletedPopup.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void ProjectCompletedHandler::OnShow() {
    if (onCompletedEvent != nullptr) {
        onCompletedEvent->RegisterListener(this);
    }
}

void ProjectCompletedHandler::OnHide() {
    if (onCompletedEvent != nullptr) {
        onCompletedEvent->UnregisterListener(this);
    }
}

void ProjectCompletedHandler::OnCompleted() {
    PlayerSaveData& save = context_.saveData;
    // The callback holds the save and not this handler, so the save has to outlive the request.
    PlayfabUtils::StartCloudEarnReward(kCompletionGems, {}, [&save] { OnFailedToAwardGems(save); },
                                       {});
    // The popup's wait starts when the overlay is shown.
    steps_.push_back({kOverlayDelay, true});
}

void ProjectCompletedHandler::OnFailedToAwardGems(PlayerSaveData& save) {
    save.data.unclaimedGems += kCompletionGems;
    Log::Info("Completion gems owed: " + std::to_string(save.data.unclaimedGems));
    save.SaveUserData();
}

void ProjectCompletedHandler::OnFrame() {
    const float dt = world().time().deltaTime;
    // The index moves on only past a step that is still waiting, because erasing shifts the next
    // one into its place.
    for (size_t i = 0; i < steps_.size();) {
        steps_[i].wait -= dt;
        if (steps_[i].wait > 0) {
            ++i;
            continue;
        }
        // Copied first, since the erase invalidates the step.
        const bool overlay = steps_[i].overlay;
        steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(i));
        if (overlay) {
            ShowOverlay();
            // The new step is reached later in this same pass, so it loses this frame's time too:
            // at 0.1 s a frame it stands at 9.9 s afterwards. It is queued even if the overlay
            // could not be built.
            steps_.push_back({kPopupDelay, false});
        } else {
            ShowPopup();
        }
    }
}

void ProjectCompletedHandler::ShowOverlay() {
    SceneObject* parent = overlayContainer.Get();
    if (parent == nullptr || !completedOverlayPrefab.valid()) {
        Log::Error("Project completed: no overlay template or place for it");
        return;
    }
    world().CreateFromTemplate(completedOverlayPrefab, parent);
}

void ProjectCompletedHandler::ShowPopup() {
    PlayerSaveData& save = context_.saveData;
    // Read when the wait ends, not when the project was completed.
    if (save.GetCurrentProject().timesReset != 0) {
        return;
    }
    PopupContainer* container = popupContainer.Get();
    if (container == nullptr || !completedPrefab.valid()) {
        Log::Error("Project completed: no popup template or popup stack");
        return;
    }
    SceneObject* card = world().CreateFromTemplate(completedPrefab, &container->object());
    auto* popup = card->GetComponent<CompletedPopup>();
    // Destroyed again so that no half-working card stays in the stack's object.
    if (popup == nullptr) {
        Log::Error("Popup template " + completedPrefab.name() + " builds no completed popup");
        world().Destroy(card);
        return;
    }
    completedPopup = MakeRef(card);
    container->OnPopupAdded(popup);
    popup->Init(save.data.currentProject);
}

}  // namespace orvane
