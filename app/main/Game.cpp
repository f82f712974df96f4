#include "Game.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include "MeasureRun.h"
#include "core/Log.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/media/AssetBundles.h"
#include "engine/media/CurlWebDownloads.h"
#include "engine/media/MpvVideoPlayer.h"
#include "engine/media/NullAudioOutput.h"
#include "engine/media/OfflineWebDownloads.h"
#include "engine/media/SdlMixerAudioOutput.h"
#include "engine/media/Snapshot.h"
#include "engine/media/VideoTexture.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Random.h"
#include "engine/script/ScriptRunner.h"
#include "engine/sdl/SdlApp.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/kit/Loading.h"
#include "game/kit/PlayerOptions.h"
#include "game/screens/project/ProjectHeartbeat.h"
#include "game/screens/shop/ShopScreens.h"
#include "game/screens/startup/StartupScreens.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/BackendSettings.h"
#include "platform/backend/OfflineBackendClient.h"
#include "platform/backend/PlayFabHttpClient.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/push/DesktopPushClient.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/store/DesktopTestStore.h"
#include "scenes/GameScenes.h"
#include "server/BackendServer.h"

namespace orvane {

namespace {

// The embedded server and the client agree on this title; it never leaves the machine.
constexpr const char* kEmbeddedTitleId = "ORVANE";

#ifdef ORVANE_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif
// At exit, how long the last save may take to reach the backend before the game gives up.
constexpr auto kExitGrace = std::chrono::seconds(3);
// In a scripted run, the longest one frame waits for outstanding backend answers.
constexpr auto kScriptAnswerWait = std::chrono::seconds(5);
// Headless without a script: frames shown on the loaded project screen before stopping,
// and the longest wait for it.
constexpr int kHeadlessSettleFrames = 30;
constexpr auto kHeadlessShowFor = std::chrono::seconds(20);
// A headless script draws every this many frames (screenshots always draw).
constexpr int kHeadlessScriptDrawEvery = 30;
// The frame rate of a window whose screen stands still: what changes on its own (a timer
// label, a card coming in) shows within this many frames a second, input wakes it at once.
constexpr float kIdleFrameRate = 20;
// Minimised, nothing is drawn and the game is paused: the loop only keeps up with events.
constexpr float kBackgroundFrameRate = 4;

bool HasGameData(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "data" / "phases.json", ec);
}

}  // namespace

std::filesystem::path FindAssets(const std::filesystem::path& option,
                                 const std::filesystem::path& executable) {
    if (!option.empty()) {
        return option;
    }
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical(executable, ec);
    if (!ec) {
        for (std::filesystem::path dir = program.parent_path(); !dir.empty();
             dir = dir.parent_path()) {
            if (HasGameData(dir / "assets")) {
                return dir / "assets";
            }
            if (HasGameData(dir / "share" / "orvane" / "assets")) {
                return dir / "share" / "orvane" / "assets";
            }
            if (dir == dir.parent_path()) {
                break;
            }
        }
    }
#ifdef ORVANE_SOURCE_ASSETS
    if (HasGameData(ORVANE_SOURCE_ASSETS)) {
        return ORVANE_SOURCE_ASSETS;
    }
#endif
    return {};
}

Game::Game(GameOptions options, TimePoint processStart)
    : options_(std::move(options)), processStart_(processStart) {}

Game::~Game() {
    Stop();
}

int Game::Run() {
    if (!Start()) {
        Stop();
        return 1;
    }
    const int code = options_.measureFrames > 0 ? RunMeasure()
                     : !options_.script.empty() ? RunScript()
                                                : RunWindow();
    Stop();
    return code;
}

bool Game::Start() {
    assets_ = FindAssets(options_.assets, "/proc/self/exe");
    if (assets_.empty() || !HasGameData(assets_)) {
        std::cerr << "orvane: no game data found"
                  << (options_.assets.empty() ? std::string() : " in " + options_.assets.string())
                  << " (expected data/phases.json under the assets folder; use --assets DIR)\n";
        return false;
    }
    // The balance first: without it there is no game, and nothing else has been started.
    if (const auto error = LoadBalance(assets_ / "data", balance_)) {
        std::cerr << "orvane: cannot load the game balance: " << error->message() << '\n';
        return false;
    }
    ApplyCurrencyNames(balance_.currencyNames);
    // The same file the embedded backend derives disaster rewards from.
    std::string disastersError;
    if (!LoadDisasterRewardTables((assets_ / "data" / "disasters.json").string(), disasters_,
                                  disastersError)) {
        std::cerr << "orvane: cannot load the disasters: " << disastersError << '\n';
        return false;
    }

    const PlatformPaths paths = PlatformPaths::Desktop("orvane", assets_);
    dataDir_ = options_.dataDir.empty() ? paths.persistentDataPath : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (!std::filesystem::is_directory(dataDir_, ec)) {
        std::cerr << "orvane: cannot use the data folder " << dataDir_.string() << '\n';
        return false;
    }

    calculator_ = std::make_unique<ProjectCalculator>(
        balance_.projectData, balance_.phaseData, balance_.timedBoostData,
        PlayerSaveData::instance(),
        [](const std::string& item) { return PlayfabUtils::ItemOwned(item); });

    if (!StartBackend()) {
        return false;
    }

    SdlAppOptions appOptions;
    appOptions.headless = options_.headless;
    appOptions.width = options_.width;
    appOptions.height = options_.height;
    appOptions.assetRoot = assets_;
    app_ = std::make_unique<SdlApp>(appOptions);
    if (!app_->ok()) {
        std::cerr << "orvane: cannot open the "
                  << (options_.headless ? "off-screen surface" : "window") << '\n';
        return false;
    }
    InstallSeams();
    preferences_ = std::make_unique<FilePreferences>(dataDir_ / "preferences.txt");
    bundles_ = std::make_unique<AssetBundles>(paths.streamingAssetsPath);
    quality_ = std::make_unique<QualitySettings>();
    qualityChanged_ = quality_->levelChanged.Connect([this](int) { ApplyQuality(); });
    ApplyQuality();
    StartSound();

    push_ = std::make_unique<push::DesktopPushClient>(dataDir_);
    push_->Start();
    notifier_ = std::make_unique<notify::DesktopNotifier>();
    // A headless run has no display to show a shared picture on: it only says where it is.
    share_ = options_.headless
                 ? std::make_unique<DesktopShareSheet>(
                       std::nullopt, [](const std::vector<std::string>&) { return false; })
                 : std::make_unique<DesktopShareSheet>();
    store_ = std::make_unique<store::DesktopTestStore>(TestStoreSettings(), TestStoreFolder());
    capture_ =
        std::make_unique<SdlScreenCapture>(app_->sdlRenderer(), app_->renderer(), app_->ui());
    StartFilms();

    World& world = app_->world();
    context_ = std::make_unique<GameContext>(GameContext{
        .balance = balance_,
        .saveData = PlayerSaveData::instance(),
        .calculator = *calculator_,
        .sound = *sound_,
        .preferences = *preferences_,
        .disasters = &disasters_,
        .bundles = bundles_.get(),
        .push = push_.get(),
        .notify = notifier_.get(),
        .quality = quality_.get(),
        .capture = capture_.get(),
        .share = share_.get(),
        .video = video_.get(),
        .downloads = downloads_.get(),
        .videoPaths = films_,
        .showVideoFrame = [texture = videoTexture_.get()](
                              const VideoFrame& frame) { return texture->Update(frame); },
        .store = store_.get(),
        .deviceId = LoadOrCreateDeviceId(dataDir_),
        .assetRoot = assets_,
        .dataDir = dataDir_,
        .developer = options_.developer || kDeveloperBuild,
    });
    options::ApplyDisplayPreferences(*preferences_, world);
    RegisterGameScenes(world, *context_);
    store_->askPlayer = [&world](const store::PurchasePrompt& prompt,
                                 std::function<void(bool)> answer) {
        ShowPurchaseSheet(world, prompt, std::move(answer));
    };
    // The overlay every waiting step shows; made on the first Show of each scene.
    if (Loading* loading = Loading::Instance()) {
        loading->loadingOverlayPrefab = LoadingOverlayTemplate();
    }
    world.LoadScene(options_.skipSplash ? "MainGame" : "Splash");
    started_ = true;
    return true;
}

std::filesystem::path Game::TestStoreFolder() const {
    return dataDir_ / "test-store";
}

std::filesystem::path Game::TestStoreSettings() const {
    // The player's own copy, made from the shipped one, so a locale or outcome chosen there
    // stays; the shipped file is never written.
    const auto settings = dataDir_ / "test-store.json";
    std::error_code ec;
    if (!std::filesystem::exists(settings, ec)) {
        std::filesystem::copy_file(assets_ / "data" / "test-store.json", settings, ec);
        if (ec) {
            Log::Warning("Test store: cannot copy its settings to " + settings.string() + ": " +
                         ec.message());
        }
    }
    return settings;
}

bool Game::StartBackend() {
    if (options_.offline) {
        Log::Info("Offline: no backend; the game plays on the local save");
        client_ = std::make_unique<OfflineBackendClient>();
        PlayfabUtils::SetClient(client_.get());
        return true;
    }
    std::vector<std::string> arguments;
    if (!options_.backendUrl.empty()) {
        arguments.insert(arguments.end(), {"--backend-url", options_.backendUrl});
    }
    if (!options_.titleId.empty()) {
        arguments.insert(arguments.end(), {"--title-id", options_.titleId});
    }
    backend::BackendSettings settings = backend::BackendSettings::Resolve(
        arguments,
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (value == nullptr || *value == '\0') {
                return std::nullopt;
            }
            return std::string(value);
        },
        dataDir_.string());
    for (const auto& warning : settings.warnings) {
        std::cerr << "orvane: backend setting " << warning << '\n';
    }
    if ((!options_.backendUrl.empty() || !options_.titleId.empty()) && settings.UseEmbedded()) {
        std::cerr << "orvane: the backend given on the command line is not usable\n";
        return false;
    }
    if (settings.UseEmbedded()) {
        server::BackendServerOptions serverOptions;
        serverOptions.databasePath = (dataDir_ / "backend.db").string();
        serverOptions.catalogPath = (assets_ / "data" / "catalog.json").string();
        serverOptions.disastersPath = (assets_ / "data" / "disasters.json").string();
        serverOptions.titleId = kEmbeddedTitleId;
        // The short films it serves for play without the charity's site.
        if (std::filesystem::is_directory(assets_ / "films")) {
            serverOptions.filmsPath = (assets_ / "films").string();
        }
        serverOptions.threads = 4;
        // Receipts of the desktop test store are checked with its key, as a title's are with
        // its Google Play licence key.
        std::string keyError;
        const auto storeKey =
            store::DesktopTestStore::EnsureSigningKey(TestStoreFolder(), keyError);
        if (storeKey.empty()) {
            Log::Warning("Test store: " + keyError + "; receipts will not validate");
        } else {
            serverOptions.googlePlayPublicKeyPath = storeKey.string();
            serverOptions.googlePlayPackageName = store::DesktopTestStore::kDefaultPackageName;
        }
        serverOptions.log = [](const std::string& line) { Log::Info("Backend: " + line); };
        std::string error;
        server_ = server::BackendServer::Start(serverOptions, error);
        if (!server_) {
            std::cerr << "orvane: cannot start the embedded backend: " << error << '\n';
            return false;
        }
        settings.titleId = kEmbeddedTitleId;
        settings.baseUrl = std::string(server_->tls() ? "https" : "http") +
                           "://127.0.0.1:" + std::to_string(server_->port());
        Log::Info("Embedded backend on " + settings.baseUrl);
    } else {
        Log::Info("Backend at " + settings.baseUrl);
    }
    client_ = std::make_unique<backend::PlayFabHttpClient>(settings);
    PlayfabUtils::SetClient(client_.get());
    return true;
}

void Game::InstallSeams() {
    World& world = app_->world();
    PlayfabUtils::engineRandomRange = [](int32_t low, int32_t highExclusive) {
        return Random::Shared().Range(low, highExclusive);
    };
    if (options_.script.empty() && options_.measureFrames == 0) {
        // Seconds since the start by the steady clock, so the trusted time keeps step with
        // real time even when frames stall (a frame's step is capped).
        PlayfabUtils::SetGameClock([start = processStart_] {
            return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        });
    } else {
        // A script's seconds are the world's: they count as real ones, so runs repeat.
        PlayfabUtils::SetGameClock([&world] { return static_cast<float>(world.time().time); });
    }
    PlayerSaveData& save = PlayerSaveData::instance();
    save.SetPersistentDataPath(dataDir_.string());
    save.SetLoadScene([&world](const std::string& scene) {
        // A load has just replaced the state the running scene was built on. Nothing of that
        // scene may run on the new state before the reload at the end of the frame: its
        // heartbeat would mark the loaded project active now and erase the time away.
        for (size_t i = 0; i < world.rootCount(); ++i) {
            SceneObject* root = world.GetRoot(i);
            if (!root->survivesSceneChanges()) {
                root->SetActive(false);
            }
        }
        world.LoadScene(scene);
    });
    save.SetShowLoading([](const std::string& text) { Loading::Show(text); });
    PlayfabUtils::showLoading = [](const std::string& text) { Loading::Show(text); };
    PlayfabUtils::hideLoading = [] { Loading::Hide(); };
}

void Game::StartFilms() {
    // Headless there is no one to hear the film: it plays silent, still at its own pace.
    MpvOptions mpv;
    mpv.audio = !options_.headless;
    auto player = std::make_unique<MpvVideoPlayer>(mpv);
    if (player->ok()) {
        video_ = std::move(player);
    } else {
        Log::Error("The film player could not start: charity films cannot be shown");
    }
    videoTexture_ = std::make_unique<VideoTexture>(app_->sdlRenderer(), app_->renderer());
    if (options_.offline) {
        downloads_ = std::make_unique<OfflineWebDownloads>();
    } else {
        downloads_ = std::make_unique<CurlWebDownloads>();
    }
    films_ = options_.films;
    if (films_.empty() && server_) {
        const std::string base = std::string(server_->tls() ? "https" : "http") +
                                 "://127.0.0.1:" + std::to_string(server_->port());
        for (const std::string& path : server_->films()) {
            films_.push_back(base + path);
        }
    }
    Log::Info("Charity films: " + std::to_string(films_.size()) + " addresses");
}

void Game::StartSound() {
    World& world = app_->world();
    if (options_.headless) {
        audio_ = std::make_unique<NullAudioOutput>();
    } else {
        audio_ = std::make_unique<SdlMixerAudioOutput>(assets_);
    }
    // A root object, kept across scene loads, as the service lives for the whole process.
    SceneObject* holder = world.CreateObject("SoundManager");
    sound_ = holder->AddComponent<SoundManager>(*audio_, *preferences_, SFX::Shipped());
    world.KeepAcrossScenes(holder);
}

void Game::ApplyQuality() {
    const QualityLevel& level = quality_->current();
    frameRateCap_ = app_->ApplyQuality(level);
    Log::Info("Graphics quality " + std::to_string(quality_->level()) + " (" + level.name +
              "): " + std::to_string(static_cast<int>(frameRateCap_)) + " frames a second at most");
}

bool Game::MoveClock(double seconds, std::string& why) {
    World& world = app_->world();
    ProjectHeartbeat* heartbeat = world.FindComponent<ProjectHeartbeat>();
    if (heartbeat == nullptr || !heartbeat->shown()) {
        why = "no project screen to credit the time on";
        return false;
    }
    if (heartbeat->waitingForWelcomeBack) {
        // Its answer would set the clock back to the server's: let a frame take it first.
        why = "the project screen still waits for the server time";
        return false;
    }
    // The trusted clock is the last server time plus the game clock since: a trusted time
    // taken now, that much later, moves it on for everything that reads it (boosts age).
    PlayfabUtils::SetTime(PlayfabUtils::currentTime().AddSeconds(seconds));
    Log::Info("Script: the clock moves on by " + std::to_string(seconds) + " s");
    // As the app coming back after that long: earnings for the span, ability and disaster
    // timers run down, the welcome back when the rules show it.
    heartbeat->WelcomeBackAt(PlayfabUtils::currentTime());
    return true;
}

void Game::Tick(float dt) {
    push_->Pump();
    notifier_->Pump();
    client_->Pump();
    downloads_->Pump();
    store_->Pump();
    app_->world().Tick(dt);
}

int Game::RunWindow() {
    World& world = app_->world();
    SteadyClock clock;
    FrameLoop loop(world, clock);
    // A still screen is not redrawn (the renderer compares each frame with the last) and the
    // loop slows down to wait on input. Headless there is none, and minimised nothing needs an
    // answer at once (SDL would poll for one): the loop sleeps.
    loop.waitForInput = [this, &clock](double until) {
        const double left = until - clock.Now();
        if (options_.headless || app_->inBackground()) {
            clock.SleepUntil(until);
        } else if (left > 0) {
            app_->WaitForEvent(left);
        }
    };
    std::optional<IdleMeasure> idle;
    if (options_.measureIdleSeconds > 0) {
        idle.emplace(options_.measureIdleSeconds);
    }
    // Headless without a script there is no one to play: run until the project screen stands
    // on a finished load (or the wait runs out), keep a picture if asked, and stop.
    const auto headlessUntil = std::chrono::steady_clock::now() + kHeadlessShowFor;
    int settledFrames = 0;
    while (app_->PumpEvents()) {
        push_->Pump();
        notifier_->Pump();
        client_->Pump();
        loop.targetFrameRate = frameRateCap_;
        loop.idleFrameRate = app_->inBackground() ? kBackgroundFrameRate : kIdleFrameRate;
        downloads_->Pump();
        store_->Pump();
        loop.RunFrame();
        // Minimised, the window shows nothing: nothing is drawn.
        const bool drew = !app_->inBackground() && app_->Draw();
        loop.ReportFrame(drew || world.input().anyThisFrame());
        const bool onScreen =
            PlayerSaveData::instance().hasLoadedOnce && world.activeScene() == "MainGame";
        if (idle) {
            idle->Frame(onScreen, drew);
            if (idle->finished()) {
                idle->Report(
                    std::cout, *app_,
                    std::to_string(quality_->level()) + " (" + quality_->current().name + ")");
                break;
            }
            continue;
        }
        if (!options_.headless) {
            continue;
        }
        settledFrames = onScreen ? settledFrames + 1 : 0;
        if (settledFrames >= kHeadlessSettleFrames ||
            std::chrono::steady_clock::now() >= headlessUntil) {
            break;
        }
    }
    if (!options_.screenshot.empty() && !app_->Screenshot(options_.screenshot)) {
        std::cerr << "orvane: cannot write the screenshot " << options_.screenshot.string() << '\n';
        return 1;
    }
    return 0;
}

void Game::AwaitBackendAnswers() {
    auto* http = dynamic_cast<backend::PlayFabHttpClient*>(client_.get());
    if (http == nullptr) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kScriptAnswerWait;
    while (http->PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http->Pump();
    }
    // Downloads are answers too: a scripted frame sees a finished film as a real one would.
    const auto filmsUntil = std::chrono::steady_clock::now() + kScriptAnswerWait;
    while (downloads_->pending() > 0 && std::chrono::steady_clock::now() < filmsUntil) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        downloads_->Pump();
    }
}

int Game::RunScript() {
    World& world = app_->world();
    // A script's frames run faster than real time. So that a run repeats exactly, each frame
    // first waits for the answers to the backend calls already made: a scripted frame sees
    // every answer that a real frame would have seen by then.
    ScriptRunner::Hooks hooks{
        [this, frame = 0](float dt) mutable {
            app_->PumpEvents();
            AwaitBackendAnswers();
            // A film runs on the wall clock: while one plays, frames keep its pace.
            const auto frameStart = std::chrono::steady_clock::now();
            const bool filmPlaying = Globals::playingVideo;
            Tick(dt);
            // Headless, the software renderer would dominate a long script: the layout
            // (which taps read) is kept every frame and a frame is drawn now and then.
            if (!options_.headless || ++frame % kHeadlessScriptDrawEvery == 0) {
                app_->Draw();
            } else {
                app_->ui().UpdateLayout();
            }
            if (filmPlaying) {
                std::this_thread::sleep_until(frameStart +
                                              std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::duration<float>(dt)));
            }
        },
        [this](const std::filesystem::path& file) { return app_->Screenshot(file); },
        [this](double seconds, std::string& why) { return MoveClock(seconds, why); }};
    ScriptRunner runner(world, std::move(hooks));
    AwaitBackendAnswers();
    Tick(0);  // builds the first scene
    const bool passed = runner.LoadFile(options_.script) && runner.Run();
    if (!options_.screenshot.empty()) {
        app_->Screenshot(options_.screenshot);
    }
    for (const auto& failure : runner.failures()) {
        std::cerr << failure << '\n';
    }
    return passed ? 0 : 1;
}

int Game::RunMeasure() {
    return MeasureRun(
        *app_, [this](float dt) { Tick(dt); }, processStart_, options_.measureFrames, std::cout);
}

void Game::Stop() {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    if (started_) {
        // Who played, as the screen shows it: what a developer needs to reach this player's
        // backend records (for instance to grant a test item).
        if (!PlayfabUtils::loggedInPlayerID.empty()) {
            Globals::Log("Player ID: " + PlayfabUtils::loggedInPlayerID);
        }
        // The one shutdown save: what was played since the last save is not lost.
        PlayerSaveData::instance().SaveUserData();
        SaveFileWriter::Shared().Flush();
        // Let the backend copy of that save arrive, without hanging on a dead connection.
        if (auto* http = dynamic_cast<backend::PlayFabHttpClient*>(client_.get())) {
            const auto until = std::chrono::steady_clock::now() + kExitGrace;
            while (http->PendingCount() > 0 && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                http->Pump();
            }
        }
    }
    // The snapshots' textures go while the renderer is there; what the World still holds
    // then finds no capture to release them through.
    if (context_) {
        context_->capture = nullptr;
    }
    capture_.reset();
    if (context_) {
        context_->showVideoFrame = nullptr;
    }
    videoTexture_.reset();
    app_.reset();
    downloads_.reset();
    video_.reset();
    PlayfabUtils::SetClient(nullptr);
    client_.reset();
    if (server_) {
        server_->Stop();
        server_.reset();
    }
}

}  // namespace orvane
