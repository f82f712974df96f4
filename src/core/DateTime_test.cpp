/*
 * Checks the split of ticks into calendar fields at both ends of the range, on either side of the
 * Unix epoch and on a leap day.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DateTimeTest, CivilSplitsTicksIntoDateAndTimeOfDay) {
    struct Case {
        DateTime time;
        CivilTime civil;
    };
    // In the leap-day case 49,507,891 ms is 13 h (46,800,000) plus 45 min (2,700,000) plus 7,891
    // ms. The extra 9,999 ticks are one short of a millisecond and must be dropped, not rounded
    // up.
    const Case cases[] = {
        {DateTime::MinValue(), {1, 1, 1, 0, 0, 0, 0}},
        {DateTime::FromTicks(DateTime::kUnixEpochTicks - 1), {1969, 12, 31, 23, 59, 59, 999}},
        {DateTime::FromTicks(DateTime::kUnixEpochTicks), {1970, 1, 1, 0, 0, 0, 0}},
        // 2024-02-29 13:45:07.891, a leap day: 19782 days after the epoch.
        {DateTime::FromTicks(DateTime::kUnixEpochTicks + 19'782 * DateTime::kTicksPerDay +
                             49'507'891 * DateTime::kTicksPerMillisecond + 9'999),
         {2024, 2, 29, 13, 45, 7, 891}},
        {DateTime::FromTicks(DateTime::kMaxTicks), {9999, 12, 31, 23, 59, 59, 999}},
    };
    for (const Case& c : cases) {
        const CivilTime got = c.time.Civil();
        // Adds the tick count to a failure message, which tells the cases apart.
        SCOPED_TRACE(c.time.Ticks());
        EXPECT_EQ(got.year, c.civil.year);
        EXPECT_EQ(got.month, c.civil.month);
        EXPECT_EQ(got.day, c.civil.day);
        EXPECT_EQ(got.hour, c.civil.hour);
        EXPECT_EQ(got.minute, c.civil.minute);
        EXPECT_EQ(got.second, c.civil.second);
        EXPECT_EQ(got.millisecond, c.civil.millisecond);
    }
}

}  // namespace
}  // namespace orvane
