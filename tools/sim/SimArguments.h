#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orvane::sim {

// Parses the command line and runs a subcommand: play, step, format, duration.
// Returns the process exit code; every error is one line on `err`.
int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace orvane::sim
