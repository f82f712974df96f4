// orvane-save: reads, checks and writes the game's local save file.
#include <iostream>
#include <string>
#include <vector>

#include "game/state/Globals.h"
#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
    // The state's diagnostic lines are not the tool's output.
    orvane::Globals::SetLogSink([](const std::string&) {});
    const std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::savetool::RunSaveTool(args, std::cout, std::cerr);
}
