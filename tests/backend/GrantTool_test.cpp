// The developer's grant command against the real server and the game's own client over
// loopback: granted items show up in the player's inventory as the game reads it.

#include "server/GrantTool.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/session/PlayfabUtils.h"
#include "platform/backend/PlayFabHttpClient.h"
#include "server/BackendServer.h"

namespace orvane {
namespace {

using namespace backend;

// Pumps the client about once a millisecond until done() holds or 20 seconds have passed. The
// closing call of done() decides the result, so a condition met by the last pump still counts, and
// a timeout gives false instead of hanging the test.
template <class Done>
bool PumpUntil(BackendClient& client, Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// GoogleTest builds a new fixture for each test, so every one starts with its own directory,
// database, server and freshly created player, and no grant carries over to the next test.
class GrantTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test processes running side by side from sharing a
        // database.
        dir = std::filesystem::temp_directory_path() /
              ("orvane-grant-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir);
        server::BackendServerOptions options;
        // Port 0 lets the system pick a free port; the client's base URL below is built from the
        // one actually bound.
        options.port = 0;
        options.databasePath = Db();
        options.catalogPath = Catalog();
        options.disastersPath = ORVANE_SOURCE_DIR "/assets/data/disasters.json";
        options.titleId = "A1B2C";
        std::string error;
        backendServer = server::BackendServer::Start(options, error);
        // A fatal failure here leaves SetUp at once. GoogleTest then skips the test body but still
        // runs TearDown, whose resets accept pointers that were never filled.
        ASSERT_NE(backendServer, nullptr) << error;
        BackendSettings settings;
        settings.titleId = "A1B2C";
        settings.baseUrl = "http://127.0.0.1:" + std::to_string(backendServer->port());
        settings.timeout = std::chrono::milliseconds(5000);
        client = std::make_unique<PlayFabHttpClient>(settings);

        LoginWithAndroidDeviceIDRequest login;
        login.AndroidDeviceId = "grant-device";
        // The database is new, so this device has no account until the login creates one.
        login.CreateAccount = true;
        bool done = false;
        client->LoginWithAndroidDeviceID(
            login,
            [&](const LoginResult& result) {
                playerId = result.PlayFabId;
                done = true;
            },
            [&](const PlayFabError& e) {
                // The failure path sets done as well, so the wait ends right away instead of
                // running into the 20 seconds.
                ADD_FAILURE() << e.GenerateErrorReport();
                done = true;
            });
        ASSERT_TRUE(PumpUntil(*client, [&] { return done; }));
        ASSERT_FALSE(playerId.empty());
        // PlayfabUtils keeps static state that outlives the fixture, so leftovers go before the
        // new client is set. It gets a bare pointer; the fixture stays the owner.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(client.get());
    }
    void TearDown() override {
        // The order matters: PlayfabUtils lets go of the client before it is destroyed, and the
        // directory goes last because the running server's database lies in it.
        PlayfabUtils::ResetForTests();
        client.reset();
        backendServer.reset();
        std::filesystem::remove_all(dir);
    }

    std::string Db() const { return (dir / "backend.db").string(); }
    static std::string Catalog() { return ORVANE_SOURCE_DIR "/assets/data/catalog.json"; }

    // Runs the command in-process on the database the server has open, and returns its exit code:
    // 0 for a grant, 1 for a refusal. An empty db means the fixture's own database.
    int Grant(const std::string& player, const std::string& item, int32_t count = 1,
              std::string db = {}) {
        server::GrantArguments arguments;
        arguments.databasePath = db.empty() ? Db() : db;
        arguments.playerId = player;
        arguments.itemId = item;
        arguments.count = count;
        arguments.catalogPath = Catalog();
        // Both streams are emptied first, so err holds only the messages of the latest grant.
        out.str("");
        err.str("");
        return server::RunGrant(arguments, out, err);
    }

    // The inventory as the game receives it.
    void RefreshInventory() {
        bool done = false;
        PlayfabUtils::RefreshUserInventory(false, [&] { done = true; });
        // On a timeout this assertion ends only the helper; the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(PumpUntil(*client, [&] { return done; }));
    }

    std::filesystem::path dir;
    std::unique_ptr<server::BackendServer> backendServer;
    std::unique_ptr<PlayFabHttpClient> client;
    std::string playerId;
    std::ostringstream out, err;
};

// The grants happen while the server runs and the player is logged in, so the refresh must pick
// them up without a restart or a new login. In numbers: 3 uses granted, 3 seen, 1 consumed, 2
// left.
TEST_F(GrantTool, GrantedBoostsAppearInTheInventoryAndCanBeUsed) {
    ASSERT_EQ(Grant(playerId, "Boost2x1h", 3), 0) << err.str();
    ASSERT_EQ(Grant(playerId, "DoubleUp"), 0) << err.str();
    RefreshInventory();
    const auto boost = PlayfabUtils::GetInventoryItem("Boost2x1h");
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->RemainingUses, 3);
    EXPECT_TRUE(PlayfabUtils::ItemOwned("DoubleUp"));
    EXPECT_EQ(PlayfabUtils::superCurrency, 0) << "items only, no gems";

    // The game's activation path: one use consumed.
    std::optional<int32_t> remaining;
    client->ConsumeItem(
        {boost->ItemInstanceId, 1, {}, {}},
        [&](const ConsumeItemResult& result) { remaining = result.RemainingUses; },
        [&](const PlayFabError& e) {
            ADD_FAILURE() << e.GenerateErrorReport();
            // Any value ends the wait below, and -1 also fails the comparison with 2.
            remaining = -1;
        });
    ASSERT_TRUE(PumpUntil(*client, [&] { return remaining.has_value(); }));
    EXPECT_EQ(*remaining, 2);
}

TEST_F(GrantTool, RefusesWhatItCannotGrantAndChangesNothing) {
    // Owning DoubleUp already is what makes the third case below a refusal.
    ASSERT_EQ(Grant(playerId, "DoubleUp"), 0);
    struct Case {
        const char* what;
        std::string player, item, db;
        int32_t count;
    };
    // The fields are label, player, item, database and count. Only the last case names a database,
    // a path where no file exists.
    const Case cases[] = {
        {"unknown player", "0123456789ABCDEF", "Boost2x1h", "", 1},
        {"unknown item", playerId, "Boost99x", "", 1},
        {"unique item owned", playerId, "DoubleUp", "", 1},
        {"missing database", playerId, "Boost2x1h", (dir / "nothing.db").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Grant(c.player, c.item, c.count, c.db), 1);
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing.db")) << "no database is made up";
    RefreshInventory();
    // Two of the refused cases asked for this very item, so finding none shows that neither ended
    // up with the real player.
    EXPECT_FALSE(PlayfabUtils::GetInventoryItem("Boost2x1h"));
}

// Every boost kind sold or granted as an item has its catalogue entry, so a real session can
// own and activate it: a consumable "boost" item, and "DoubleUp" as a unique one.
TEST(BoostCatalogue, CarriesAnItemForEveryBoostKind) {
    const auto boosts =
        nlohmann::json::parse(std::ifstream(ORVANE_SOURCE_DIR "/assets/data/boosts.json"));
    const auto catalog =
        nlohmann::json::parse(std::ifstream(ORVANE_SOURCE_DIR "/assets/data/catalog.json"));
    for (const auto& boost : boosts.at("boosts")) {
        // at() throws on a missing key and the conversion throws on a value that is no string, so
        // malformed data fails the test instead of being passed over.
        const std::string id = boost.at("shopItemId");
        if (id == "AdReward") {
            continue;  // started directly after a video, never an item
        }
        SCOPED_TRACE(id);
        const auto& items = catalog.at("Catalog");
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&id](const auto& i) { return i.at("ItemId") == id; });
        // Fatal, because the iterator is dereferenced right after.
        ASSERT_NE(item, items.end());
        const auto& tags = item->at("Tags");
        const std::string tag = id == "DoubleUp" ? "unique" : "boost";
        EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end());
        if (id != "DoubleUp") {
            EXPECT_GE(item->at("Consumable").at("UsageCount").get<int>(), 1);
            // A missing IsStackable counts as false and so fails.
            EXPECT_TRUE(item->value("IsStackable", false));
            EXPECT_TRUE(item->at("VirtualCurrencyPrices").contains("SC"));
        }
    }
}

// The refused cases mostly change one thing in an accepted command line. "5x" starts with a valid
// number yet is refused, so the whole text has to be one, and 100000 shows that the count has an
// upper bound as well as a lower one.
TEST(GrantArguments, OnlyPlainIdsAndSaneCountsAreAccepted) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const std::vector<Case> cases = {
        {{"--db", "b.db", "--player", "ABC123", "--item", "Boost2x1h"}, true},
        {{"--db", "b.db", "--player", "ABC123", "--item", "Boost2x1h", "--count", "5"}, true},
        {{"--db", "b.db", "--player", "ABC123", "--item", "Boost2x1h", "--count", "0"}, false},
        {{"--db", "b.db", "--player", "ABC123", "--item", "Boost2x1h", "--count", "5x"}, false},
        {{"--db", "b.db", "--player", "ABC123", "--item", "Boost2x1h", "--count", "100000"}, false},
        {{"--db", "b.db", "--player", "A'; DROP TABLE items;--", "--item", "Boost2x1h"}, false},
        {{"--db", "b.db", "--player", "ABC123", "--item", "../etc"}, false},
        {{"--db", "b.db", "--item", "Boost2x1h"}, false},
        {{"--db", "b.db", "--player"}, false},
        {{"--db", "b.db", "--player", "A", "--item", "B", "--gems", "100"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = server::ParseGrantArguments(c.args, error);
        EXPECT_EQ(parsed.has_value(), c.ok) << ::testing::PrintToString(c.args);
        // The error text must be empty exactly when the arguments are accepted, so a refusal
        // without a reason fails too.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

}  // namespace
}  // namespace orvane
