/*
 * Checks the date-time reader and writer against fixed Unix times. One helper builds the expected
 * values, which are compared as ticks, so an error of a single tick shows. The last test joins
 * both directions: it writes a time and reads the text back.
 */
#include "platform/backend/IsoDateTime.h"

#include <gtest/gtest.h>

namespace orvane::backend {
namespace {

// A tick is a ten-millionth of a second, so a fraction of .123 is 1'230'000 extra ticks.
DateTime Unix(int64_t seconds, int64_t extraTicks = 0) {
    return DateTime::FromTicks(DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond +
                               extraTicks);
}

// A zone offset is subtracted to reach UTC: 17:30 at +02:30 is 15:00.
TEST(IsoDateTime, ReadsTheFormsTheServiceAndSdksSend) {
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2016-09-30T15:00:00Z", Unix(1475247600)},
        {"2016-09-30T15:00:00.123Z", Unix(1475247600, 1'230'000)},
        {"2016-09-30T15:00:00.1234567Z", Unix(1475247600, 1'234'567)},
        {"2016-09-30T15:00:00.123456789Z", Unix(1475247600, 1'234'567)},
        {"2016-09-30 15:00:00", Unix(1475247600)},
        {"2016-09-30T17:30:00+02:30", Unix(1475247600)},
        {"1970-01-01T00:00:00Z", Unix(0)},
        {"2024-02-29T23:59:59Z", Unix(1709251199)},
        {"0001-01-01T00:00:00Z", DateTime::MinValue()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const auto parsed = ParseIsoDateTime(test.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), test.expected.Ticks());
    }
}

TEST(IsoDateTime, RefusesMalformedAndImpossibleTimes) {
    for (const char* text :
         {"", "2016-09-30", "2016-9-30T15:00:00Z", "2016-09-30T15:00Z", "2023-02-29T00:00:00Z",
          "2016-13-01T00:00:00Z", "2016-09-30T24:00:00Z", "2016-09-30T15:00:60Z",
          "2016-09-30T15:00:00.Z", "2016-09-30T15:00:00Zjunk", "2016-09-30X15:00:00Z",
          "0000-01-01T00:00:00Z"}) {
        EXPECT_FALSE(ParseIsoDateTime(text).has_value()) << text;
    }
}

// 1'239'999 ticks are 123.9999 ms; the writer cuts this to .123 rather than rounding to .124, so
// reading it back loses 9'999 ticks.
TEST(IsoDateTime, WritesUtcWithMillisecondsAndReadsItBack) {
    const DateTime time = Unix(1475247600, 1'239'999);
    EXPECT_EQ(FormatIsoDateTime(time), "2016-09-30T15:00:00.123Z");
    EXPECT_EQ(FormatIsoDateTime(DateTime::MinValue()), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(ParseIsoDateTime(FormatIsoDateTime(time))->Ticks(),
              Unix(1475247600, 1'230'000).Ticks());
}

}  // namespace
}  // namespace orvane::backend
