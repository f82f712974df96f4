/*
 * Feeds text to both commands through string streams and compares the return code, the output and
 * the error text exactly. A table covers plain formatting and bad lines; the other tests cover a
 * failing output stream, the currency mark and durations.
 */
#include "tools/sim/FormatCommands.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace orvane::sim {
namespace {

// A row with code 1 can still expect output, since the good lines before the bad one are printed.
struct CommandCase {
    const char* name;
    const char* input;
    int code;
    const char* out;
    const char* err;
};

TEST(FormatCommands, FormatPrintsOneLinePerNumberAndStopsAtTheFirstBadLine) {
    // The rows pin the rounding: 1250 becomes 1.3K, and 999999 becomes 1000K without moving on to
    // M. 1e400 is too large for a double but counts as a number.
    const CommandCase cases[] = {
        {"plain", "0\n5\n12.34\n1250\n999999\n", 0, "0\n5\n12.3\n1.3K\n1000K\n", ""},
        {"no final newline", "2500000", 0, "2.5M\n", ""},
        {"spaces and CRLF", "  1000 \r\n+7\r\n", 0, "1K\n7\n", ""},
        {"trailing blank lines", "5\n\n  \n", 0, "5\n", ""},
        {"empty input", "", 0, "", ""},
        {"special values", "nan\ninf\n-inf\n1e400\n-5\n", 0,
         "NaN\nInfinity\n-Infinity\nInfinity\n-5\n", ""},
        {"bad line", "5\n12abc\n7\n", 1, "5\n", "line 2: not a number: \"12abc\"\n"},
        {"blank line inside", "5\n\n7\n", 1, "5\n", "line 2: not a number: empty line\n"},
        {"sign only", "+\n", 1, "", "line 1: not a number: \"+\"\n"},
        {"double sign", "+-5\n", 1, "", "line 1: not a number: \"+-5\"\n"},
        {"hex", "0x10\n", 1, "", "line 1: not a number: \"0x10\"\n"},
        {"long line",
         "5\n1234567890123456789012345678901234567890123456789012345678901234567890123456789012345x"
         "\n",
         1, "5\n",
         "line 2: not a number: "
         "\"12345678901234567890123456789012345678901234567890123456789012345678901234567890..."
         "\"\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(RunFormatCommand(false, in, out, err), c.code) << c.name;
        EXPECT_EQ(out.str(), c.out) << c.name;
        EXPECT_EQ(err.str(), c.err) << c.name;
    }
}

TEST(FormatCommands, AFailedWriteIsReported) {
    std::istringstream in("5\n");
    std::ostringstream out, err;
    // Set before the run, so the input is good and only the writing can fail.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(RunFormatCommand(false, in, out, err), 1);
    EXPECT_EQ(err.str(), "could not write the output\n");
}

TEST(FormatCommands, CurrencyAddsTheMark) {
    std::istringstream in("0\n2500000\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunFormatCommand(true, in, out, err), 0);
    EXPECT_EQ(out.str(), "#0\n#2.5M\n");
}

TEST(FormatCommands, DurationReadsSeconds) {
    // 45.2 rounds up to 46s, and 59.5 rounds up to a full minute. 1e39 is beyond the range of a
    // float and is still accepted.
    std::istringstream in("45.2\n59.5\n3900\n-3\n1e39\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunDurationCommand(in, out, err), 0);
    EXPECT_EQ(out.str(), "46s\n1:00\n1h05\n0s\n256204778h48\n");

    std::istringstream bad("60\nsoon\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunDurationCommand(bad, out2, err2), 1);
    EXPECT_EQ(out2.str(), "1:00\n");
    EXPECT_EQ(err2.str(), "line 2: not a number: \"soon\"\n");
}

}  // namespace
}  // namespace orvane::sim
