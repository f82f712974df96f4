#pragma once

// A headless world shared by the start-up tests (the wait overlay's host lives for the
// process, as in the game), the fake backend behind a recorder of call order, a player state
// of the test's own with a local save folder, and the lines the game logs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/NullAudioOutput.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/Loading.h"
#include "game/kit/LoadingOverlay.h"
#include "game/screens/startup/PlayFabLogin.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"
#include "platform/push/PushClient.h"

namespace orvane::testing {

// Passes every call to the fake and notes its name first, so tests can check the order.
class RecordingClient final : public backend::BackendClient {
public:
    explicit RecordingClient(backend::testing::FakeBackendClient& fake) : fake_(fake) {}
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;

#define ORVANE_FORWARD(Method, Request, Result)                                        \
    void Method(const backend::Request& r, backend::ResultHandler<backend::Result> ok, \
                backend::ErrorHandler fail, backend::CallbackOwner owner) override {   \
        Note(#Method);                                                                 \
        fake_.Method(r, std::move(ok), std::move(fail), owner);                        \
    }
    ORVANE_FORWARD(LoginWithAndroidDeviceID, LoginWithAndroidDeviceIDRequest, LoginResult)
    ORVANE_FORWARD(GetTime, GetTimeRequest, GetTimeResult)
    ORVANE_FORWARD(GetUserData, GetUserDataRequest, GetUserDataResult)
    ORVANE_FORWARD(UpdateUserData, UpdateUserDataRequest, UpdateUserDataResult)
    ORVANE_FORWARD(GetUserInventory, GetUserInventoryRequest, GetUserInventoryResult)
    ORVANE_FORWARD(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult)
    ORVANE_FORWARD(PurchaseItem, PurchaseItemRequest, PurchaseItemResult)
    ORVANE_FORWARD(ConsumeItem, ConsumeItemRequest, ConsumeItemResult)
    ORVANE_FORWARD(ExecuteCloudScript, ExecuteCloudScriptRequest, ExecuteCloudScriptResult)
    ORVANE_FORWARD(ValidateGooglePlayPurchase, ValidateGooglePlayPurchaseRequest,
                   ValidateGooglePlayPurchaseResult)
    ORVANE_FORWARD(AndroidDevicePushNotificationRegistration,
                   AndroidDevicePushNotificationRegistrationRequest,
                   AndroidDevicePushNotificationRegistrationResult)
#undef ORVANE_FORWARD
    void ForgetAllCredentials() override {
        fake_.ForgetAllCredentials();
    }
    bool IsClientLoggedIn() const override {
        return fake_.IsClientLoggedIn();
    }
    void Pump() override {}

private:
    void Note(const std::string& name) {
        calls.push_back(name);
        if (onCall) {
            onCall(name);
        }
    }
    backend::testing::FakeBackendClient& fake_;
};

// A push client the test drives by hand.
class ManualPushClient final : public push::PushClient {
public:
    int starts = 0;
    void Start() override { ++starts; }
    void Pump() override {}
};

inline World& SharedWorld() {
    static World* world = [] {
        auto* w = new World();  // lives for the process, like the game's
        w->RegisterScene("Empty", [](World&) {});
        return w;
    }();
    return *world;
}

// The wait overlay as the game authors it, reduced to what the logic needs.
inline ObjectTemplate TestOverlayTemplate() {
    return ObjectTemplate("LoadingOverlay", [](SceneObject& root) {
        root.SetActive(false);
        Image* cover = root.AddComponent<Image>();
        cover->modal = true;
        auto* text = root.world().CreateObject("text_Loading", &root)->AddComponent<TextLabel>();
        root.AddComponent<LoadingOverlay>()->text_Loading = MakeRef(text);
        root.SetActive(true);
    });
}

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() : world(SharedWorld()) {
        ClearScene();
        Loading::Instance()->loadingOverlayPrefab = TestOverlayTemplate();
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&client);
        PlayfabUtils::SetGameClock([this] { return gameClock; });
        PlayFabLogin::ResetForTests();
        Globals::playingLocally = false;
        Globals::hasInitialisedPush = false;
        globalsLogSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            globalsLog.emplace_back(line);
            if (globalsLogSink_) {
                globalsLogSink_(level, line);
            }
        });
        fake.loggedIn = false;
        dataDir = std::filesystem::temp_directory_path() /
                  ("orvane-startup-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        save->SetPersistentDataPath(dataDir.string());
        save->SetShowLoading([](const std::string& text) { Loading::Show(text); });
        save->SetLoadScene([this](const std::string& name) {
            sceneLoads.push_back(name);
            world.LoadScene(name);
        });
    }
    // Error lines other than the failed logins' reports fail the test (a headless world has
    // no picture facts, so sizing a picture to its pixels fails too).
    void TearDown() override {
        for (const std::string& error : log.Errors()) {
            EXPECT_TRUE(error == NoConnection().GenerateErrorReport() ||
                        error.starts_with("No native size for picture"))
                << error;
        }
    }
    ~StartupFixture() override {
        ClearScene();  // its objects point at this fixture
        // The test's sound service goes too: the next test starts its own.
        world.Destroy(&sound.object());
        world.Tick(0.01f);
        Log::SetSink(std::move(globalsLogSink_));
        PlayfabUtils::ResetForTests();
        PlayFabLogin::ResetForTests();
        SaveFileWriter::Shared().Flush();  // nothing may still be writing into the folder
        std::filesystem::remove_all(dataDir);
    }

    // Removes the scene's objects before any of them runs again; the wait overlay's host stays.
    void ClearScene() {
        for (size_t i = 0; i < world.rootCount(); ++i) {
            if (!world.GetRoot(i)->survivesSceneChanges()) {
                world.Destroy(world.GetRoot(i));
            }
        }
        world.LoadScene("Empty");
        world.Tick(0.01f);
    }

    LoginServices Services() {
        LoginServices s;
        s.deviceUtcNow = [this] { return deviceNow; };
        s.secondsSinceStart = [this] { return gameClock; };
        s.deviceId = "device-1";
        s.pushClient = &pushClient;
        return s;
    }
    // Registers the project screen as a scene holding just its login, and loads it.
    void StartProjectScreen() {
        world.RegisterScene("MainGame", [this](World& w) {
            w.CreateObject("PlayFabLogin")->AddComponent<PlayFabLogin>(context, Services());
        });
        world.LoadScene("MainGame");
        world.Tick(0.01f);  // applies the load
        world.Tick(0.01f);  // the screen's first frame
    }
    PlayFabLogin* CurrentLogin() { return world.FindComponent<PlayFabLogin>(); }
    bool OverlayShown() const {
        LoadingOverlay* o = Loading::loadingOverlay.Get();
        return o != nullptr && o->object().activeInHierarchy() &&
               !o->object().destroyQueuedInHierarchy();
    }
    std::string OverlayText() const {
        LoadingOverlay* o = Loading::loadingOverlay.Get();
        return o != nullptr ? o->text_Loading->text() : "<none>";
    }
    bool Logged(const std::string& line) const {
        return std::find(globalsLog.begin(), globalsLog.end(), line) != globalsLog.end();
    }
    static backend::PlayFabError NoConnection() {
        return backend::PlayFabError::Local(backend::PlayFabErrorCode::ConnectionError, 0, "",
                                            "Could not resolve host");
    }

    World& world;
    LogCapture log;
    backend::testing::FakeBackendClient fake;
    RecordingClient client{fake};
    ManualPushClient pushClient;
    float gameClock = 100;
    DateTime deviceNow = DateTime::FromTicks(DateTime::kUnixEpochTicks).AddSeconds(1.8e9);
    // The player state's clock: when the project was last active.
    DateTime saveClockNow = deviceNow;
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame([this] { return saveClockNow; });
    GameBalance balance;
    ProjectCalculator calc{balance.projectData, balance.phaseData, balance.timedBoostData, *save};
    FilePreferences prefs{std::filesystem::temp_directory_path() / "orvane_startup_unsaved.txt"};
    NullAudioOutput out;
    // In the shared world, on the recording output, for this test only.
    SoundManager& sound = *world.CreateObject("SoundManager")
                               ->AddComponent<SoundManager>(
                                   out, prefs, SFX::InFolder(ORVANE_SOURCE_DIR "/assets/audio"));
    GameContext context{.balance = balance,
                        .saveData = *save,
                        .calculator = calc,
                        .sound = sound,
                        .preferences = prefs};
    std::filesystem::path dataDir;
    std::vector<std::string> globalsLog;
    Log::Sink globalsLogSink_;
    std::vector<std::string> sceneLoads;
};

}  // namespace orvane::testing
