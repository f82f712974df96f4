#pragma once

#include <filesystem>
#include <string>

namespace orvane {

// Where the game keeps its files. The desktop follows the XDG conventions; another platform
// fills these from its own services.
struct PlatformPaths {
    std::filesystem::path persistentDataPath;   // per user, survives updates
    std::filesystem::path streamingAssetsPath;  // read-only, inside the installed assets

    // $XDG_DATA_HOME/<app> (default ~/.local/share/<app>); assets from assetsRoot.
    static PlatformPaths Desktop(const std::string& app, const std::filesystem::path& assetsRoot);
};

// A random identifier for this installation, made once and kept in the data folder.
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder);

}  // namespace orvane
