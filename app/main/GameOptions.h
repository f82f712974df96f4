#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What the command line asks of one run of the game.
struct GameOptions {
    bool help = false;
    bool headless = false;
    std::filesystem::path script;      // run this script, exit with its verdict
    std::filesystem::path screenshot;  // save the last frame as PNG
    // A real or stand-alone backend; both empty: the embedded server.
    std::string backendUrl;
    std::string titleId;
    bool offline = false;
    std::filesystem::path dataDir;  // empty: the platform's per-user folder
    int width = 540;
    int height = 960;
    std::filesystem::path assets;  // empty: found next to the program or in the source tree
    bool skipSplash = false;
    int measureFrames = 0;   // above 0: measure start-up and frame costs, print them, exit
    bool developer = false;  // offer the developer switches in the settings
    // Above 0: in a window, the CPU the still project screen takes over this many seconds.
    int measureIdleSeconds = 0;
    // The charity films' addresses; empty: the films the game's own backend serves.
    std::vector<std::string> films;
};

// Reads the arguments (without the program name). On a mistake returns none and says why.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& arguments,
                                            std::string& error);
// The --help text.
std::string GameUsage();

}  // namespace orvane
