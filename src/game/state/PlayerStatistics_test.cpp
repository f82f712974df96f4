/*
 * Checks the statistics record first in memory and then through its file. The memory tests feed
 * AddEarnings with day numbers and compare what History shows; the time zone test changes TZ for
 * the whole process and puts it back. The file tests each work in a temporary folder of their own,
 * where they save, damage and reload the files and compare the results with ExpectSame.
 */
#include "game/state/PlayerStatistics.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The days of the history that earned something, as (day, amount) pairs.
std::vector<std::pair<int32_t, double>> Earning(const PlayerStatistics& s, int32_t today) {
    std::vector<std::pair<int32_t, double>> out;
    for (const DayIncome& d : s.History(today)) {
        // Leaves out the empty days, so a test can list just the days it expects and not all
        // fourteen slots.
        if (d.earned != 0) {
            out.emplace_back(d.day, d.earned);
        }
    }
    return out;
}

TEST(PlayerStatisticsTest, EarningsGoToTheirProjectAndDay) {
    PlayerStatistics s;
    s.AddEarnings(1, 100, 500);
    s.AddEarnings(3, 50, 500);
    s.AddEarnings(1, 25, 501);
    // Nothing, less than nothing and not a number are not earnings.
    s.AddEarnings(1, 0, 501);
    s.AddEarnings(1, -10, 501);
    // Project 2 gets nothing but this NaN, so its 0 in the list below shows both that NaN is
    // refused and that the gap before project 3 was filled.
    s.AddEarnings(2, std::nan(""), 501);
    EXPECT_DOUBLE_EQ(s.lifetimeEarnings, 175);
    EXPECT_EQ(s.projectEarnings, (std::vector<double>{125, 0, 50}));
    // Day 500 adds up both projects, 100 + 50; day 501 has only the 25, as the three refused
    // amounts leave no trace.
    EXPECT_EQ(Earning(s, 501), (std::vector<std::pair<int32_t, double>>{{500, 150}, {501, 25}}));
    const auto window = s.History(501);
    // Fourteen days with both ends counted, so the first lies 13 before the last.
    EXPECT_EQ(window.front().day, 501 - 13);
    EXPECT_EQ(window.back().day, 501);

    s.AddSecondsPlayed(1.5);
    // Negative seconds and, two lines on, a lower rate must leave the figures as they are.
    s.AddSecondsPlayed(-4);
    s.SeeIncomePerSecond(30);
    s.SeeIncomePerSecond(20);
    EXPECT_DOUBLE_EQ(s.secondsPlayed, 1.5);
    EXPECT_DOUBLE_EQ(s.bestIncomePerSecond, 30);
}

TEST(PlayerStatisticsTest, TheDayWindowRollsOnAndSurvivesTheClockSetBack) {
    struct Step {
        int32_t today;
        double amount;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The day handed to History, which may lie before or after the days that earned.
        int32_t shownOn;
        std::vector<std::pair<int32_t, double>> shown;
        // How many entries remain in the record itself. This can be more than are shown: after a
        // quiet fortnight the old day is still recorded, yet outside the window.
        size_t kept;
    };
    // With the clock set back, day 1005 collects its own 20 and the 5 and 1 of the two earlier
    // dates, which makes 26. After the jump to 1020 the window starts on 1007, so days 1000 and
    // 1001 go.
    const Case cases[] = {
        {"twenty days in a row keep the last fourteen",
         [] {
             std::vector<Step> steps;
             for (int32_t d = 0; d < 20; ++d) {
                 steps.push_back({1000 + d, 1.0 + d});
             }
             return steps;
         }(),
         1019,
         [] {
             std::vector<std::pair<int32_t, double>> shown;
             // Starts at 6 because the window ending on 1019 begins on 1006.
             for (int32_t d = 6; d < 20; ++d) {
                 shown.emplace_back(1000 + d, 1.0 + d);
             }
             return shown;
         }(),
         14},
        {"a clock set back credits the newest day",
         {{1000, 10}, {1005, 20}, {990, 5}, {1004, 1}},
         1000,
         {{1000, 10}, {1005, 26}},
         2},
        {"the window is seen from the newest day while the clock is behind it",
         {{1005, 20}},
         900,
         {{1005, 20}},
         1},
        {"a jump forward drops the days that left the window",
         {{1000, 10}, {1001, 10}, {1020, 3}},
         1020,
         {{1020, 3}},
         1},
        {"a quiet fortnight shows nothing", {{1000, 10}}, 1014, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatistics s;
        for (const Step& step : c.steps) {
            s.AddEarnings(1, step.amount, step.today);
        }
        EXPECT_EQ(Earning(s, c.shownOn), c.shown);
        EXPECT_EQ(s.days.size(), c.kept);
        // Strictly rising, so this also shows that no day is held twice.
        for (size_t i = 1; i < s.days.size(); ++i) {
            EXPECT_LT(s.days[i - 1].day, s.days[i].day);
        }
    }
}

TEST(PlayerStatisticsTest, LocalDayFollowsTheTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = old != nullptr ? old : "";
    // 2026-12-25 12:00 UTC is day 20812 since 1970-01-01 in UTC.
    const DateTime noon = DateTime::FromTicks(
        DateTime::kUnixEpochTicks + (20812LL * 86400 + 12 * 3600) * DateTime::kTicksPerSecond);
    struct Case {
        const char* zone;
        int32_t day;
    };
    // In a POSIX TZ string the sign is the reverse of the usual one. XST-14 is 14 hours ahead of
    // UTC, so noon becomes 02:00 on the next day; YST13 is 13 hours behind, so noon becomes 23:00
    // on the day before.
    for (const Case c : {Case{"UTC0", 20812}, Case{"XST-14", 20813}, Case{"YST13", 20811}}) {
        setenv("TZ", c.zone, 1);
        // Makes the C library take up the changed TZ before the local day is worked out.
        tzset();
        EXPECT_EQ(LocalDayOf(noon), c.day) << c.zone;
    }
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        // Removed rather than set to an empty text, which the C library does not treat like a
        // missing variable.
        unsetenv("TZ");
    }
    tzset();
}

class StatisticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orvane_statistics_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& p, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when the function returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    static PlayerStatistics Sample() {
        PlayerStatistics s;
        // 1.5e40 is far beyond any 64-bit integer, so the round trip shows that large amounts
        // survive as floating point. The two days lie three apart and both stay within the window.
        s.AddEarnings(2, 1.5e40, 20000);
        s.AddEarnings(1, 7, 20003);
        s.AddSecondsPlayed(3600.25);
        s.trucksTapped = 12;
        s.missionsFinished = 3;
        s.resets = 2;
        s.SeeIncomePerSecond(4.5e12);
        return s;
    }
    static void ExpectSame(const PlayerStatistics& a, const PlayerStatistics& b) {
        // Comparing the JSON covers every saved field at once; the checks after it say more
        // plainly which one differs.
        EXPECT_EQ(StatisticsToJson(a), StatisticsToJson(b));
        EXPECT_DOUBLE_EQ(a.lifetimeEarnings, b.lifetimeEarnings);
        EXPECT_EQ(a.projectEarnings, b.projectEarnings);
        EXPECT_EQ(a.trucksTapped, b.trucksTapped);
        EXPECT_EQ(a.days.size(), b.days.size());
    }
    fs::path dir;
    LogCapture log;
};

TEST_F(StatisticsFileTest, RoundTripKeepsACopyOfTheFileItReplaces) {
    const StatisticsFile file(dir.string());
    ExpectSame(file.Load(), PlayerStatistics{});
    // Load on an empty folder must not create a file.
    EXPECT_FALSE(fs::exists(file.Path()));

    PlayerStatistics s = Sample();
    ASSERT_TRUE(file.Save(s));
    ExpectSame(file.Load(), s);
    const std::string first = Read(file.Path());
    s.trucksTapped += 1;
    ASSERT_TRUE(file.Save(s));
    // The second save has to leave the first file's exact bytes in the copy.
    EXPECT_EQ(Read(file.Path() + ".bak"), first);
    ExpectSame(file.Load(), s);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StatisticsFileTest, AnUnreadableFileIsKeptAsideAndTheCountGoesOn) {
    // Fifty levels, well past the four the reader allows.
    const std::string tooDeep = std::string(50, '[') + std::string(50, ']');
    // Valid JSON apart from its size: the padding alone is as long as the limit, so the whole is
    // over it.
    const std::string tooLarge =
        "{\"resets\":1,\"pad\":\"" + std::string(StatisticsFile::kMaxFileBytes, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{\"trucksTapped\": 3,"},
        {"a list", "[1, 2]"},
        {"too deep", tooDeep},
        {"too large", tooLarge},
        {"a count of the wrong kind", "{\"trucksTapped\": \"many\"}"},
        {"a fraction of a truck", "{\"trucksTapped\": 1.5}"},
        {"days of the wrong shape", "{\"days\": [{\"day\": \"monday\", \"earned\": 1}]}"},
        {"projects that are not amounts", "{\"projectEarnings\": [1, null]}"},
    };
    for (const bool withCopy : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withCopy ? ", with a copy" : ""));
            fs::remove_all(dir);
            fs::create_directories(dir);
            const StatisticsFile file(dir.string());
            if (withCopy) {
                ASSERT_TRUE(file.Save(Sample()));
                // A good save renamed to .bak gives the state in which the copy is whole and the
                // main file is the only bad one.
                fs::rename(file.Path(), file.Path() + ".bak");
            }
            Write(file.Path(), c.text);
            // Drops whatever was logged during the set-up, so the count below is Load's alone.
            log.Clear();
            const PlayerStatistics loaded = file.Load();
            ExpectSame(loaded, withCopy ? Sample() : PlayerStatistics{});
            // Just the bad file is an error; going on from the copy or starting afresh is logged
            // as a warning.
            EXPECT_EQ(log.Errors().size(), 1u);
            // Nothing is lost: the unreadable text is kept, byte for byte.
            EXPECT_EQ(Read(file.Path() + ".corrupt"), c.text);
            // Saving must work again right after the recovery.
            ASSERT_TRUE(file.Save(loaded));
            ExpectSame(file.Load(), loaded);
        }
    }
}

TEST_F(StatisticsFileTest, OddButReadableValuesAreTakenInRange) {
    std::string error;
    const auto s = StatisticsFromJson(
        R"({"trucksTapped": -4, "secondsPlayed": -1, "lifetimeEarnings": 1e308,
            "days": [{"day": 30, "earned": 2}, {"day": 10, "earned": 1}, {"day": 30, "earned": 3},
                     {"day": 9999999999, "earned": 9}], "unknown": {"kept": false}})",
        error);
    ASSERT_TRUE(s.has_value()) << error;
    // Negative counts and seconds are raised to 0 and do not fail the read.
    EXPECT_EQ(s->trucksTapped, 0);
    EXPECT_EQ(s->secondsPlayed, 0);
    EXPECT_DOUBLE_EQ(s->lifetimeEarnings, 1e308);
    // Day 10 lies outside the fortnight ending on day 30; a day past any calendar is dropped.
    ASSERT_EQ(s->days.size(), 1u);
    EXPECT_EQ(s->days[0].day, 30);
    // The two entries for day 30 are added together, 2 + 3.
    EXPECT_DOUBLE_EQ(s->days[0].earned, 5);
}

}  // namespace
}  // namespace orvane
