#pragma once

#include <iosfwd>

// The sim tool's "format [--currency]" and "duration" subcommands: one number per input
// line, its on-screen text per output line, so balance sheets can be checked against what
// the player will read.
namespace orvane::sim {

// Prints MyUtils::FormatNumber of each line (with the currency mark when `currency`).
// Returns 0, or 1 after a one-line error on `err` naming the first line that is not a
// number; the lines before it are printed. Blank lines at the end are ignored.
int RunFormatCommand(bool currency, std::istream& in, std::ostream& out, std::ostream& err);

// The same for MyUtils::SecondsToTime, each line read as single-precision seconds.
int RunDurationCommand(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace orvane::sim
