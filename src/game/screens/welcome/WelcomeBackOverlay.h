#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
class BonusDisplayHandler;
class GameEvent;
class MyVideoPlayer;
class PlayerSaveData;

// The screen shown after an absence with what the current project earned meanwhile: Collect
// pays it, "Collect x2" pays twice the amount once a charity film has been watched to the end.
class WelcomeBackOverlay : public Component {
    ORVANE_COMPONENT(WelcomeBackOverlay, Component)
public:
    // The services come from the context (tests make their own).
    explicit WelcomeBackOverlay(const GameContext& context) : context_(context) {}

    Ref<TextLabel> text_TamselsEarned;
    Ref<Button> button_Collect;
    Ref<Button> button_CollectDouble;
    GameEvent* welcomeBackClosedEvent = nullptr;
    // Looked up in the scene on first use when unassigned.
    Ref<MyVideoPlayer> videoPlayer;
    // The floating amount; looked up in the scene when unassigned.
    Ref<BonusDisplayHandler> bonusDisplayHandler;

    void OnClickCollect();
    void OnClickCollectDouble();
    void CollectAndClose(bool isDouble);
    void OnRewardAdCompleted();
    void OnRewardAdFailed();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    PlayerSaveData& Save() const;
    void UnsubscribeFromVideo();

    const GameContext& context_;
    ScopedConnection collectClicked_;
    ScopedConnection collectDoubleClicked_;
    ScopedConnection videoCompleted_;
    ScopedConnection videoFailed_;
    // Set once an amount has been paid, so a second tap in the same frame pays nothing.
    bool collected_ = false;
};

}  // namespace orvane
