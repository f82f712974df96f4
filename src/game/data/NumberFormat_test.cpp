#include "game/data/NumberFormat.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct SingleCase {
    float value;
    const char* expected;
};

TEST(FormatSingleDefault, WritesSevenSignificantDigitsAsThePlatformDoes) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const SingleCase cases[] = {
        {2.0f, "2"},
        {1.5f, "1.5"},
        {2.2f * 2.4f, "5.28"},
        {0.1f + 0.2f, "0.3"},
        {1.1f, "1.1"},
        // Seven digits, not the shortest round trip ("3.8999999", "0.33333334").
        {1.3f * 3.0f, "3.9"},
        {1.0f / 3.0f, "0.3333333"},
        {1.12f, "1.12"},
        {3.14159265f, "3.141593"},
        {-2.5f, "-2.5"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        // Seven integer digits stay plain; an eighth switches to the exponent form.
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {1e8f, "1E+08"},
        {12345678.0f, "1.234568E+07"},
        // Down to four leading zeros plain, the fifth switches.
        {0.0001f, "0.0001"},
        {0.000123f, "0.000123"},
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Exact halves go away from zero (1234.5625 and 12345665 are exact floats).
        {1234.5625f, "1234.563"},
        {-1234.5625f, "-1234.563"},
        {12345665.0f, "1.234567E+07"},
        // A carry through every digit gains one.
        {1.9999999f, "2"},
        {0.99999994f, "0.9999999"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSingleDefault(c.value), c.expected) << "value " << c.value;
    }
}

struct DigitsCase {
    double value;
    int precision;
    const char* digits;
    int scale;
    bool negative;
};

TEST(ToDecimalDigits, RoundsTheExactValueHalvesAwayFromZero) {
    const DigitsCase cases[] = {
        {2.5, 1, "3", 1, false},
        {-2.5, 1, "3", 1, true},
        {0.125, 2, "13", 0, false},
        // 0.15 is stored just below 0.15: not a tie, so one digit rounds down...
        {0.15, 1, "1", 0, false},
        // ...while its 15-digit form is exactly 15.
        {0.15, 15, "15", 0, false},
        // A 16-digit integer tie: half to even would end in 4.
        {1234567890123445.0, 15, "123456789012345", 16, false},
        {1234567890123455.0, 15, "123456789012346", 16, false},
        {1e23, 15, "1", 24, false},
        {999999.96, 6, "1", 7, false},
        {5e-324, 15, "494065645841247", -323, false},
        {0.0, 15, "", 0, false},
        {-0.0, 15, "", 0, false},
    };
    for (const auto& c : cases) {
        const DecimalDigits d = ToDecimalDigits(c.value, c.precision);
        EXPECT_EQ(std::string(d.digits.data(), static_cast<size_t>(d.count)), c.digits)
            << c.value << " to " << c.precision;
        EXPECT_EQ(d.scale, c.scale) << c.value;
        EXPECT_EQ(d.negative, c.negative) << c.value;
    }
}

struct ScaledCase {
    double value;
    int thousands;
    const char* suffix;
    const char* expected;
};

std::string Scaled(double value, int thousands, const char* suffix) {
    std::string out;
    AppendScaledOneDecimal(out, value, thousands, suffix);
    return out;
}

TEST(AppendScaledOneDecimal, FollowsTheCustomPatternRules) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const ScaledCase cases[] = {
        {0.0, 0, "", "0"},
        {5.0, 0, "", "5"},
        {12.34, 0, "", "12.3"},
        {999.0, 0, "", "999"},
        {1000.0, 1, "K", "1K"},
        {1250.0, 1, "K", "1.3K"},
        {1249.9, 1, "K", "1.2K"},
        {999999.0, 1, "K", "1000K"},
        {999949.0, 1, "K", "999.9K"},
        {2500000.0, 2, "M", "2.5M"},
        {123456789.0, 1, "K", "123456.8K"},
        {1e20, 0, "", "100000000000000000000"},
        // Halves are decided on the 15-digit form: 12.35, 1.45, 0.15 and 0.95 are stored just
        // below the half and still round up, as on the platform.
        {12.35, 0, "", "12.4"},
        {1.45, 0, "", "1.5"},
        {0.15, 0, "", "0.2"},
        {0.95, 0, "", "1"},
        {2.25, 0, "", "2.3"},
        {0.05, 0, "", "0.1"},
        {50000.0, 2, "M", "0.1M"},
        {0.96, 0, "", "1"},
        {999.95, 0, "", "1000"},
        // Too small for one decimal: zero, and the suffix is still literal text.
        {0.04, 0, "", "0"},
        {1234.0, 2, "M", "0M"},
        {1e300, INT_MAX, "K", "0K"},
        // Negative values keep the sign unless they round to zero.
        {-12.34, 0, "", "-12.3"},
        {-1.45, 0, "", "-1.5"},
        {-1250.0, 1, "K", "-1.3K"},
        {-0.04, 0, "", "0"},
        {-0.0, 0, "", "0"},
        {-0.05, 0, "", "-0.1"},
        {1234.0, -2, "", "1234"},
        {kNaN, 2, "M", "NaN"},
        {kInf, 0, "", "Infinity"},
        {-kInf, 0, "", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scaled(c.value, c.thousands, c.suffix), c.expected)
            << c.value << " with " << c.thousands << " commas";
    }
}

TEST(AppendScaledOneDecimal, AppendsToWhatIsThere) {
    std::string out = "#";
    AppendScaledOneDecimal(out, 1250.0, 1, "K");
    EXPECT_EQ(out, "#1.3K");
}

}  // namespace
}  // namespace orvane
