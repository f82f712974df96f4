#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orvane::savetool {

// orvane-save to-json FILE | from-json JSON OUT | check FILE. Prints results on `out`, a
// one-line error on `err`; returns the exit code.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orvane::savetool
