/*
 * Plays the startup login through against a fake backend, a push client and clocks the tests set.
 * A test starts the project screen, answers the waiting calls with Succeed or Fail, ticks the
 * world, and then reads back requests, log lines and scene loads. A finished load asks for
 * MainGame again, and after two ticks a new login component stands in the scene, so CurrentLogin
 * has to be asked for anew. FlakyBackendTest answers the calls frame by frame instead, to time the
 * waits between logins. Prompt adds the login overlay with its buttons.
 */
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
    // The scene change and the new screen's start need these frames; its login request is only
    // expected after them.
    world.Tick(0.01f);
    ASSERT_EQ(fake.login.requests.size(), 2u);
    int laterFailures = 0;
    // Connected afresh because the reloaded screen has a login component of its own; the first
    // counter hangs on the old one.
    ScopedConnection later = CurrentLogin()->OnLoginFail.Connect([&] { ++laterFailures; });
    fake.login.Fail(NoConnection());
    // A load for each failure would never end while offline: fail, load, restart, log in, fail
    // again.
    EXPECT_EQ(sceneLoads, Calls{"MainGame"});
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(laterFailures, 1);
}

TEST_F(LoginTest, OnlineStartHandsOnInOrderLoadsAndRegistersThePushToken) {
    StartProjectScreen();
    CurrentLogin()->Login();
    EXPECT_EQ(fake.login.requests.size(), 1u) << "one login at a time";
    pushClient.OnTokenReceived.Emit("token-before");
    // Only the first eight characters of a token reach the log, so "token-before" shows as
    // "token-be" and three dots.
    EXPECT_TRUE(Logged("Received Registration Token: token-be..."));
    EXPECT_TRUE(fake.push.requests.empty()) << "no player id yet";

    fake.loggedIn = true;  // the client now holds the session
    fake.login.Succeed(backend::LoginResult{.PlayFabId = "ABC123"});
    EXPECT_TRUE(Logged("Login was successful"));
    EXPECT_EQ(PlayfabUtils::loggedInPlayerID, "ABC123");
    // The whole list is compared, so an extra call fails here too, as does a push registration
    // that moves ahead of the data calls.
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
    // No second request was sent, so the new component holds the id without a login answer of its
    // own.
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
    // With a second connection from the second screen start, one token would be handled twice.
    EXPECT_EQ(pushClient.OnTokenReceived.ConnectionCount(), 1u);
    pushClient.OnTokenReceived.Emit("token-after");
    ASSERT_EQ(fake.push.requests.size(), 1u);
    EXPECT_EQ(fake.push.requests[0].DeviceToken, "token-after");
    // The token has to land in the current screen's login, whichever screen start made the one
    // connection.
    EXPECT_EQ(CurrentLogin()->pushToken, "token-after");
    fake.push.Fail(NoConnection());
    EXPECT_TRUE(Logged("PlayFab: api error: " + NoConnection().GenerateErrorReport()));

    pushClient.OnMessageReceived.Emit(push::PushMessage{"ops", {{"a", "1"}, {"b", "two"}}});
    EXPECT_TRUE(Logged("Received a new message from: ops"));
    EXPECT_TRUE(Logged("{a: 1, b: two}"));
}

TEST_F(LoginTest, OfflinePlayIsOnlyAskedAgainAfterTenMinutes) {
    struct Case {
        bool playingLocally;
        double minutesAway;
        bool expectLogin;
    };
    // Only the first row expects silence: playing locally and away for less than ten minutes. With
    // playingLocally false the time away does not matter, not even 0.
    const std::vector<Case> cases{
        {true, 5, false}, {true, 11, true}, {false, 5, true}, {false, 0, true}};
    for (const Case& c : cases) {
        // The rows share one fixture, so the previous row's request must go before 1 or 0 can be
        // counted.
        fake.login.requests.clear();
        fake.login.calls.clear();
        Globals::playingLocally = c.playingLocally;
        // Time away is made by setting the save clock back and marking the project active at that
        // moment. For 11 minutes that is deviceNow minus 660 s, past the limit, so a login follows
        // even while playing locally.
        saveClockNow = deviceNow.AddSeconds(-c.minutesAway * 60);
        save->GetCurrentProject().StillActive();
        StartProjectScreen();
        EXPECT_EQ(fake.login.requests.size(), c.expectLogin ? 1u : 0u)
            << "playing locally " << c.playingLocally << ", " << c.minutesAway << " min away";
        EXPECT_EQ(OverlayShown(), c.expectLogin);
        if (c.expectLogin) {
            // Ends this row's login. Left open, it would keep the next row from sending one, since
            // only one runs at a time.
            fake.login.Fail(NoConnection());
        }
    }
}

TEST_F(LoginTest, AFailureAfterTheScreenWasReplacedReachesTheNewScreensPrompt) {
    // With a load already done, the failure below loads nothing, so the screen is not replaced a
    // second time.
    save->hasLoadedOnce = true;
    StartProjectScreen();
    ASSERT_EQ(fake.login.requests.size(), 1u);
    // The screen is loaded again while the login is still on its way.
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    EXPECT_EQ(fake.login.requests.size(), 1u) << "one login at a time";
    // The new screen sent no request, yet its overlay is up: it waits for the one the old screen
    // began.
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
    // The answer belongs to the replaced screen's request but must still give the new login its
    // id, because a token is not registered while no player id is known.
    EXPECT_EQ(CurrentLogin()->playFabId, "ABC123");
    pushClient.OnTokenReceived.Emit("token-after");
    ASSERT_EQ(fake.push.requests.size(), 1u);
    EXPECT_EQ(fake.push.requests[0].DeviceToken, "token-after");
}

TEST_F(LoginTest, WithoutADeviceIdNoAccountIsAskedForAndTheGamePlaysLocally) {
    // From here MainGame consists of a login component alone, whose services have no device id.
    world.RegisterScene("MainGame", [this](World& w) {
        LoginServices s = Services();
        s.deviceId.clear();
        w.CreateObject("PlayFabLogin")->AddComponent<PlayFabLogin>(context, s);
    });
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    world.Tick(0.01f);
    // This failure arises without a call to the backend but ends like a lost connection: logged,
    // local copy loaded, overlay hidden.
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
    // The two values belong together: the device time and the game clock reading taken with it,
    // here the 42 set above.
    EXPECT_EQ(PlayfabUtils::lastTimeRecievedAt, 42.0f);

    // An hour behind the device, so a start that wrote the device time over it would show.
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
    // Level 0 differs from both expected results, so the 3 below must have been set by the start
    // and not left over.
    quality.SetLevel(0);
    start();
    EXPECT_EQ(quality.level(), 3) << "default 3";
    prefs.SetInt("Graphics", 1);
    start();
    EXPECT_EQ(quality.level(), 1);
}

// A backend that takes every login but, while `dataUp` is false, answers every data call
// with ServiceUnavailable, which drops the session. Frames of `step` seconds run on the game
// clock; each frame first gets the answers to the calls already made, as in the game.
class FlakyBackendTest : public LoginTest {
protected:
    // Notes the game clock at each login call, so the gaps between entries of loginTimes are game
    // seconds.
    FlakyBackendTest() {
        client.onCall = [this](const std::string& call) {
            if (call == "LoginWithAndroidDeviceID") {
                loginTimes.push_back(gameClock);
            }
        };
    }
    void TearDown() override { log.Clear(); }  // the failed data calls' own error lines

    static backend::PlayFabError Unavailable() {
        return backend::PlayFabError::Local(backend::PlayFabErrorCode::ServiceUnavailable, 503,
                                            "Service Unavailable", "try later");
    }
    void AnswerCalls() {
        // An answer can bring on new calls, as a login does with its four data calls, so all five
        // queues are looked at again after each one until they are empty. Push registrations are
        // not answered here.
        while (!fake.login.calls.empty() || !fake.time.calls.empty() ||
               !fake.inventory.calls.empty() || !fake.catalog.calls.empty() ||
               !fake.userData.calls.empty()) {
            if (!fake.login.calls.empty()) {
                fake.loggedIn = true;
                fake.login.Succeed(backend::LoginResult{.PlayFabId = "ABC123"});
            } else if (!fake.time.calls.empty()) {
                dataUp ? fake.time.Succeed({deviceNow}) : fake.time.Fail(Unavailable());
            } else if (!fake.inventory.calls.empty()) {
                dataUp ? fake.inventory.Succeed({}) : fake.inventory.Fail(Unavailable());
            } else if (!fake.catalog.calls.empty()) {
                dataUp ? fake.catalog.Succeed({}) : fake.catalog.Fail(Unavailable());
            } else {
                dataUp ? fake.userData.Succeed({}) : fake.userData.Fail(Unavailable());
            }
        }
    }
    // Plays until the game clock has moved `seconds` on; stops early when `until` holds.
    void Play(float seconds, const std::function<bool()>& until = {}) {
        const float end = gameClock + seconds;
        // The half step absorbs float rounding. Play(0.5) from 0 with steps of 0.1 runs while the
        // clock is below 0.45, which gives five frames; comparing with 0.5 itself could add a
        // sixth if the sum fell just short.
        while (gameClock < end - step / 2 && !(until && until())) {
            AnswerCalls();
            gameClock += step;
            world.Tick(step);
            // The overlay is expected only while a login or the user data is awaited. One frame
            // that breaks this sets the flag for the rest of the test, as Play does not clear it.
            if (OverlayShown() && fake.login.calls.empty() && fake.userData.calls.empty()) {
                overlayWhileIdle = true;  // the wait overlay would block play
            }
        }
    }
    std::vector<std::string> WaitLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : globalsLog) {
            if (line.starts_with("Next login attempt in ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    bool dataUp = false;
    float step = 0.1f;
    bool overlayWhileIdle = false;
    std::vector<float> loginTimes;
};

TEST_F(FlakyBackendTest, LostSessionsBackOffTheLoginsAndTheGamePlaysOnMeanwhile) {
    gameClock = 0;
    StartProjectScreen();
    // Ten seconds hold the logins at about 0, 1, 3 and 7 s; the next is due at about 15 s.
    Play(10);
    // Logins about 1, 2 and 4 s apart (plus the two frames a failed load takes): each lost
    // session doubles the wait before the next.
    ASSERT_EQ(loginTimes.size(), 4u) << "logins in 10 s";
    for (size_t i = 1; i < loginTimes.size(); ++i) {
        // The shift gives 1, 2 and 4 s for i = 1, 2 and 3. The tolerance is three frames, 0.3 s.
        EXPECT_NEAR(loginTimes[i] - loginTimes[i - 1], static_cast<float>(1 << (i - 1)), step * 3)
            << "gap before login " << i + 1;
    }
    // Four logins give four lines: the 8 s wait is announced when the fourth session is lost, well
    // before its login is due.
    EXPECT_EQ(WaitLines(), (Calls{"Next login attempt in 1 s", "Next login attempt in 2 s",
                                  "Next login attempt in 4 s", "Next login attempt in 8 s"}));
    EXPECT_TRUE(Logged("Login was successful"));
    // In between, the local copy is up and nothing stands in the way of play.
    EXPECT_TRUE(save->hasLoadedOnce);
    EXPECT_NE(CurrentLogin(), nullptr);
    EXPECT_FALSE(overlayWhileIdle);
    EXPECT_FALSE(PlayfabUtils::loggedIn());

    // The backend recovers: the next login, at 15 s, holds its session and the back-off ends.
    dataUp = true;
    Play(6, [&] { return loginTimes.size() == 5; });
    ASSERT_EQ(loginTimes.size(), 5u);
    EXPECT_NEAR(loginTimes[4] - loginTimes[3], 8, step * 3);
    // Play stopped as soon as the fifth login was sent, so its answer and the data calls that
    // follow are dealt with here.
    Play(1);
    EXPECT_TRUE(PlayfabUtils::loggedIn());
    EXPECT_EQ(fake.login.requests.size(), 5u) << "a held session asks no more";

    // A later lost session starts again from one second.
    dataUp = false;
    fake.loggedIn = false;
    CurrentLogin()->Login();
    Play(0.5f);
    // Had the earlier back-off been carried on, this would be 16 s.
    EXPECT_EQ(WaitLines().back(), "Next login attempt in 1 s");
    EXPECT_EQ(WaitLines().size(), 5u);
}

TEST_F(FlakyBackendTest, TheWaitStopsDoublingAtFiveMinutes) {
    step = 1;
    StartProjectScreen();
    Calls expected;
    // Twice 256 would be 512, so the limit takes hold at the tenth wait.
    for (int wait : {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300, 300}) {
        expected.push_back("Next login attempt in " + std::to_string(wait) + " s");
    }
    // The eleven waits before the twelfth login add up to 511 + 2 * 300 = 1111 s, so 3000 s leaves
    // ample room. The run ends early once the twelfth line is logged.
    Play(3000, [&] { return WaitLines().size() == expected.size(); });
    EXPECT_EQ(WaitLines(), expected);
    ASSERT_EQ(loginTimes.size(), expected.size());
    // The frames a load takes come on top of the wait, so only the lower bound is fixed.
    EXPECT_GE(loginTimes.back() - loginTimes[loginTimes.size() - 2], 300);
}

TEST_F(FlakyBackendTest, AHeldBackLoginSavesFirstAndWaitsForACollectedAmount) {
    StartProjectScreen();
    Play(0.5f);
    ASSERT_EQ(WaitLines().size(), 1u);
    ASSERT_EQ(loginTimes.size(), 1u);
    save->GetCurrentProject().pendingWelcomeBackCurrency = 50;  // a welcome back stands open
    // The announced wait was 1 s, so after 3 s only the open amount can be holding the login back.
    Play(3);
    EXPECT_EQ(loginTimes.size(), 1u) << "its load would drop the amount";

    bool savedBeforeLogin = false;
    // Replaces the hook set in the constructor, so it has to go on recording loginTimes itself.
    client.onCall = [&](const std::string& call) {
        if (call == "LoginWithAndroidDeviceID") {
            loginTimes.push_back(gameClock);
            savedBeforeLogin = Logged("Save data");
        }
    };
    // Emptied so that an earlier "Save data" line cannot pass for the one expected before this
    // login.
    globalsLog.clear();
    save->GetCurrentProject().pendingWelcomeBackCurrency = 0;
    // The wait ran out long ago; one frame is enough once the amount is gone.
    Play(step);
    EXPECT_EQ(loginTimes.size(), 2u);
    EXPECT_TRUE(savedBeforeLogin);
}

TEST_F(FlakyBackendTest, OfflinePlayChosenDuringTheWaitCancelsTheHeldBackLogin) {
    StartProjectScreen();
    Play(0.5f);
    ASSERT_EQ(loginTimes.size(), 1u);
    Globals::playingLocally = true;
    // Well past the 1 s wait, so a login still held back would show up as a second entry.
    Play(5);
    EXPECT_EQ(loginTimes.size(), 1u);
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
        // Inactive while it is put together: OnShow connects only the buttons it finds set, so
        // showing the prompt earlier would leave them without handlers.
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
        // playfabLogin is still empty, so the OnShow that follows searches the scene for it. The
        // screen must therefore be started before a Prompt is made.
        root->SetActive(true);
    }
};

TEST_F(LoginTest, ConnectSavesFirstThenLogsIn) {
    StartProjectScreen();
    fake.login.Fail(NoConnection());  // offline start: the local copy is loaded
    world.Tick(0.01f);
    world.Tick(0.01f);
    // The reloaded screen's own attempt has to end as well, or the press below would meet a login
    // under way and send none. It was the second request, which makes the prompt's the third.
    fake.login.Fail(NoConnection());
    Prompt prompt(world, context);
    // Nothing has been saved yet, so a line found inside the hook must come from the press.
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
    // No button is pressed: the failure is that of the screen's own first attempt, heard through
    // the connection the prompt made when shown.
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
    // A Ref can still be asked whether its object is alive after the object is gone; the raw
    // pointer in prompt cannot.
    const Ref<SceneObject> root = MakeRef(prompt.root);
    // A logged-in start shows no overlay, so one is put up by hand for the press to take down.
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
        // Text that differs from the empty result, so the check proves the display cleared it.
        text->SetText("placeholder");
        o->AddComponent<PlayfabIDDisplay>()->text_ID = MakeRef(text);
        // The display fills in its text when it starts, which takes a frame.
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
