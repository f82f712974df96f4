/*
 * Pins the exact text that MyUtils produces for amounts, magnitude suffixes, format patterns,
 * durations and the suffix chart. Most tests walk a table of inputs and expected strings, using
 * EXPECT so that one failing row does not hide the rest. The rows cluster around the points where
 * the notation changes, and around NaN, the infinities and the integer limits. The tests share no
 * state and can run in any order.
 */
#include "game/data/MyUtils.h"

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Arabic-Indic digits in UTF-8.
#define AR0 "\xD9\xA0"
// Macros rather than constants, so that they join neighbouring literals at compile time, as in "1"
// AR4. Each stays a separate literal, so text after it cannot be read as more digits of the hex
// escape.
#define AR1 "\xD9\xA1"
#define AR2 "\xD9\xA2"
#define AR4 "\xD9\xA4"
#define AR5 "\xD9\xA5"
#define AR6 "\xD9\xA6"
#define AR9 "\xD9\xA9"

TEST(MyUtils, NumeralsAreTheArabicIndicDigitsInOrder) {
    for (size_t i = 0; i < MyUtils::numerals.size(); ++i) {
        // All ten digits share the lead byte D9 and differ only in the second, from A0 for zero to
        // A9 for nine.
        const std::string expected{'\xD9', static_cast<char>(0xA0 + i)};
        EXPECT_EQ(MyUtils::numerals[i], expected) << i;
    }
}

struct NumberCase {
    double number;
    bool isCurrency;
    const char* expected;
};

// 999999 has a log10 just below 6, so it keeps the K suffix and only then rounds up to 1000.
// Beyond T the digits show the power minus one: 1e15 is power 5 and gets a 4. The largest double
// is power 102, whose index 101 leaves only its units digit, 1.
TEST(MyUtils, FormatNumberPicksTheSuffixFromTheUnroundedValue) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {0, true, "#0"},
        {5, false, "5"},
        {12.34, false, "12.3"},
        {999, false, "999"},
        {1000, false, "1K"},
        {1250, false, "1.3K"},
        {2500000, true, "#2.5M"},
        {999999, false, "1000K"},
        {999949, false, "999.9K"},
        {1e9, false, "1B"},
        {1.5e12, true, "#1.5T"},
        {1e15, false, "1" AR4},
        {2.45e17, false, "245" AR4},
        {1e18, false, "1" AR5},
        {1e33, false, "1" AR1 AR0},
        {1e78, false, "1" AR2 AR5},
        {1e81, false, "1" AR2 AR6},
        {1e300, false, "1" AR9 AR9},
        {1e303, false, "1" AR0},
        {std::numeric_limits<double>::max(), true, "#179.8" AR1},
        {0.5, false, "0.5"},
        {1e-10, false, "0"},
        // Negative amounts are not scaled.
        {-5, false, "-5"},
        {-2500000, false, "-2500000"},
        {-1250.5, true, "#-1250.5"},
        {-0.04, true, "#0"},
        {kNaN, false, "NaN"},
        {kNaN, true, "#NaN"},
        {kInf, true, "#Infinity"},
        {-kInf, false, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::FormatNumber(c.number, c.isCurrency), c.expected) << c.number;
    }
    EXPECT_EQ(MyUtils::FormatCurrency(1250), "#1.3K");
    EXPECT_EQ(MyUtils::FormatLargeNumber(1250), "1.3K");
}

TEST(MyUtils, EveryPowerOfAThousandShowsAsOneWithItsSuffix) {
    // 10^306 is the last power of a thousand a double can hold. Exact powers are the delicate
    // inputs: a logarithm landing slightly low would choose the previous suffix and print 1000
    // instead of 1.
    for (int thousands = 0; thousands <= 102; ++thousands) {
        const double power = std::pow(10.0, 3 * thousands);
        std::string expected = "1";
        expected += MyUtils::GetNumeral(thousands);
        EXPECT_EQ(MyUtils::FormatLargeNumber(power), expected) << "10^" << 3 * thousands;
    }
}

struct NumeralCase {
    int thousands;
    const char* expected;
};

// INT_MIN must return before one is subtracted, since that would overflow. INT_MAX gives index
// 2147483646, which shows its units digit, 6.
TEST(MyUtils, GetNumeralUsesLettersThenTheNameIndexInDigits) {
    const NumeralCase cases[] = {
        {0, ""},       {1, "K"},      {4, "T"},      {5, AR4},       {10, AR9},
        {11, AR1 AR0}, {26, AR2 AR5}, {27, AR2 AR6}, {100, AR9 AR9}, {101, AR0},
        {102, AR1},    {111, AR0},    {-1, ""},      {INT_MIN, ""},  {INT_MAX, AR6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::GetNumeral(c.thousands), c.expected) << c.thousands;
    }
}

// The pattern holds one comma per power of a thousand, so 5 gives five commas; -3 must add none
// rather than become a huge unsigned count.
TEST(MyUtils, FormattingStringIsTheCustomPattern) {
    const NumeralCase cases[] = {
        {0, "{0:0.#}"},  {1, "{0:0,.#K}"}, {2, "{0:0,,.#M}"}, {5, "{0:0,,,,,.#" AR4 "}"},
        {-3, "{0:0.#}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::FormattingString(c.thousands), c.expected) << c.thousands;
    }
}

struct DurationCase {
    float seconds;
    const char* expected;
};

// Rounding up comes before the unit is chosen, so 3599.5 becomes 3600 and shows "1h", not "59:60".
// From an hour on, leftover seconds are dropped: 93784 s is 26 h 3 min 4 s and shows "26h03".
// Infinity is capped at 922337203685 s, which is 256204778 h and 48 min.
TEST(MyUtils, SecondsToTimeRoundsUpAndPicksTheLargestUnit) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const DurationCase cases[] = {
        {45.2f, "46s"},
        {59.5f, "1:00"},
        {65, "1:05"},
        {3600, "1h"},
        {3900, "1h05"},
        {26 * 3600 + 3 * 60 + 4, "26h03"},
        {0, "0s"},
        {0.1f, "1s"},
        {59, "59s"},
        {60, "1:00"},
        {599, "9:59"},
        {3599, "59:59"},
        {3599.5f, "1h"},
        {5400, "1h30"},
        {86400, "24h"},
        {3600.0f * 1048576.0f, "1048576h"},
        // Degenerate spans: nothing negative, nothing beyond the longest time span.
        {-5, "0s"},
        {-65, "0s"},
        {-0.5f, "0s"},
        {kNaN, "0s"},
        {-kInf, "0s"},
        {kInf, "256204778h48"},
        {1e30f, "256204778h48"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::SecondsToTime(c.seconds), c.expected) << c.seconds;
    }
}

TEST(MyUtils, NumberChartHasOneLinePerSuffix) {
    const std::string chart = MyUtils::GetNumberChartString();
    std::vector<std::string> lines;
    std::istringstream in(chart);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // ASSERT rather than EXPECT, because the indexing below would run out of bounds on a shorter
    // chart.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "1K - 1 Thousand");
    EXPECT_EQ(lines[3], "1T - 1 Trillion");
    EXPECT_EQ(lines[4], "1" AR4 " - 1 Quadrillion");
    EXPECT_EQ(lines[10], "1" AR1 AR0 " - 1 Decillion");
    EXPECT_EQ(lines[25], "1" AR2 AR5 " - 1 Quinquavigintillion");
    // getline yields no extra line for a trailing line feed, so the count above would not notice
    // one.
    EXPECT_NE(chart.back(), '\n');
}

}  // namespace
}  // namespace orvane
