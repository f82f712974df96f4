#include "game/screens/startup/PlayFabLogin.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "game/context/GameContext.h"
#include "game/kit/Loading.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "platform/push/PushClient.h"

namespace orvane {

namespace {

// Process-wide: the push subscription outlives every screen, as the flag in Globals says it
// is made once per process; the latest screen's login gets the events.
struct LoginState {
    ScopedConnection token;
    ScopedConnection message;
    std::string lastToken;
    std::string lastPlayFabId;
    Ref<PlayFabLogin> current;
    // A login request is on its way: another would load the state twice.
    bool loginInFlight = false;
    // A login succeeded; the next screen start, which follows its load, tells whether the
    // session held. Data calls answering ServiceUnavailable drop it, and the load then
    // restarts the screen, which would log in again at once, and again, for as long as the
    // backend stays in that state.
    bool sessionToJudge = false;
    // Logins in a row whose session was lost that way, and when (game-clock seconds) the
    // next automatic login may go out.
    int lostSessions = 0;
    float nextLoginAt = 0;
};
LoginState& State() {
    static LoginState state;
    return state;
}

// Logs carry only the start of a registration token: enough to tell tokens apart, not enough
// to address the device should a log be shared.
std::string TokenForLog(const std::string& token) {
    constexpr size_t kShown = 8;
    return token.size() <= kShown ? std::string(token.size(), '*')
                                  : token.substr(0, kShown) + "...";
}

}  // namespace

PlayFabLogin::PlayFabLogin(const GameContext& context, LoginServices services)
    : context_(context), services_(std::move(services)) {
    if (!services_.deviceUtcNow) {
        services_.deviceUtcNow = [] { return DateTime::UtcNow(); };
    }
    if (!services_.secondsSinceStart) {
        services_.secondsSinceStart = [] { return PlayfabUtils::GameClock(); };
    }
}

PlayerSaveData& PlayFabLogin::save() const {
    return context_.saveData;
}

void PlayFabLogin::OnCreate() {
    State().current = MakeRef(this);
    pushToken = State().lastToken;
    playFabId = State().lastPlayFabId;
}

void PlayFabLogin::OnStart() {
    Loading::Hide();
    if (PlayfabUtils::lastTimeRecieved == DateTime::MinValue()) {
        PlayfabUtils::lastTimeRecieved = services_.deviceUtcNow();
        PlayfabUtils::lastTimeRecievedAt = services_.secondsSinceStart();
    }
    if (!Globals::hasInitialisedPush) {
        SubscribeToPush();
        Globals::hasInitialisedPush = true;
    }
    const float backOff = LoginBackOff();
    const DateTime lastActive = save().GetCurrentProject().lastActiveTime();
    const double secondsAway = services_.deviceUtcNow().SecondsSince(lastActive);
    if (secondsAway > kOfflineGraceSeconds || !Globals::playingLocally) {
        if (backOff > 0 && !PlayfabUtils::loggedIn()) {
            // The game plays on the state just loaded (the local copy) meanwhile.
            loginDeferred_ = true;
            Globals::Log("Next login attempt in " +
                         std::to_string(static_cast<int>(std::ceil(backOff))) + " s");
        } else {
            Login();
        }
    }
    const int level = services_.preferences != nullptr
                          ? services_.preferences->GetInt("Graphics", kDefaultGraphicsLevel)
                          : kDefaultGraphicsLevel;
    if (services_.quality != nullptr) {
        services_.quality->SetLevel(level);
    }
}

float PlayFabLogin::LoginBackOff() {
    LoginState& state = State();
    const float now = services_.secondsSinceStart();
    if (state.sessionToJudge) {
        state.sessionToJudge = false;
        if (PlayfabUtils::loggedIn()) {
            state.lostSessions = 0;
        } else {
            // 1, 2, 4 ... seconds; the exponent is bounded so the doubling cannot overflow.
            const int doublings = std::min(state.lostSessions, 16);
            ++state.lostSessions;
            state.nextLoginAt =
                now + std::min(kLongestLoginBackOff,
                               kFirstLoginBackOff * static_cast<float>(1 << doublings));
        }
    }
    return state.lostSessions > 0 ? std::max(0.0f, state.nextLoginAt - now) : 0.0f;
}

void PlayFabLogin::OnFrame() {
    if (!loginDeferred_ || services_.secondsSinceStart() < State().nextLoginAt) {
        return;
    }
    if (Globals::playingLocally) {
        loginDeferred_ = false;  // the player chose offline play in the meantime
        return;
    }
    // The login's load replaces the state with the saved copies, so what was played meanwhile
    // is saved first; an amount waiting to be collected holds the save, so the login waits too.
    PlayerSaveData& state = save();
    if (state.GetCurrentProject().pendingWelcomeBackCurrency > 0) {
        return;
    }
    loginDeferred_ = false;
    state.SaveUserData();
    Login();
}

void PlayFabLogin::SubscribeToPush() {
    push::PushClient* client = services_.pushClient;
    if (client == nullptr) {
        Globals::Log("No push client on this build; push messages are off");
        return;
    }
    State().token = client->OnTokenReceived.Connect(&PlayFabLogin::OnTokenReceived);
    State().message = client->OnMessageReceived.Connect(&PlayFabLogin::OnMessageReceived);
    client->Start();
}

void PlayFabLogin::Login() {
    if (PlayfabUtils::loggedIn()) {
        return;
    }
    Loading::Show("Connecting...");
    if (State().loginInFlight) {
        return;  // its answer is on the way and will hide the overlay
    }
    backend::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = services_.deviceId;
    request.CreateAccount = true;
    PlayerSaveData& state = save();
    const Ref<PlayFabLogin> self = MakeRef(this);
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr) {
        OnLoginFailure(self, state,
                       backend::PlayFabError::Local(backend::PlayFabErrorCode::ConnectionError, 0,
                                                    "", "No backend client is installed"));
        return;
    }
    // With CreateAccount set, an empty id would put every device without one into one shared
    // account: such a device plays locally instead.
    if (services_.deviceId.empty()) {
        OnLoginFailure(self, state,
                       backend::PlayFabError::Local(backend::PlayFabErrorCode::InvalidParams, 0, "",
                                                    "No device id to log in with"));
        return;
    }
    // Not bound to this screen: the state must follow the answer even if the screen has gone.
    State().loginInFlight = true;
    client->LoginWithAndroidDeviceID(
        request,
        [self, &state](const backend::LoginResult& result) { OnLoginSuccess(self, state, result); },
        [self, &state](const backend::PlayFabError& error) { OnLoginFailure(self, state, error); });
}

void PlayFabLogin::OnLoginSuccess(Ref<PlayFabLogin> self, PlayerSaveData& save,
                                  const backend::LoginResult& result) {
    State().loginInFlight = false;
    State().sessionToJudge = true;
    Globals::Log("Login was successful");
    Globals::playingLocally = false;
    PlayfabUtils::loggedInPlayerID = result.PlayFabId;
    PlayfabUtils::UpdateTime();
    PlayfabUtils::RefreshUserInventory(true, {});
    PlayfabUtils::RefreshShop();
    save.LoadUserData();
    State().lastPlayFabId = result.PlayFabId;
    // As with a failure, a screen that replaced the asking one takes the answer over.
    PlayFabLogin* login = self.Get() != nullptr ? self.Get() : State().current.Get();
    if (login != nullptr) {
        login->playFabId = result.PlayFabId;
        login->RegisterForPush();
    } else if (!State().lastToken.empty()) {
        SendPushRegistration(State().lastToken);
    }
}

void PlayFabLogin::OnLoginFailure(Ref<PlayFabLogin> self, PlayerSaveData& save,
                                  const backend::PlayFabError& error) {
    State().loginInFlight = false;
    const std::string report = error.GenerateErrorReport();
    Globals::Log("Login failed: " + error.ErrorName + " || " + report);
    Log::Error(report);
    if (!save.hasLoadedOnce) {
        save.LoadUserData();
    }
    Loading::Hide();
    // The screen that asked may have been replaced while the request ran: the prompt of the
    // screen now showing listens to that one's login.
    PlayFabLogin* login = self.Get() != nullptr ? self.Get() : State().current.Get();
    if (login != nullptr) {
        login->OnLoginFail.Emit();
    }
}

void PlayFabLogin::RegisterForPush() {
    if (pushToken.empty() || playFabId.empty()) {
        return;
    }
    SendPushRegistration(pushToken);
}

void PlayFabLogin::SendPushRegistration(const std::string& token) {
    backend::BackendClient* client = PlayfabUtils::Client();
    if (token.empty() || client == nullptr) {
        return;
    }
    backend::AndroidDevicePushNotificationRegistrationRequest request;
    request.DeviceToken = token;
    client->AndroidDevicePushNotificationRegistration(
        request,
        [](const backend::AndroidDevicePushNotificationRegistrationResult&) {
            Globals::Log("PlayFab: Push Registration Successful");
        },
        [](const backend::PlayFabError& error) {
            Globals::Log("PlayFab: api error: " + error.GenerateErrorReport());
        });
}

void PlayFabLogin::OnTokenReceived(const std::string& token) {
    Globals::Log("Received Registration Token: " + TokenForLog(token));
    State().lastToken = token;
    if (PlayFabLogin* login = State().current.Get()) {
        login->pushToken = token;
        login->RegisterForPush();
    } else if (!State().lastPlayFabId.empty()) {
        SendPushRegistration(token);
    }
}

void PlayFabLogin::OnMessageReceived(const push::PushMessage& message) {
    Globals::Log("Received a new message from: " + message.From);
    std::string data = "{";
    for (const auto& [key, value] : message.Data) {
        data += (data.size() > 1 ? ", " : "") + key + ": " + value;
    }
    Globals::Log(data + "}");
}

void PlayFabLogin::ResetForTests() {
    State() = LoginState{};
}

}  // namespace orvane
