#include "server/CloudScripts.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "server/Catalog.h"
#include "server/Store.h"

namespace orvane::server {
namespace {

// The script straight over a store of its own, so the test sets the clock.
class DisasterScriptTest : public ::testing::Test {
protected:
    DisasterScriptTest() {
        dir = std::filesystem::temp_directory_path() /
              ("orvane_cloud_scripts_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        store = Store::Open((dir / "backend.db").string(), error);
        EXPECT_TRUE(store) << error;
        catalog = Catalog::Load(ORVANE_SOURCE_DIR "/assets/data/catalog.json", error);
        EXPECT_TRUE(catalog) << error;
        EXPECT_TRUE(LoadDisasterRewardTables(ORVANE_SOURCE_DIR "/assets/data/disasters.json",
                                             tables, error))
            << error;
        player = store->LoginWithDevice("device", true, "ticket", 0, 1).playFabId;
    }
    ~DisasterScriptTest() override {
        store.reset();
        std::filesystem::remove_all(dir);
    }

    bool Collect(int32_t seed, int64_t nowMs) {
        ScriptContext context{*store, *catalog, tables, player, nowMs};
        const auto run = RunCloudScript("collectDisasterRewardsNew", {{"seed", seed}}, context);
        return run && run->functionResult == true;
    }

    // Uses of every item the player holds, however they are stacked.
    int Uses() {
        int uses = 0;
        for (const ItemInstance& item : store->Inventory(player)) {
            uses += item.remainingUses.value_or(1);
        }
        return uses;
    }

    std::filesystem::path dir;
    std::unique_ptr<Store> store;
    std::optional<Catalog> catalog;
    DisasterRewardTables tables;
    std::string player;
};

TEST_F(DisasterScriptTest, ASeedIsRefusedOnlyWithinTheReplayWindow) {
    const int64_t window = DisasterReplayWindowMs(tables);
    EXPECT_EQ(window, (86400 + 3600) * 1000LL);
    const int64_t start = 1'000'000;
    ASSERT_TRUE(Collect(4711, start));
    const int items = Uses();
    const int32_t gems = store->Balance(player);

    EXPECT_FALSE(Collect(4711, start + 1));
    EXPECT_FALSE(Collect(4711, start + window - 1));
    // A clock set back does not reopen the seed either.
    EXPECT_FALSE(Collect(4711, start - 3'600'000));
    EXPECT_EQ(store->Balance(player), gems);

    // Once the window has passed the seed is an offer like any other, with a new window.
    EXPECT_TRUE(Collect(4711, start + window));
    EXPECT_EQ(store->Balance(player), 2 * gems);
    EXPECT_EQ(Uses(), 2 * items);
    EXPECT_FALSE(Collect(4711, start + window + 1));
    // Other seeds are not held up by it.
    EXPECT_TRUE(Collect(4712, start + 2));
}

TEST_F(DisasterScriptTest, SeedsThatGiveTheSameCardAreOneCollection) {
    ASSERT_TRUE(Collect(0, 1000));
    const int32_t gems = store->Balance(player);
    EXPECT_FALSE(Collect(2147483647, 2000));
    EXPECT_FALSE(Collect(2147483646, 3000));
    ASSERT_TRUE(Collect(-5, 4000));
    EXPECT_FALSE(Collect(2147483641, 5000));
    EXPECT_GE(store->Balance(player), gems);  // -5 is a card of its own
}

}  // namespace
}  // namespace orvane::server
