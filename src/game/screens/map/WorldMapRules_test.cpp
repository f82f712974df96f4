/*
 * Checks the map's rules and the collect-all action against a small world of four projects with
 * round prices and star needs. The rule tests set flags and currency on a save and compare the
 * answers, partly through a table of cases. The collect-all test plays projects, moves the world's
 * clock and passes the game's seconds by hand, so that the two clocks can be told apart. The
 * fixture gives the save a folder of its own, since banking writes a save.
 */
#include "game/screens/map/WorldMapRules.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/calculator/CalculatorFixture.h"
#include "game/state/Globals.h"
#include "game/state/SaveFileWriter.h"

namespace orvane {
namespace {

using testing::CalculatorWorld;

// Builds the four-project world and a temporary save folder for a test, and removes the folder
// afterwards.
struct WorldMapRulesTest : ::testing::Test {
    CalculatorWorld w;
    std::string folder;

    WorldMapRulesTest() {
        w.projects.projects.resize(4);
        // Project k needs k - 1 stars and costs 100 x k.
        for (int32_t k = 1; k <= 4; ++k) {
            w.projects.projects[static_cast<size_t>(k - 1)].starsRequired = k - 1;
            w.projects.projects[static_cast<size_t>(k - 1)].cost = 100.0 * k;
        }
        char pattern[] = "/tmp/orvane-map-XXXXXX";
        // mkdtemp fills in the X's in place, which is why the pattern is a writable array and not
        // a string literal.
        folder = ::mkdtemp(pattern) != nullptr ? pattern : "";
        w.save->SetPersistentDataPath(folder);
        w.save->data.versionNumber = Globals::versionNumber;
        w.save->hasLoadedOnce = true;
    }
    ~WorldMapRulesTest() override {
        // The writer is flushed before the folder goes, so that a pending save does not land in a
        // folder that is being deleted.
        SaveFileWriter::Shared().Flush();
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Project n bought, with a helper on phase 1: 10 a cycle, one cycle a second.
    void Played(int32_t n) {
        ProjectSaveData& p = w.save->GetProject(n);
        p.isPurchased = true;
        // Levels 1 to 15 are cleared first so that phase 1, raised just below, is the one phase
        // with a level.
        for (int i = 1; i <= 15; ++i) {
            p.GetPhaseSaveData(i).level = 0;
        }
        p.GetPhaseSaveData(1).level = 1;
        p.GetPhaseSaveData(1).helperLevel = 1;
        w.Balance(1).time = 1;
        // Stamps the project's last active time with the world's present time. Earnings are
        // counted from here, so a test must call Advance afterwards to have something to bank.
        p.StillActive();
    }
};

TEST_F(WorldMapRulesTest, StarsShowCountriesAndOfferProjects) {
    using namespace WorldMapRules;
    const ProjectData& list = w.projects;
    // One row per save state. The two arrays hold the expected answers for projects 1 to 4, at
    // index k - 1. With 1 star and needs of 0, 1, 2 and 3, projects 1 to 3 are visible; projects 1
    // and 2 have enough stars, but 1 counts as bought, so just 2 is buyable.
    const struct {
        const char* name;
        void (*prepare)(PlayerSaveData&);
        int32_t stars;
        bool visible[4];
        bool buyable[4];
    } cases[] = {
        {"new game",
         [](PlayerSaveData&) {},
         0,
         {true, true, false, false},
         {false, false, false, false}},
        {"project 1 completed",
         [](PlayerSaveData& s) { s.GetProject(1).isCompleted = true; },
         1,
         {true, true, true, false},
         {false, true, false, false}},
        // A reset keeps the star: what it unlocked stays available.
        {"project 1 completed, then reset",
         [](PlayerSaveData& s) { s.GetProject(1).wasCompleted = true; },
         1,
         {true, true, true, false},
         {false, true, false, false}},
        {"two stars, project 2 bought",
         [](PlayerSaveData& s) {
             // The two stars come from different flags, one from a project completed now and one
             // from a project completed before a reset. Both count.
             s.GetProject(1).isCompleted = true;
             s.GetProject(2).isPurchased = true;
             s.GetProject(2).wasCompleted = true;
         },
         2,
         {true, true, true, true},
         {false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh save for each row, so flags set by one case cannot carry over into the next.
        auto save = PlayerSaveData::NewGame();
        c.prepare(*save);
        EXPECT_EQ(Stars(*save), c.stars);
        for (int32_t k = 1; k <= 4; ++k) {
            EXPECT_EQ(CountryVisible(*save, list, k), c.visible[k - 1]) << k;
            EXPECT_EQ(Buyable(*save, list, k), c.buyable[k - 1]) << k;
        }
    }
    // Project 1 counts as bought even when its record says otherwise; a project past the
    // end of the records counts as not bought.
    auto save = PlayerSaveData::NewGame();
    save->GetProject(1).isPurchased = false;
    EXPECT_TRUE(IsPurchased(*save, 1));
    EXPECT_FALSE(IsPurchased(*save, 9));
    EXPECT_EQ(save->projects->size(), 1u) << "asking does not create records";
}

TEST_F(WorldMapRulesTest, TheMapButtonAlertsWhileAProjectCanBeBoughtAndPaidFor) {
    using namespace WorldMapRules;
    PlayerSaveData& save = *w.save;
    // No star yet, and project 2 needs one, so the price is not what decides here.
    EXPECT_FALSE(AnyProjectToBuy(save, w.projects));
    save.GetProject(1).isCompleted = true;
    save.data.currencyTotals = {199};
    EXPECT_FALSE(AnyProjectToBuy(save, w.projects)) << "project 2 costs 200";
    save.data.currencyTotals = {200};
    EXPECT_TRUE(AnyProjectToBuy(save, w.projects));
    // With project 2 bought, project 3 is next, but it needs 2 stars and there is 1, so the alert
    // goes out although the currency is still there.
    save.GetProject(2).isPurchased = true;
    EXPECT_FALSE(AnyProjectToBuy(save, w.projects));
    EXPECT_TRUE(CollectAllShown(save));
    save.GetProject(2).isPurchased = false;
    EXPECT_FALSE(CollectAllShown(save));
}

TEST_F(WorldMapRulesTest, CollectAllBanksProjectsNotOnScreenOnceInTenSeconds) {
    PlayerSaveData& save = *w.save;
    Played(1);
    Played(2);
    Played(3);
    // Project 3 was played like the others, so it would add to the banked sum if the check for
    // bought projects were dropped.
    save.GetProject(3).isPurchased = false;
    save.data.currentProject = 1;
    // One boost that has run out, one still running (both x2 output, an hour long).
    save.data.activeBoosts.emplace_back(0, w.now.AddSeconds(-3700), false);
    save.data.activeBoosts.emplace_back(0, w.now.AddSeconds(-10), false);
    // The boosts are now 3720 and 30 seconds old. Against an hour of 3600 seconds, the first has
    // run out and the second has not.
    w.Advance(20);
    // A marker value: a save puts the counter back to 0, so reading 0 or 42 later tells whether
    // one took place.
    PlayerSaveData::timeSinceLastSave = 42;

    // What the map's pin previews is what collect-all banks.
    const double preview = w.calc->GetCurrencyEarnedSinceLastActive(2, false);
    // The preview above has to be read before the press, because the press moves project 2's last
    // active time up to now.
    CollectAll collect;
    const auto first = collect.Press(save, *w.calc, 100.0f);
    EXPECT_TRUE(first.accepted);
    EXPECT_GT(first.banked, 0);
    // Project 1 is on screen and project 3 is not bought, so the whole sum must be what project 2
    // earned.
    EXPECT_DOUBLE_EQ(first.banked, preview);
    ASSERT_GE(save.data.currencyTotals.size(), 2u);
    EXPECT_DOUBLE_EQ(save.data.currencyTotals[1], first.banked);
    EXPECT_DOUBLE_EQ(save.data.totalsEarnedThisPrestige[1], first.banked);
    EXPECT_DOUBLE_EQ(save.data.currencyTotals[0], 0) << "the project on screen is never banked";
    EXPECT_EQ(save.data.totalEarningsAllTime, 0);
    EXPECT_EQ(save.GetProject(2).lastActiveTime(), w.now);
    EXPECT_EQ(save.GetProject(3).lastActiveTime(), w.now.AddSeconds(-20)) << "not bought";
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0) << "banked, so saved";
    ASSERT_EQ(save.data.activeBoosts.size(), 1u) << "the expired boost is removed";
    EXPECT_EQ(save.data.activeBoosts[0].timeStarted(), w.now.AddSeconds(-30));

    // The world's clock moves 20 seconds while the game seconds passed below move 9.9, so project
    // 2 has earnings waiting that the guard must hold back.
    w.Advance(20);
    EXPECT_FALSE(collect.Press(save, *w.calc, 109.9f).accepted);
    EXPECT_DOUBLE_EQ(save.data.currencyTotals[1], first.banked);
    // The device's clock moving does not open the guard; the game's clock does.
    const auto second = collect.Press(save, *w.calc, 110.0f);
    // 110 - 100 is exactly 10, which is no longer below the guard, so the limit itself is
    // accepted.
    EXPECT_TRUE(second.accepted);
    EXPECT_GT(second.banked, 0);

    // Nothing to bank: nothing saved.
    PlayerSaveData::timeSinceLastSave = 42;
    const auto third = collect.Press(save, *w.calc, 130.0f);
    // The guard is long open at 130, but the world's clock has not moved since the second press,
    // so project 2 has had no time to earn.
    EXPECT_TRUE(third.accepted);
    EXPECT_EQ(third.banked, 0);
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 42);
}

}  // namespace
}  // namespace orvane
