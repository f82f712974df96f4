#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "core/Signal.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/rules/DisasterRewards.h"
#include "platform/store/DesktopTestStore.h"

namespace orvane {

class AssetBundles;
class AudioOutput;
class FilePreferences;
class ProjectCalculator;
class QualitySettings;
class ScreenCapture;
class SdlApp;
class ShareSheet;
class SoundManager;
class VideoPlayer;
class VideoTexture;
class WebDownloads;
class World;
namespace backend {
class BackendClient;
}
namespace notify {
class DesktopNotifier;
}
namespace push {
class DesktopPushClient;
}
namespace server {
class BackendServer;
}

// The running game: starts the services in their order, drives the frames and shuts down
// cleanly. Everything happens on the thread that calls Run().
class Game {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // processStart: when main() began, for the start-up figure.
    Game(GameOptions options, TimePoint processStart);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts, runs to the end (window closed, script finished, measurement done) and stops.
    // Returns the process exit code.
    int Run();

private:
    bool Start();
    bool StartBackend();
    void InstallSeams();
    void StartSound();
    // Puts the quality level in force into the renderer and the frame cap.
    void ApplyQuality();
    // The script's clock step: the trusted clock moves on and the project screen credits the
    // span as time away.
    bool MoveClock(double seconds, std::string& why);
    // One frame: the push client, the backend's answers, the world.
    void Tick(float dt);
    int RunWindow();
    int RunScript();
    void AwaitBackendAnswers();
    // The film player, the downloader and the films' addresses (after the backend started).
    void StartFilms();
    std::filesystem::path TestStoreFolder() const;
    std::filesystem::path TestStoreSettings() const;
    int RunMeasure();
    // Saves once and lets the last backend answers arrive (briefly), then stops the server.
    void Stop();

    GameOptions options_;
    TimePoint processStart_;
    std::filesystem::path assets_;
    std::filesystem::path dataDir_;
    GameBalance balance_;
    DisasterRewardTables disasters_;
    std::unique_ptr<ProjectCalculator> calculator_;
    std::unique_ptr<server::BackendServer> server_;
    std::unique_ptr<backend::BackendClient> client_;
    std::unique_ptr<FilePreferences> preferences_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<push::DesktopPushClient> push_;
    std::unique_ptr<notify::DesktopNotifier> notifier_;
    // The charity films' player and downloader: they outlive the World whose player uses them.
    std::unique_ptr<VideoPlayer> video_;
    std::unique_ptr<WebDownloads> downloads_;
    std::vector<std::string> films_;
    // The desktop's app store: Google Play's behaviour with this installation's own key. The
    // World's purchase managers refer to it, so it goes after the World.
    std::unique_ptr<store::DesktopTestStore> store_;
    // What the scenes are built from; goes after the World that uses it.
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<AssetBundles> bundles_;
    std::unique_ptr<QualitySettings> quality_;
    std::unique_ptr<ShareSheet> share_;
    // On the app's renderer: released before the app (Stop).
    std::unique_ptr<ScreenCapture> capture_;
    std::unique_ptr<VideoTexture> videoTexture_;
    SoundManager* sound_ = nullptr;  // lives in the World, kept across scenes
    ScopedConnection qualityChanged_;
    float frameRateCap_ = 60;  // frames a second, from the quality level
    bool started_ = false;
    bool stopped_ = false;
};

// The assets folder: the option when given, else "assets" beside the program, one folder up,
// or the source tree the program was built from; empty when none has the game data.
std::filesystem::path FindAssets(const std::filesystem::path& option,
                                 const std::filesystem::path& executable);

}  // namespace orvane
