/*
 * Ties a prompt's two buttons to the login and the local save while it is shown. Connecting goes
 * through the save to the login; a failure comes back through the login's OnLoginFail and puts up
 * an error box, even for an attempt the prompt did not start. Playing locally ends by removing the
 * prompt.
 */
#include "game/screens/startup/LoginOverlay.h"

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/Loading.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PlayerSaveData& LoginOverlay::save() const {
    return context_.saveData;
}

PlayFabLogin* LoginOverlay::Login() {
    // A reference set beforehand wins; the world is searched only while it is empty.
    if (!playfabLogin) {
        playfabLogin = MakeRef(world().FindComponent<PlayFabLogin>());
    }
    return playfabLogin.Get();
}

void LoginOverlay::OnShow() {
    if (Button* connect = button_Connect.Get()) {
        connectClicked_ = connect->onClick.Connect([this] { OnClickConnect(); });
    }
    if (Button* local = button_PlayLocally.Get()) {
        playLocallyClicked_ = local->onClick.Connect([this] { OnClickPlayLocally(); });
    }
    if (PlayFabLogin* login = Login()) {
        loginFailed_ = login->OnLoginFail.Connect([this] { OnLoginFail(); });
    }
}

void LoginOverlay::OnHide() {
    // Undoes OnShow, so that showing the prompt again does not leave a handler connected twice.
    connectClicked_.Reset();
    playLocallyClicked_.Reset();
    loginFailed_.Reset();
}

void LoginOverlay::OnClickConnect() {
    save().SaveUserData();
    if (PlayFabLogin* login = Login()) {
        login->Login();
    } else {
        Log::Error("LoginOverlay: no PlayFabLogin in the scene to connect with");
    }
}

void LoginOverlay::OnLoginFail() {
    if (!errorMessagePrefab.valid()) {
        Log::Error("LoginOverlay: no error message template; the failure is only logged");
        return;
    }
    SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
    ErrorPopup* popup = box->GetComponent<ErrorPopup>();
    // The popup may sit on the template's root or on an object below it.
    if (popup == nullptr) {
        popup = box->FindComponentBelow<ErrorPopup>(true);
    }
    if (popup == nullptr) {
        Log::Error("LoginOverlay: template '" + errorMessagePrefab.name() + "' has no ErrorPopup");
        world().Destroy(box);
        return;
    }
    popup->Init(kLoginFailedMessage);
}

void LoginOverlay::OnClickPlayLocally() {
    // Progress that has already loaded is kept as it stands.
    if (!save().hasLoadedOnce) {
        save().LoadUserData();
    }
    Loading::Hide();
    Globals::playingLocally = true;
    world().Destroy(&object());
}

}  // namespace orvane
