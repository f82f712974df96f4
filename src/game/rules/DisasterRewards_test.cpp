/*
 * Checks card derivation and table loading against small hand-made tables and the shipped disaster
 * file. Seeds are fixed, so each run sees the same draws and the statistical checks cannot
 * flicker. Derivation tests sweep seeds and look at tiers, odds and amounts; one loading test
 * breaks a good JSON text in one place at a time and expects the error to name the file and the
 * path. Changing the draw order or the number of discarded draws changes the cards pinned here.
 */
#include "game/rules/DisasterRewards.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Boost5x30m is in both the Rare and the Legendary list, so an id from these tables does not
// always show its tier; the tier test puts in distinct ids for that reason.
DisasterRewardTables SmallTables() {
    DisasterRewardTables t;
    t.rewardItemIds_Common = {"Boost2x1h", "Boost3x1h"};
    t.rewardItemIds_Rare = {"Boost2x4h", "Boost5x30m"};
    t.rewardItemIds_Legendary = {"Boost10x15m", "Boost5x30m"};
    t.superCurrencyMax_Common = 25;
    t.superCurrencyMax_Rare = 75;
    t.superCurrencyMax_Legendary = 200;
    t.durations = {21600, 43200, 86400};
    t.countries = {{"Mali", {DisasterType::Drought}}};
    return t;
}

// Repeats the steps that derivation takes before its category draw, so the 1000 here must stay
// equal to kDiscardedDraws. Returns the raw draw from 0 to 100.
int32_t CategoryDraw(int32_t seed) {
    SeededGenerator rng;
    rng.SetSeed(seed);
    for (int i = 0; i < 1000; ++i) {
        rng.RandomRange(0, 10);
    }
    return rng.RandomRange(0, 100);
}

bool IsGem(const Reward& r) {
    return r.superCurrencyActual > 0 && r.itemId.empty();
}
bool IsItem(const Reward& r) {
    return !r.itemId.empty() && r.superCurrencyMax == 0;
}

// Each raw draw is checked beside its card: 95 is above 90 (Legendary, three rewards), 89 is at
// most 90 (Rare, two), 59 is at most 60 (Common, one).
TEST(DisasterRewardsTest, KnownSeedsGiveKnownCards) {
    const DisasterRewardTables tables = SmallTables();
    SeededGenerator rng;

    EXPECT_EQ(CategoryDraw(1), 95);
    const DerivedDisaster one = DeriveDisasterRewards(1, tables, rng);
    EXPECT_EQ(one.category, DisasterCategory::Legendary);
    ASSERT_EQ(one.rewards.size(), 3u);
    EXPECT_TRUE(IsItem(one.rewards[0]));
    EXPECT_TRUE(one.rewards[0].itemId == "Boost10x15m" || one.rewards[0].itemId == "Boost5x30m");

    EXPECT_EQ(CategoryDraw(2), 89);
    const DerivedDisaster two = DeriveDisasterRewards(2, tables, rng);
    EXPECT_EQ(two.category, DisasterCategory::Rare);
    ASSERT_EQ(two.rewards.size(), 2u);
    EXPECT_TRUE(IsGem(two.rewards[0]));
    EXPECT_EQ(two.rewards[0].superCurrencyMax, 75);
    // 75 * 0.7f floors to 52, the lowest amount a Rare gem reward can pay with these tables.
    EXPECT_GE(two.rewards[0].superCurrencyActual, 52);

    EXPECT_EQ(CategoryDraw(7), 59);
    const DerivedDisaster seven = DeriveDisasterRewards(7, tables, rng);
    EXPECT_EQ(seven.category, DisasterCategory::Common);
    ASSERT_EQ(seven.rewards.size(), 1u);
    EXPECT_TRUE(IsGem(seven.rewards[0]));
    EXPECT_EQ(seven.rewards[0].superCurrencyMax, 25);
}

TEST(DisasterRewardsTest, LowerRewardsUseLowerTiers) {
    // Distinct ids and maxima per tier show which tier each reward came from.
    DisasterRewardTables tables = SmallTables();
    tables.rewardItemIds_Common = {"C"};
    tables.rewardItemIds_Rare = {"R"};
    tables.rewardItemIds_Legendary = {"L"};
    tables.superCurrencyMax_Common = 10;
    tables.superCurrencyMax_Rare = 20;
    tables.superCurrencyMax_Legendary = 40;
    const std::map<int32_t, std::pair<std::string, int32_t>> tierOf = {
        {0, {"L", 40}}, {1, {"R", 20}}, {2, {"C", 10}}};
    SeededGenerator rng;
    int legendary = 0;
    for (int32_t seed = 1; seed < 600; ++seed) {
        const DerivedDisaster card = DeriveDisasterRewards(seed, tables, rng);
        if (card.category != DisasterCategory::Legendary) {
            continue;
        }
        ++legendary;
        for (size_t i = 0; i < card.rewards.size(); ++i) {
            const Reward& r = card.rewards[i];
            const auto& [id, max] = tierOf.at(static_cast<int32_t>(i));
            // An item reward has a maximum of 0, which no tier here uses, so its id must match; a
            // gem reward has an empty id, so its maximum must match.
            EXPECT_TRUE(r.itemId == id || r.superCurrencyMax == max) << "seed " << seed;
        }
    }
    // Fails if no seed reached the checks in the loop, which would otherwise pass untested.
    EXPECT_GT(legendary, 0);
}

TEST(DisasterRewardsTest, CategoriesFollowTheirOdds) {
    const DisasterRewardTables tables = SmallTables();
    SeededGenerator rng;
    int counts[3] = {0, 0, 0};
    // 6060 is 60 times 101, so the expected counts come out whole: 3660, 1800 and 600, each with a
    // margin of 202.
    const int n = 6060;
    for (int32_t seed = 1; seed <= n; ++seed) {
        ++counts[static_cast<int>(DeriveDisasterRewards(seed, tables, rng).category)];
    }
    // 61 : 30 : 10 of 101, within a few percent.
    EXPECT_NEAR(counts[0], n * 61 / 101, n / 30);
    EXPECT_NEAR(counts[1], n * 30 / 101, n / 30);
    EXPECT_NEAR(counts[2], n * 10 / 101, n / 30);
}

TEST(DisasterRewardsTest, GemAmountsStayWithinSeventyPercentAndMax) {
    struct Case {
        int32_t max;
        int32_t low;
    };
    // With 10 the float product rounds to 7; with 1 it floors to 0; with 0 no amount is drawn and
    // each gem reward holds 0.
    for (const Case c : {Case{10, 7}, Case{1, 0}, Case{0, 0}}) {
        DisasterRewardTables tables = SmallTables();
        tables.superCurrencyMax_Common = c.max;
        SeededGenerator rng;
        std::set<int32_t> seen;
        for (int32_t seed = 1; seed < 1200; ++seed) {
            const DerivedDisaster card = DeriveDisasterRewards(seed, tables, rng);
            const Reward& r = card.rewards[0];
            // Only Common cards whose reward is gems use the maximum under test. Reading
            // rewards[0] before this check is fine, as a card of any category has at least one
            // reward.
            if (card.category != DisasterCategory::Common || !r.itemId.empty()) {
                continue;
            }
            EXPECT_EQ(r.superCurrencyMax, c.max);
            seen.insert(r.superCurrencyActual);
        }
        ASSERT_FALSE(seen.empty());
        // The set is ordered, so its ends are the smallest and largest amounts seen; meeting both
        // shows that the range includes its two bounds.
        EXPECT_EQ(*seen.begin(), c.low) << "max " << c.max;
        EXPECT_EQ(*seen.rbegin(), c.max) << "max " << c.max;
    }
}

TEST(DisasterRewardsTest, SharedGeneratorGivesTheSameCardAndContinuesAfterIt) {
    const DisasterRewardTables tables = SmallTables();
    SeededGenerator rng;
    const DerivedDisaster local = DeriveDisasterRewards(4242, tables, rng);
    const DerivedDisaster shared = DeriveDisasterRewardsShared(4242, tables);
    EXPECT_EQ(local.category, shared.category);
    EXPECT_EQ(local.rewards, shared.rewards);
    // States are whole numbers, so the doubles can be compared exactly.
    EXPECT_EQ(SeededRandom::seed, rng.seed);
}

TEST(DisasterRewardsTest, AuthoredTablesLoad) {
    DisasterRewardTables tables;
    std::string error;
    ASSERT_TRUE(
        LoadDisasterRewardTables(ORVANE_SOURCE_DIR "/assets/data/disasters.json", tables, error))
        << error;
    EXPECT_EQ(tables.durations, (std::vector<int32_t>{21600, 43200, 86400}));
    EXPECT_EQ(tables.countries.size(), 14u);
    EXPECT_FALSE(tables.rewardItemIds_Legendary.empty());
}

TEST(DisasterRewardsTest, SeedsThatYieldOneCardShareOneClaimKey) {
    // 0, 2147483646 and 2147483647 all start the generator from 2147483646, as do -5 and
    // 2147483641 from 2147483641: each group must be one claim.
    EXPECT_EQ(DisasterClaimKey(0), DisasterClaimKey(2147483647));
    EXPECT_EQ(DisasterClaimKey(0), DisasterClaimKey(2147483646));
    EXPECT_EQ(DisasterClaimKey(-5), DisasterClaimKey(2147483641));
    EXPECT_NE(DisasterClaimKey(1), DisasterClaimKey(2));
    EXPECT_EQ(DisasterClaimKey(7), "disaster:7");
}

TEST(DisasterRewardsTest, BadTablesAreRefusedWithFileAndPath) {
    const std::string good = R"({"rewardItemIds_Common":["a"],"rewardItemIds_Rare":["b"],
        "rewardItemIds_Legendary":["c"],"superCurrencyMax_Common":1,"superCurrencyMax_Rare":2,
        "superCurrencyMax_Legendary":3,"durations":[1,2,3],"icon_Earthquake":"e",
        "icon_Hurricane":"h","icon_Flood":"f","icon_Drought":"d",
        "countries":[{"countryName":"Mali","possibleDisasterTypes":["Flood"]}]})";
    DisasterRewardTables tables;
    std::string error;
    ASSERT_TRUE(ParseDisasterRewardTables(good, "t.json", tables, error)) << error;

    struct Case {
        std::string from;
        std::string to;
        std::string path;
    };
    // The deep and padding cases are valid JSON with a key that is not read, so just the depth and
    // size checks can refuse them.
    const Case cases[] = {
        {R"("rewardItemIds_Common":["a"])", R"("rewardItemIds_Common":[])",
         "/rewardItemIds_Common"},
        {R"(["b"])", R"(["b", 5])", "/rewardItemIds_Rare/1"},
        {R"("superCurrencyMax_Rare":2)", R"("superCurrencyMax_Rare":"2")",
         "/superCurrencyMax_Rare"},
        {R"("superCurrencyMax_Legendary":3)", R"("superCurrencyMax_Legendary":-3)",
         "/superCurrencyMax_Legendary"},
        {"[1,2,3]", "[1,2]", "/durations"},
        {R"(["Flood"])", R"(["Tsunami"])", "/countries/0/possibleDisasterTypes/0"},
        {R"("countryName":"Mali")", R"("countryName":"")", "/countries/0/countryName"},
        {R"("durations")", R"("x")", "/durations"},
        {"{", "[", "/"},
        {R"("icon_Flood":"f",)", "", "/icon_Flood"},
        {R"("icon_Drought":"d")", R"("icon_Drought":"")", "/icon_Drought"},
        // Too deep or too large is refused before it is parsed.
        {"[1,2,3]", R"([1,2,3],"deep":)" + std::string(300, '[') + std::string(300, ']'), "/"},
        {R"("d",)", R"("d","padding":")" + std::string(kMaxDisasterFileBytes, 'x') + R"(",)", "/"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Replaces the first match only. Each from text has to occur in good, or replace throws on
        // the npos position.
        text.replace(text.find(c.from), c.from.size(), c.to);
        error.clear();
        EXPECT_FALSE(ParseDisasterRewardTables(text, "t.json", tables, error)) << c.to;
        // Position 0 means that the message begins with this text; the colon after the path keeps
        // /durations from matching /durations/1.
        EXPECT_EQ(error.rfind("t.json: " + c.path + ":", 0), 0u) << error;
    }
    // Still the value from the good text, as none of the failed parses wrote to tables.
    EXPECT_EQ(tables.IconFor(DisasterType::Flood), "f");
    EXPECT_FALSE(LoadDisasterRewardTables("/nonexistent/disasters.json", tables, error));
    EXPECT_NE(error.find("/nonexistent/disasters.json"), std::string::npos);
}

}  // namespace
}  // namespace orvane
