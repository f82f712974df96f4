#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvane {

class AssetBundles;
class Preferences;
class PlayerSaveData;
class ProjectCalculator;
class QualitySettings;
class ScreenCapture;
class ShareSheet;
class SoundManager;
class VideoPlayer;
class WebDownloads;
struct VideoFrame;
struct DisasterRewardTables;
struct GameBalance;
namespace notify {
class Notifier;
}
namespace push {
class PushClient;
}
namespace store {
class Store;
}

// What the screens use of the backend session, apart from the requests themselves: the
// cached inventory. A test puts in its own items. (The trusted clock reaches the screens
// through the player state, which stamps every time with it.)
struct GameSession {
    std::function<bool(const std::string&)> itemOwned;

    // The game's one backend session (PlayfabUtils).
    static GameSession Backend();
};

// The one way the screens and their components reach the game's services: the builders take
// it and hand it to every component they make, so nothing reaches for a global instance and
// a test makes its own. Everything it refers to outlives the World.
struct GameContext {
    const GameBalance& balance;
    PlayerSaveData& saveData;
    ProjectCalculator& calculator;
    // Always there: headless runs and tests use a silent or recording audio output.
    SoundManager& sound;
    Preferences& preferences;
    GameSession session = GameSession::Backend();
    // The authored disasters (DisasterData), the same file the backend derives rewards from;
    // the relief screen is left out without them.
    const DisasterRewardTables* disasters = nullptr;
    AssetBundles* bundles = nullptr;
    push::PushClient* push = nullptr;
    // The device's local notifications; without it none are offered or scheduled.
    notify::Notifier* notify = nullptr;
    QualitySettings* quality = nullptr;
    // Pictures of the screen and the device's share sheet; without them the completion
    // snapshot is not taken and sharing is refused.
    ScreenCapture* capture = nullptr;
    ShareSheet* share = nullptr;
    // The charity films: the platform's film player, the downloader, the addresses the films
    // are chosen from (a setting), and how a decoded picture reaches the screen (a texture id
    // for a RawImage). Without a player or downloader a film request fails (or plays the
    // cached film) as it would on a device without them.
    VideoPlayer* video = nullptr;
    WebDownloads* downloads = nullptr;
    std::vector<std::string> videoPaths;
    std::function<int(const VideoFrame&)> showVideoFrame;
    // The app store real-money gem packs are sold through; without it the shop shows its
    // failure state.
    store::Store* store = nullptr;
    // This installation's identifier, the backend login's device id.
    std::string deviceId;
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
    // The developer switches (money, time skips, unlimited money) are offered: developer
    // builds and --developer only, never a player's build.
    bool developer = false;
};

}  // namespace orvane
