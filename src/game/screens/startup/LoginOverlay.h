#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/screens/startup/PlayFabLogin.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The login prompt: try again, or play without the backend. Created from a template wherever
// an action needs the backend; it finds the screen's login itself when none is set.
class LoginOverlay : public Component {
    ORVANE_COMPONENT(LoginOverlay, Component)
public:
    static constexpr const char* kLoginFailedMessage =
        "Login failed, check your internet connection before trying again.";

    // The player state comes from the context.
    explicit LoginOverlay(const GameContext& context) : context_(context) {}

    Ref<Button> button_Connect;
    Ref<Button> button_PlayLocally;
    ObjectTemplate errorMessagePrefab;
    Ref<PlayFabLogin> playfabLogin;

    // Saves first, so nothing played offline is lost, then logs in.
    void OnClickConnect();
    void OnClickPlayLocally();
    void OnLoginFail();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    PlayFabLogin* Login();
    PlayerSaveData& save() const;

    const GameContext& context_;
    ScopedConnection connectClicked_;
    ScopedConnection playLocallyClicked_;
    ScopedConnection loginFailed_;
};

}  // namespace orvane
