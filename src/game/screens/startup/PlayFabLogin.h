#pragma once

#include <functional>
#include <string>

#include "core/DateTime.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;
class Preferences;
class QualitySettings;
class PlayerSaveData;
namespace backend {
struct LoginResult;
struct PlayFabError;
}  // namespace backend
namespace push {
class PushClient;
struct PushMessage;
}  // namespace push

// What the login needs of the platform. Empty entries take the defaults noted; the start-up
// fills the rest, tests put in their own.
struct LoginServices {
    // The device's UTC clock (default: the system clock).
    std::function<DateTime()> deviceUtcNow;
    // Seconds since the app started (default: the game clock PlayfabUtils runs on).
    std::function<float()> secondsSinceStart;
    // The device's unique identifier, sent as AndroidDeviceId.
    std::string deviceId;
    // The "Graphics" preference and where it is applied; skipped when absent.
    Preferences* preferences = nullptr;
    QualitySettings* quality = nullptr;
    // The push-messaging client; none on a build without push.
    push::PushClient* pushClient = nullptr;
};

// The project screen's login to the backend. At every start of the screen it hides the wait
// overlay, starts the trusted clock from the device clock when no server time is known,
// subscribes to push messages once per process, logs in (unless the player chose offline play
// and was active within the last 10 minutes) and applies the stored graphics level. A login
// hands on to PlayfabUtils and to the load of the player state; a failure loads the local copy
// when nothing is loaded yet and raises OnLoginFail for the login prompt. When a login's
// session does not outlive the load that follows it, the next screen start waits before
// logging in (1, 2, 4 ... seconds up to five minutes, on the game clock) and plays on the
// loaded state meanwhile; a session that holds ends the wait.
class PlayFabLogin : public Component {
    ORVANE_COMPONENT(PlayFabLogin, Component)
public:
    // Offline play counts as recent for this long after the project was last active.
    static constexpr double kOfflineGraceSeconds = 600;
    static constexpr int kDefaultGraphicsLevel = 3;
    // A login whose session the following load lost (the backend dropped it) holds the next
    // screen start's login back this long, doubling with each such login up to the cap.
    static constexpr float kFirstLoginBackOff = 1;
    static constexpr float kLongestLoginBackOff = 300;

    explicit PlayFabLogin(const GameContext& context, LoginServices services = {});

    // The last push registration token and the last successful login's player id; a screen
    // started later in the process takes them over, so a token arriving after a reload is
    // still registered.
    std::string pushToken;
    std::string playFabId;
    ObjectTemplate loginErrorPrefab;  // not used
    Signal<> OnLoginFail;

    // Logs in unless already logged in.
    void Login();
    // Sends the push token to the backend once both it and the player id are known.
    void RegisterForPush();

    // Forgets the process-wide push subscription and remembered ids (tests only).
    static void ResetForTests();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    static void OnLoginSuccess(Ref<PlayFabLogin> self, PlayerSaveData& save,
                               const backend::LoginResult& result);
    static void OnLoginFailure(Ref<PlayFabLogin> self, PlayerSaveData& save,
                               const backend::PlayFabError& error);
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const push::PushMessage& message);
    static void SendPushRegistration(const std::string& token);
    void SubscribeToPush();
    // Judges the last login by whether its session outlived the load, and returns how many
    // seconds the automatic login still has to wait (0: none).
    float LoginBackOff();
    PlayerSaveData& save() const;

    const GameContext& context_;
    LoginServices services_;
    // This screen's start held its login back until the back-off ends.
    bool loginDeferred_ = false;
};

}  // namespace orvane
