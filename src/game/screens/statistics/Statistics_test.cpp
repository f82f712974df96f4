/*
 * Runs the tracker and the overlay in a ticking world against a temporary data folder, and checks
 * the day functions on their own. The fixture loads the balance from the source tree, gives each
 * test a folder named after it and fails a test that leaves errors in the log. One test changes
 * the save data by hand and follows the counts through a reset, time in the background, hiding and
 * a reload from the file. The other starts from a stored record and reads the labels and bars.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/ContextFixture.h"
#include "game/data/MyUtils.h"
#include "game/screens/statistics/IncomeChart.h"
#include "game/screens/statistics/StatisticsOverlay.h"
#include "game/screens/statistics/StatisticsScreens.h"
#include "game/screens/statistics/StatisticsTracker.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class StatisticsTest : public ContextFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orvane_statistics_screen_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an interrupted run would otherwise be loaded as this test's starting
        // record.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_FALSE(LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance));
        ctx = std::make_unique<GameContext>(context());
        // Has to be set before a tracker is made, since its constructor decides there whether it
        // has a file.
        ctx->dataDir = dir;
    }
    void TearDown() override {
        // The tracker refers to *ctx and may still save on its way out, so the world goes before
        // the folder and before the fixture's members.
        world.reset();
        fs::remove_all(dir);
        EXPECT_TRUE(log.Errors().empty());
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(1.0f / 60.0f);
        }
    }
    StatisticsTracker* MakeTracker() {
        StatisticsTracker* tracker = BuildStatisticsTracker(*world, nullptr, *ctx);
        // One frame runs before the test changes anything, so the baseline is in place and later
        // changes count as rises.
        Ticks(1);
        return tracker;
    }
    int32_t Today() const { return LocalDayOf(save->Now()); }

    LogCapture log;
    fs::path dir;
    std::unique_ptr<GameContext> ctx;
};

TEST_F(StatisticsTest, TrackerCountsWhatTheGameCounts) {
    StatisticsTracker* tracker = MakeTracker();
    const PlayerStatistics& s = tracker->statistics();
    // The frame in MakeTracker has already added play time, so the checks below compare with this
    // value.
    const double played = s.secondsPlayed;

    save->EarnCurrency(100);
    // The world map credits a project that is not on screen straight into its lists.
    save->GetProject(2).PurchaseProject();
    // An entry appended here has no baseline in the tracker yet, which then counts it from 0.
    save->data.totalsEarnedThisPrestige.resize(2);
    save->data.totalsEarnedThisPrestige[1] += 40;
    save->data.trucksCollected += 2;
    save->data.disastersCompleted += 1;
    Ticks(1);
    // A reset lowers the project's earnings since its reset: no earnings, one reset.
    save->GetProject(1).timesReset += 1;
    save->data.SetCurrentProjectEarnedThisPrestige(0);
    Ticks(1);
    save->EarnCurrency(5);
    Ticks(1);

    // 100 and 40 before the reset and 5 after it make 145; the fall to 0 takes nothing away.
    // Project 1 has 100 + 5 = 105 of it.
    EXPECT_DOUBLE_EQ(s.lifetimeEarnings, 145);
    EXPECT_EQ(s.projectEarnings, (std::vector<double>{105, 40}));
    EXPECT_EQ(s.trucksTapped, 2);
    EXPECT_EQ(s.missionsFinished, 1);
    EXPECT_EQ(s.resets, 1);
    EXPECT_DOUBLE_EQ(s.History(Today()).back().earned, 145);
    EXPECT_NEAR(s.secondsPlayed - played, 3.0 / 60, 1e-6);

    // Time in the background is not played.
    world->NotifyPause(true);
    Ticks(60);
    world->NotifyPause(false);
    world->NotifyFocus(false);
    Ticks(60);
    world->NotifyFocus(true);
    Ticks(60);
    // Of the 180 ticks since the last check only the 60 after the focus came back count, so 3 + 60
    // = 63 frames.
    EXPECT_NEAR(s.secondsPlayed - played, 63.0 / 60, 1e-4);

    // The screen going saves the record; a load that replaces the state while it is hidden
    // is not earnings, and the next tracker goes on from the file.
    tracker->object().SetActive(false);
    save->data.SetCurrentProjectEarnedThisPrestige(1e9);
    save->data.trucksCollected += 50;
    // Showing the tracker again takes a new baseline that already holds the 1e9 and the 50 trucks,
    // so the next frame sees no rise.
    tracker->object().SetActive(true);
    Ticks(1);
    EXPECT_DOUBLE_EQ(s.lifetimeEarnings, 145);
    EXPECT_EQ(s.trucksTapped, 2);
    world->Destroy(&tracker->object());
    Ticks(1);
    // The new tracker knows only what the first one wrote to the file.
    const PlayerStatistics& again = MakeTracker()->statistics();
    EXPECT_DOUBLE_EQ(again.lifetimeEarnings, 145);
    EXPECT_EQ(again.trucksTapped, 2);
    EXPECT_EQ(again.resets, 1);
}

TEST_F(StatisticsTest, ScreenShowsTheRecordAndTheChart) {
    // Yesterday's income comes from the file, today's from the game.
    PlayerStatistics stored;
    stored.AddEarnings(1, 4000, Today() - 1);
    stored.trucksTapped = 7;
    // 3900 seconds are 65 minutes, shown as 1h05; the few frames played on top stay within that
    // minute.
    stored.secondsPlayed = 3900;
    // Must be written before MakeTracker, as the file is read only in the tracker's constructor.
    ASSERT_TRUE(StatisticsFile(dir.string()).Save(stored));
    StatisticsTracker* tracker = MakeTracker();
    save->EarnCurrency(1000);
    Ticks(1);

    SceneObject* overlay =
        world->CreateFromTemplate(StatisticsOverlayTemplate(*ctx, MakeRef(tracker)));
    Ticks(2);
    const StatisticsOverlay* screen = overlay->GetComponent<StatisticsOverlay>();
    ASSERT_NE(screen, nullptr);
    // 4000 from the file and 1000 earned now.
    EXPECT_EQ(screen->text_LifetimeEarnings->text(), "#5K");
    EXPECT_EQ(screen->text_TrucksTapped->text(), "7");
    EXPECT_EQ(screen->text_TimePlayed->text().substr(0, 3), "1h0");
    EXPECT_TRUE(log.Contains("Statistics: earned #5K, played 1h05, trucks tapped 7"));
    // Project 1 is bought; project 2 neither bought nor earning.
    EXPECT_TRUE(screen->projectRows[0]->active());
    EXPECT_EQ(screen->projectValues[0]->text(), "#5K");
    EXPECT_FALSE(screen->projectRows[1]->active());

    const IncomeChart* chart = screen->chart.Get();
    const auto& today = chart->columns.back();
    const auto& yesterday = chart->columns[PlayerStatistics::kHistoryDays - 2];
    EXPECT_EQ(today.text_Amount->text(), "#1K");
    EXPECT_EQ(yesterday.text_Amount->text(), "#4K");
    EXPECT_EQ(today.text_Day->text(), "Today\n" + std::to_string(DayOfMonth(Today())));
    EXPECT_EQ(yesterday.text_Day->text(), std::string(WeekdayName(Today() - 1)) + "\n" +
                                              std::to_string(DayOfMonth(Today() - 1)));
    EXPECT_FLOAT_EQ(yesterday.bar->layout().sizeOffset.y, chart->maxBarHeight);
    // 1000 against the best day's 4000 is a quarter: 82.5 of the 330 BuildChart sets, well above
    // minBarHeight.
    EXPECT_FLOAT_EQ(today.bar->layout().sizeOffset.y, chart->maxBarHeight / 4);
    // The oldest day earned nothing, so its bar is hidden and its amount empty.
    EXPECT_FALSE(chart->columns.front().bar->active());
    EXPECT_EQ(chart->columns.front().text_Amount->text(), "");
}

TEST(IncomeChartTest, DayNames) {
    // 2026-12-25, a Friday, is day 20812; 1970-01-01 a Thursday.
    EXPECT_STREQ(WeekdayName(20812), "Fri");
    EXPECT_STREQ(WeekdayName(0), "Thu");
    EXPECT_STREQ(WeekdayName(20814), "Sun");
    EXPECT_EQ(DayOfMonth(20812), 25);
    EXPECT_EQ(DayOfMonth(20813), 26);
}

}  // namespace
}  // namespace orvane
