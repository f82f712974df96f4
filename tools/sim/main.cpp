// orvane-sim: the balance and economy tool for designers and tests.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "tools/sim/FormatCommands.h"
#include "tools/sim/GreedyPlayer.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/StepCommand.h"

int main(int argc, char** argv) {
    using namespace orvane;
    // The state's diagnostic lines are not the tool's output; its warnings and errors are.
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) {
            Log::StandardErrorSink(level, line);
        }
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    return sim::RunSim(args, std::cin, std::cout, std::cerr);
}
