#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "game/kit/ErrorPopup.h"
#include "game/screens/startup/LoginOverlay.h"
#include "game/screens/startup/PlayfabIDDisplay.h"
#include "game/screens/startup/StartupFixture_test.h"

namespace orvane::testing {
namespace {

using Calls = std::vector<std::string>;

class LoginTest : public StartupFixture {};

TEST_F(LoginTest, OfflineStartLoadsTheLocalCopyOnceAndReportsEachFailure) {
    StartProjectScreen();
    ASSERT_EQ(fake.login.requests.size(), 1u);
    EXPECT_EQ(fake.login.requests[0].AndroidDeviceId, "device-1");
    EXPECT_EQ(fake.login.requests[0].CreateAccount, std::optional<bool>(true));
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(OverlayText(), "Connecting...");
    int failures = 0;
    ScopedConnection counted = CurrentLogin()->OnLoginFail.Connect([&] { ++failures; });

    fake.login.Fail(NoConnection());
    EXPECT_TRUE(Logged("Login failed: ConnectionError || " + NoConnection().GenerateErrorReport()));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{NoConnection().GenerateErrorReport()})
        << "the report is also an error line";
    EXPECT_EQ(sceneLoads, Calls{"MainGame"}) << "the local copy was loaded";
    EXPECT_TRUE(save->hasLoadedOnce);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(failures, 1);

    // The reloaded screen tries once more; that failure loads nothing.
    world.Tick(0.01f);
    world.Tick(0.01f);
    ASSERT_EQ(fake.login.requests.size(), 2u);
    int laterFailures = 0;
    ScopedConnection later = CurrentLogin()->OnLoginFail.Connect([&] { ++laterFailures; });
    fake.login.Fail(NoConnection());
    EXPECT_EQ(sceneLoads, Calls{"MainGame"});
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(laterFailures, 1);
}

TEST_F(LoginTest, OnlineStartHandsOnInOrderLoadsAndRegistersThePushToken) {
    StartProjectScreen();
    CurrentLogin()->Login();
    EXPECT_EQ(fake.login.requests.size(), 1u) << "one login at a time";
    pushClient.OnTokenReceived.Raise("token-before");
    EXPECT_TRUE(Logged("Received Registration Token: token-be..."));
    EXPECT_TRUE(fake.push.requests.empty()) << "no player id yet";

    fake.loggedIn = true;  // the client now holds the session
    fake.login.Succeed(backend::LoginResult{.PlayFabId = "ABC123"});
    EXPECT_TRUE(Logged("Login was successful"));
    EXPECT_EQ(PlayfabUtils::loggedInPlayerID, "ABC123");
    EXPECT_EQ(client.calls,
              (Calls{"LoginWithAndroidDeviceID", "GetTime", "GetUserInventory", "GetCatalogItems",
                     "GetUserData", "AndroidDevicePushNotificationRegistration"}));
    ASSERT_EQ(fake.push.requests.size(), 1u);
    EXPECT_EQ(fake.push.requests[0].DeviceToken, "token-before");
    fake.push.Succeed({});
    EXPECT_TRUE(Logged("PlayFab: Push Registration Successful"));

    // The merged state loads and the screen starts again, finding the game logged in.
    fake.userData.Succeed({});
    EXPECT_EQ(sceneLoads, Calls{"MainGame"});
    world.Tick(0.01f);
    world.Tick(0.01f);
    EXPECT_EQ(fake.login.requests.size(), 1u);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(CurrentLogin()->playFabId, "ABC123");
}

TEST_F(LoginTest, TokenAfterLoginIsRegisteredAtOnceAndPushIsSubscribedOncePerProcess) {
    StartProjectScreen();
    fake.loggedIn = true;
    fake.login.Succeed(backend::LoginResult{.PlayFabId = "ABC123"});
    EXPECT_TRUE(fake.push.requests.empty());
    fake.userData.Succeed({});
    world.Tick(0.01f);
    world.Tick(0.01f);  // a second screen start

    EXPECT_EQ(pushClient.starts, 1);
    EXPECT_EQ(pushClient.OnTokenReceived.ListenerCount(), 1u);
    pushClient.OnTokenReceived.Raise("token-after");
    ASSERT_EQ(fake.push.requests.size(), 1u);
    EXPECT_EQ(fake.push.requests[0].DeviceToken, "token-after");
    EXPECT_EQ(CurrentLogin()->pushToken, "token-after");
    fake.push.Fail(NoConnection());
    EXPECT_TRUE(Logged("PlayFab: api error: " + NoConnection().GenerateErrorReport()));

    pushClient.OnMessageReceived.Raise(push::PushMessage{"ops", {{"a", "1"}, {"b", "two"}}});
    EXPECT_TRUE(Logged("Received a new message from: ops"));
    EXPECT_TRUE(Logged("{a: 1, b: two}"));
}

TEST_F(LoginTest, OfflinePlayIsOnlyAskedAgainAfterTenMinutes) {
    struct Case {
        bool playingLocally;
        double minutesAway;
        bool expectLogin;
    };
    const std::vector<Case> cases{
        {true, 5, false}, {true, 11, true}, {false, 5, true}, {false, 0, true}};
    for (const Case& c : cases) {
        fake.login.requests.clear();
        fake.login.calls.clear();
        Globals::playingLocally = c.playingLocally;
        saveClockNow = deviceNow.AddSeconds(-c.minutesAway * 60);
        save->GetCurrentProject().StillActive();
        StartProjectScreen();
        EXPECT_EQ(fake.login.requests.size(), c.expectLogin ? 1u : 0u)
            << "playing locally " << c.playingLocally << ", " << c.minutesAway << " min away";
        EXPECT_EQ(OverlayShown(), c.expectLogin);
        if (c.expectLogin) {
            fake.login.Fail(NoConnection());
        }
    }
}

TEST_F(LoginTest, AFailureAfterTheScreenWasReplacedReachesTheNewScreensPrompt) {
    save->hasLoadedOnce = true;
    StartProjectScreen();
    ASSERT_EQ(fake.login.requests.size(), 1u);
    // The screen is loaded again while the login is still on its way.
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    EXPECT_EQ(fake.login.requests.size(), 1u) << "one login at a time";
    EXPECT_TRUE(OverlayShown());
    int failures = 0;
    ScopedConnection counted = CurrentLogin()->OnLoginFail.Connect([&] { ++failures; });
    fake.login.Fail(NoConnection());
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(LoginTest, ASuccessAfterTheScreenWasReplacedLetsTheNewScreenRegisterALaterToken) {
    StartProjectScreen();
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    fake.loggedIn = true;
    fake.login.Succeed(backend::LoginResult{.PlayFabId = "ABC123"});
    EXPECT_EQ(CurrentLogin()->playFabId, "ABC123");
    pushClient.OnTokenReceived.Raise("token-after");
    ASSERT_EQ(fake.push.requests.size(), 1u);
    EXPECT_EQ(fake.push.requests[0].DeviceToken, "token-after");
}

TEST_F(LoginTest, WithoutADeviceIdNoAccountIsAskedForAndTheGamePlaysLocally) {
    world.RegisterScene("MainGame", [this](World& w) {
        LoginServices s = Services();
        s.deviceId.clear();
        w.CreateObject("PlayFabLogin")->AddComponent<PlayFabLogin>(context, s);
    });
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    EXPECT_TRUE(fake.login.requests.empty());
    EXPECT_TRUE(Logged("Login failed: InvalidParams || No device id to log in with"));
    EXPECT_EQ(sceneLoads, Calls{"MainGame"}) << "the local copy was loaded";
    EXPECT_FALSE(OverlayShown());
    log.Clear();  // the failure's own error line
}

TEST_F(LoginTest, AlreadyLoggedInStartsWithoutOverlayOrRequest) {
    fake.loggedIn = true;
    StartProjectScreen();
    EXPECT_TRUE(fake.login.requests.empty());
    EXPECT_FALSE(OverlayShown());
}

TEST_F(LoginTest, StartSetsTheTrustedClockFromTheDeviceOnlyWhenNoServerTimeIsKnown) {
    gameClock = 42;
    StartProjectScreen();
    EXPECT_EQ(PlayfabUtils::lastTimeRecieved, deviceNow);
    EXPECT_EQ(PlayfabUtils::lastTimeRecievedAt, 42.0f);

    const DateTime server = deviceNow.AddSeconds(-3600);
    PlayfabUtils::lastTimeRecieved = server;
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    EXPECT_EQ(PlayfabUtils::lastTimeRecieved, server);
}

TEST_F(LoginTest, StartAppliesTheStoredGraphicsLevel) {
    FilePreferences prefs(dataDir / "prefs.txt");
    QualitySettings quality;
    const auto start = [&] {
        world.RegisterScene("MainGame", [&](World& w) {
            LoginServices s = Services();
            s.preferences = &prefs;
            s.quality = &quality;
            w.CreateObject("PlayFabLogin")->AddComponent<PlayFabLogin>(context, s);
        });
        world.LoadScene("MainGame");
        world.Tick(0.01f);
        world.Tick(0.01f);
    };
    quality.SetLevel(0);
    start();
    EXPECT_EQ(quality.level(), 3) << "default 3";
    prefs.SetInt("Graphics", 1);
    start();
    EXPECT_EQ(quality.level(), 1);
}

// The login prompt as authored: two buttons, the error box template, the screen's login
// found in the scene.
struct Prompt {
    SceneObject* root;
    Button* connect;
    Button* playLocally;
    LoginOverlay* overlay;

    Prompt(World& world, const GameContext& context) {
        root = world.CreateObject("LoginOverlay");
        root->SetActive(false);
        connect = world.CreateObject("button_Connect", root)->AddComponent<Button>();
        playLocally = world.CreateObject("button_PlayLocally", root)->AddComponent<Button>();
        overlay = root->AddComponent<LoginOverlay>(context);
        overlay->button_Connect = MakeRef(connect);
        overlay->button_PlayLocally = MakeRef(playLocally);
        overlay->errorMessagePrefab = ObjectTemplate("ErrorPopup", [](SceneObject& box) {
            box.SetActive(false);
            auto* popup = box.AddComponent<ErrorPopup>();
            popup->text_ErrorMessage = MakeRef(
                box.world().CreateObject("text_ErrorMessage", &box)->AddComponent<TextLabel>());
            box.SetActive(true);
        });
        root->SetActive(true);
    }
};

TEST_F(LoginTest, ConnectSavesFirstThenLogsIn) {
    StartProjectScreen();
    fake.login.Fail(NoConnection());  // offline start: the local copy is loaded
    world.Tick(0.01f);
    world.Tick(0.01f);
    fake.login.Fail(NoConnection());
    Prompt prompt(world, context);
    ASSERT_FALSE(Logged("Save data"));
    bool savedBeforeLogin = false;
    client.onCall = [&](const std::string& call) {
        if (call == "LoginWithAndroidDeviceID") {
            savedBeforeLogin = Logged("Save data");
        }
    };
    prompt.connect->onClick.Emit();
    EXPECT_EQ(fake.login.requests.size(), 3u);
    EXPECT_TRUE(savedBeforeLogin);
    EXPECT_EQ(prompt.overlay->playfabLogin.Get(), CurrentLogin()) << "looked up in the scene";
}

TEST_F(LoginTest, FailedConnectShowsTheErrorBox) {
    StartProjectScreen();
    Prompt prompt(world, context);
    fake.login.Fail(NoConnection());
    auto* box = world.FindComponent<ErrorPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text_ErrorMessage->text(),
              "Login failed, check your internet connection before trying again.");
}

TEST_F(LoginTest, PlayLocallyLoadsWhenNothingIsLoadedAndRemovesThePrompt) {
    fake.loggedIn = true;  // no login attempt of its own, so only the prompt acts
    StartProjectScreen();
    fake.loggedIn = false;
    Prompt prompt(world, context);
    const Ref<SceneObject> root = MakeRef(prompt.root);
    Loading::Show("Connecting...");
    prompt.playLocally->onClick.Emit();
    EXPECT_EQ(sceneLoads, Calls{"MainGame"});
    EXPECT_TRUE(Globals::playingLocally);
    EXPECT_FALSE(OverlayShown());
    world.Tick(0.01f);
    EXPECT_FALSE(root.Alive());
}

TEST_F(LoginTest, PlayerIdLabelShowsTheIdKnownAtItsStart) {
    const auto label = [&] {
        SceneObject* o = world.CreateObject("PlayerId");
        auto* text = o->AddComponent<TextLabel>();
        text->SetText("placeholder");
        o->AddComponent<PlayfabIDDisplay>()->text_ID = MakeRef(text);
        world.Tick(0.01f);
        return text;
    };
    TextLabel* before = label();
    EXPECT_EQ(before->text(), "");
    PlayfabUtils::loggedInPlayerID = "ABC123";
    EXPECT_EQ(label()->text(), "Player ID: ABC123");
    world.Tick(0.01f);
    EXPECT_EQ(before->text(), "") << "not refreshed later";
}

}  // namespace
}  // namespace orvane::testing
