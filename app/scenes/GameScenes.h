#pragma once

#include <filesystem>
#include <string>

namespace orvane {

class AssetBundles;
class Preferences;
class QualitySettings;
class World;
struct GameBalance;
namespace push {
class PushClient;
}

// What the game's scenes are built from: the loaded balance and the services the program
// started. Everything here outlives the World.
struct GameContext {
    const GameBalance* balance = nullptr;
    AssetBundles* bundles = nullptr;
    Preferences* preferences = nullptr;
    push::PushClient* push = nullptr;
    QualitySettings* quality = nullptr;
    // This installation's identifier, the backend login's device id.
    std::string deviceId;
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
};

// Registers the scenes "Splash" (the start-up pictures, then the project screen) and
// "MainGame" (the project screen).
void RegisterGameScenes(World& world, const GameContext& context);

}  // namespace orvane
