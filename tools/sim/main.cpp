// orvane-sim: the balance and economy tool for designers and tests.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "game/state/Globals.h"
#include "tools/sim/FormatCommands.h"
#include "tools/sim/GreedyPlayer.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/StepCommand.h"

int main(int argc, char** argv) {
    using namespace orvane;
    // The state's diagnostic lines are not the tool's output.
    Globals::SetLogSink([](const std::string&) {});
    const std::vector<std::string> args(argv + 1, argv + argc);
    return sim::RunSim(args, std::cin, std::cout, std::cerr);
}
