#pragma once

#include <vector>

#include "core/GameEvent.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;
class PopupContainer;
class SceneObject;

// The project screen's response to a completion: asks the backend for the 10 completion gems
// (owing them when the grant fails), shows the snapshot overlay 4 seconds later and, for a
// project never reset, the congratulation popup 10 seconds after that. Listens while shown.
class ProjectCompletedHandler : public Component, public GameEventReceiver {
    ORVANE_COMPONENT(ProjectCompletedHandler, Component)
public:
    static constexpr int kCompletionGems = 10;
    static constexpr float kOverlayDelay = 4;
    static constexpr float kPopupDelay = 10;

    explicit ProjectCompletedHandler(const GameContext& context) : context_(context) {}

    GameEvent* onCompletedEvent = nullptr;
    Ref<PopupContainer> popupContainer;
    ObjectTemplate completedPrefab;
    ObjectTemplate completedOverlayPrefab;
    // Where the overlay goes: over the whole screen.
    Ref<SceneObject> overlayContainer;
    Ref<SceneObject> completedPopup;

    void OnEventRaised() override { OnCompleted(); }
    void OnCompleted();
    // Records the owed gems and saves at once, so a kill cannot lose them. Static: the answer
    // may arrive after this screen has gone.
    static void OnFailedToAwardGems(PlayerSaveData& save);

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    // One step of the ShowCompletionOverlay routine, by the seconds still to wait.
    struct Step {
        float wait = 0;
        bool overlay = true;
    };
    void ShowOverlay();
    void ShowPopup();

    const GameContext& context_;
    std::vector<Step> steps_;
};

}  // namespace orvane
