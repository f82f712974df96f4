/*
 * Pins down the text format of the two save records and the strictness of their parsers. Some
 * tests write a record, look for fragments of the text and read it back; others feed texts that
 * must be refused and compare the exact message. The paths in those messages are JSON pointers
 * with list positions counted from 0, so a change in wording or path form breaks these tests. Each
 * test builds its own records, so they can run in any order.
 */
#include "game/state/SaveJson.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

TEST(SaveJsonTest, GlobalDataRoundTripsInDeclarationOrder) {
    PlayerSaveDataToSave data;
    data.versionNumber = 1;
    data.unclaimedGems = 7;
    // The sum is 0.30000000000000004 as a double, so a writer that rounds to 15 digits would give
    // back 0.3 and fail the exact comparison below.
    data.totalEarningsAllTime = 0.1 + 0.2;
    data.currentProject = 2;
    // Widened to double, 0.1f would print as 0.10000000149011612. The text check below demands the
    // short float form, 0.1.
    data.timeRemainingBeforeDisastersRepopulate = 0.1f;
    data.disasterSeeds = {5, -3};
    data.activeDisaster = DisasterSaveData(99, 1.5f);
    data.activeBoosts.emplace_back(2, DateTime::FromFileTimeUtc(1234), true);
    data.currencyTotals = {1e300, 2.5};
    data.lastActiveTimes = {JsonDateTime{0}, JsonDateTime{133'000'000'000'000'000}};

    const std::string text = GlobalDataToJson(data);
    EXPECT_EQ(text.find("{\"versionNumber\":1,\"unclaimedGems\":7,"), 0u) << text;
    EXPECT_NE(text.find("\"timeRemainingBeforeDisastersRepopulate\":0.1,"), std::string::npos);
    // This date was never set above, so the fragment shows that defaults are written out and not
    // skipped.
    EXPECT_NE(text.find("\"lastPrestigeDate\":{\"value\":0}"), std::string::npos);

    PlayerSaveDataToSave back;
    std::string error;
    ASSERT_TRUE(GlobalDataFromJson(text, back, error)) << error;
    EXPECT_EQ(back.totalEarningsAllTime, 0.1 + 0.2);
    EXPECT_EQ(back.timeRemainingBeforeDisastersRepopulate, 0.1f);
    EXPECT_EQ(back.disasterSeeds, data.disasterSeeds);
    ASSERT_TRUE(back.activeDisaster);
    EXPECT_EQ(back.activeDisaster->seed, 99);
    ASSERT_EQ(back.activeBoosts.size(), 1u);
    EXPECT_EQ(back.activeBoosts[0].timeStartedConvertedForSaving.value, 1234);
    EXPECT_TRUE(back.activeBoosts[0].isAdReward);
    EXPECT_EQ(back.currencyTotals, data.currencyTotals);
    EXPECT_EQ(back.lastActiveTimes, data.lastActiveTimes);
    // Writing the parsed record again compares every written member at once, including those
    // without an expectation of their own.
    EXPECT_EQ(GlobalDataToJson(back), text);
}

TEST(SaveJsonTest, AmountsThatAreNotFiniteAreWrittenAsZero) {
    const double inf = std::numeric_limits<double>::infinity();
    PlayerSaveDataToSave data;
    data.totalEarningsAllTime = inf;
    data.highestEverMainCurrency = std::nan("");
    data.currencyTotals = {-inf, 4};
    data.totalsEarnedThisPrestige = {inf};
    const std::string text = GlobalDataToJson(data);
    // JSON has no form for infinity or NaN, and null is the usual way out of a JSON writer, so the
    // word must not appear.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    PlayerSaveDataToSave back;
    std::string error;
    ASSERT_TRUE(GlobalDataFromJson(text, back, error)) << error;
    EXPECT_EQ(back.totalEarningsAllTime, 0);
    EXPECT_EQ(back.currencyTotals, (std::vector<double>{0, 4}));
    EXPECT_EQ(back.totalsEarnedThisPrestige, std::vector<double>{0});
    ProjectSaveData project;
    project.pendingWelcomeBackCurrency = inf;
    EXPECT_EQ(ProjectToJson(project).find("null"), std::string::npos);
}

TEST(SaveJsonTest, NoRunningDisasterIsSeedZero) {
    PlayerSaveDataToSave data;
    const std::string text = GlobalDataToJson(data);
    EXPECT_NE(text.find("\"activeDisaster\":{\"seed\":0,\"timeRemaining\":0"), std::string::npos);
    // The target starts with a running disaster, so the final check shows that seed 0 clears it
    // and does not just leave an empty field empty.
    data.activeDisaster = DisasterSaveData(5, 10);
    std::string error;
    ASSERT_TRUE(GlobalDataFromJson(text, data, error));
    EXPECT_FALSE(data.activeDisaster);
}

TEST(SaveJsonTest, ProjectTextHasNoNumberAndRoundTrips) {
    auto save = PlayerSaveData::NewGame();
    ProjectSaveData& project = save->GetProject(1);
    project.timesReset = 2;
    project.phases[3].bonusesPurchased = {false, true, false, true};
    // Two thirds has no finite binary or decimal form, so it survives only if enough digits are
    // written.
    project.phases[3].fractionOfCycleRemaining = 2.0f / 3;
    const std::string text = ProjectToJson(project);
    EXPECT_EQ(text.find("projectNumber"), std::string::npos);
    ProjectSaveData back;
    std::string error;
    ASSERT_TRUE(ProjectFromJson(text, back, error)) << error;
    ASSERT_EQ(back.phases.size(), 15u);
    EXPECT_EQ(back.phases[3].bonusesPurchased, project.phases[3].bonusesPurchased);
    EXPECT_EQ(back.phases[3].fractionOfCycleRemaining, 2.0f / 3);
    EXPECT_EQ(back.timesReset, 2);
}

TEST(SaveJsonTest, UnreadableTextsAreRefusedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 3000000000 is a whole number but lies above 2147483647, so it gets the range message and not
    // the type message.
    for (const Case& c :
         {Case{"not json", "not valid JSON"}, Case{"[1,2]", "/: is not an object"},
          Case{R"({"currentProject":"two"})", "/currentProject: is not a whole number"},
          Case{R"({"unclaimedGems":3000000000})", "/unclaimedGems: is out of range"},
          Case{R"({"currencyTotals":[1,"x"]})", "/currencyTotals/1: is not a number"},
          Case{R"({"activeBoosts":[{"boostIndex":true}]})",
               "/activeBoosts/0/boostIndex: is not a whole number"},
          Case{R"({"lastActiveTimes":{}})", "/lastActiveTimes: is not a list"}}) {
        PlayerSaveDataToSave data;
        // This value would be lost if the parser wrote into the record before it had found the
        // error.
        data.unclaimedGems = 42;
        std::string error;
        EXPECT_FALSE(GlobalDataFromJson(c.text, data, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(data.unclaimedGems, 42);
    }
    ProjectSaveData project;
    project.timesReset = 3;
    std::string error;
    // timesReset is valid here and still must not reach the record, because the phase list fails.
    EXPECT_FALSE(ProjectFromJson(R"({"timesReset":1,"phases":[{"level":1}]})", project, error));
    EXPECT_EQ(error, "/phases: must hold 15 phases");
    // This list is too short as well, but the message names the level: the members of a phase are
    // checked before the phases are counted.
    EXPECT_FALSE(ProjectFromJson(R"({"phases":[{"level":1.5}]})", project, error));
    EXPECT_EQ(error, "/phases/0/level: is not a whole number");
    EXPECT_EQ(project.timesReset, 3);
}

// The texts arrive inside the backend's answer strings, so the answer's own depth check never
// saw them; a text nested tens of thousands deep would overflow the stack when copied.
TEST(SaveJsonTest, DeeplyNestedTextsAreRefused) {
    // The brackets balance, so the text is valid JSON and only its depth can cause the refusal.
    const std::string deep =
        R"({"currencyTotals":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    PlayerSaveDataToSave data;
    ProjectSaveData project;
    std::string error;
    EXPECT_FALSE(GlobalDataFromJson(deep, data, error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
    EXPECT_FALSE(ProjectFromJson(deep, project, error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
}

}  // namespace
}  // namespace orvane
