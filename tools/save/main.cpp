// orvane-save: reads, checks and writes the game's local save file.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
    // The state's diagnostic lines are not the tool's output; its warnings and errors are.
    orvane::Log::SetSink([](orvane::LogLevel level, std::string_view line) {
        if (level >= orvane::LogLevel::Warning) {
            orvane::Log::StandardErrorSink(level, line);
        }
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    return orvane::savetool::RunSaveTool(args, std::cout, std::cerr);
}
