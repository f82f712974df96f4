// orvane: the game. See --help for the options.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "Game.h"
#include "GameOptions.h"
#include "core/Log.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    // Every line of every part of the game, the embedded backend's threads included, goes to
    // standard error marked with its level; the scenario tests read errors back by the mark.
    orvane::Log::SetSink(&orvane::Log::StandardErrorSink);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = orvane::ParseGameOptions(arguments, error);
    if (!options) {
        std::cerr << "orvane: " << error << "\n\n" << orvane::GameUsage();
        return 2;
    }
    if (options->help) {
        std::cout << orvane::GameUsage();
        return 0;
    }
    orvane::Game game(*options, processStart);
    return game.Run();
}
