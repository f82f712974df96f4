// The Client API calls, driven over HTTP on loopback as the game drives them.
#include <map>

#include <gtest/gtest.h>

#include "game/rules/DisasterRewards.h"
#include "server/TestServer.h"

namespace orvane::server::test {
namespace {

using nlohmann::json;

// GoogleTest builds a new fixture for each test, so every test has its own server object and
// starts it in SetUp. Device names therefore need to differ only within a test.
class ClientApiTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }

    // Gems through the same script every gem reward of the game uses.
    void Give(const std::string& ticket, int amount) {
        // A failed ASSERT in a helper leaves the helper and not the calling test, which carries on
        // and then usually fails on a balance.
        ASSERT_EQ(
            server.Script(ticket, "collectReward", {{"amount", amount}}).data()["FunctionResult"],
            true);
    }
    // The price comes from the test and not from the catalogue, so that a wrong one can be sent on
    // purpose.
    Reply Buy(const std::string& ticket, const std::string& itemId, int price,
              const std::string& currency = "SC") {
        return server.Call("/Client/PurchaseItem",
                           {{"CatalogVersion", "main"},
                            {"ItemId", itemId},
                            {"VirtualCurrency", currency},
                            {"Price", price}},
                           ticket);
    }

    TestServer server;
};

// Sends the same request before and after the account exists: first it is refused, later it logs
// in without the create flag.
TEST_F(ClientApiTest, LoginCreatesAnAccountOnlyWhenAsked) {
    const json unknown = {{"TitleId", TestServer::kTitleId}, {"AndroidDeviceId", "device-a"}};
    EXPECT_EQ(server.Call("/Client/LoginWithAndroidDeviceID", unknown).errorCode(), 1001);

    json create = unknown;
    create["CreateAccount"] = true;
    const Reply first = server.Call("/Client/LoginWithAndroidDeviceID", create);
    ASSERT_EQ(first.httpStatus, 200) << first.body.dump();
    const json& data = first.data();
    EXPECT_EQ(data["NewlyCreated"], true);
    EXPECT_EQ(data["PlayFabId"].get<std::string>().size(), 16u);
    EXPECT_FALSE(data["EntityToken"]["Entity"]["Id"].get<std::string>().empty());
    EXPECT_EQ(data["EntityToken"]["Entity"]["Type"], "title_player_account");
    EXPECT_EQ(data["SettingsForUser"]["GatherDeviceInfo"], false);
    EXPECT_GE(data["SessionTicket"].get<std::string>().size(), 64u);

    const Reply again = server.Call("/Client/LoginWithAndroidDeviceID", unknown);
    ASSERT_EQ(again.httpStatus, 200);
    EXPECT_EQ(again.data()["NewlyCreated"], false);
    EXPECT_EQ(again.data()["PlayFabId"], data["PlayFabId"]);
    // Each login issues a new ticket, while the player id stays tied to the device.
    EXPECT_NE(again.data()["SessionTicket"], data["SessionTicket"]);
    EXPECT_TRUE(again.data().contains("LastLoginTime"));

    // Copied from the request that asks for an account, so the wrong title is the one thing that
    // can cause the refusal.
    json otherTitle = create;
    otherTitle["TitleId"] = "FFFFF";
    EXPECT_EQ(server.Call("/Client/LoginWithAndroidDeviceID", otherTitle).errorCode(), 1004);
    EXPECT_EQ(server.Call("/Client/LoginWithAndroidDeviceID", {{"TitleId", "A1B2C"}}).errorCode(),
              1000);
}

TEST_F(ClientApiTest, TimeIsUtcInPlayFabsFormat) {
    const std::string ticket = server.Login("device-time");
    // Posts the bare text null, so a call without parameters has to work when the body is not an
    // object.
    const Reply reply = server.Post("/Client/GetTime", "null", ticket);
    ASSERT_EQ(reply.httpStatus, 200) << reply.body.dump();
    const std::string time = reply.data()["Time"];
    // A date of 10 characters, the T, a time of 8, a dot, 3 digits of milliseconds and the Z add
    // up to 24, which puts the T at index 10.
    ASSERT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time[10], 'T');
    EXPECT_EQ(time.back(), 'Z');
}

// Follows one player's data through writing, filtered reading, sharing and removal, with a second
// player looking on.
TEST_F(ClientApiTest, UserDataIsStoredVersionedAndRemovable) {
    std::string aliceId;
    const std::string alice = server.Login("device-alice", &aliceId);
    const std::string bob = server.Login("device-bob");

    // Covers two tolerances at once: a null KeysToRemove counts as absent, and the blanks around "
    // project1 " are dropped.
    const Reply saved = server.Call(
        "/Client/UpdateUserData",
        {{"Data", {{"globalData", R"({"v":1})"}, {" project1 ", "p1"}}}, {"KeysToRemove", nullptr}},
        alice);
    ASSERT_EQ(saved.httpStatus, 200) << saved.body.dump();
    const uint32_t version = saved.data()["DataVersion"];

    Reply got = server.Call("/Client/GetUserData", json::object(), alice);
    EXPECT_EQ(got.data()["DataVersion"], version);
    EXPECT_EQ(got.data()["Data"]["globalData"]["Value"], R"({"v":1})");
    EXPECT_EQ(got.data()["Data"]["project1"]["Value"], "p1");  // key trimmed
    EXPECT_EQ(got.data()["Data"]["project1"]["Permission"], "Private");
    EXPECT_EQ(got.data()["Data"]["project1"]["LastUpdated"].get<std::string>().size(), 24u);

    got = server.Call("/Client/GetUserData", {{"Keys", {"project1"}}}, alice);
    EXPECT_EQ(got.data()["Data"].size(), 1u);
    // Naming the current version means nothing has changed, so the records are held back.
    got = server.Call("/Client/GetUserData", {{"IfChangedFromDataVersion", version}}, alice);
    EXPECT_TRUE(got.data()["Data"].empty());

    // Other players see public keys only.
    server.Call("/Client/UpdateUserData", {{"Data", {{"shared", "hi"}}}, {"Permission", "Public"}},
                alice);
    // Alice holds globalData, project1 and shared by now, but Bob gets just the one she wrote as
    // public.
    got = server.Call("/Client/GetUserData", {{"PlayFabId", aliceId}}, bob);
    EXPECT_EQ(got.data()["Data"].size(), 1u);
    EXPECT_EQ(got.data()["Data"]["shared"]["Permission"], "Public");
    // An unknown player is an error, not an empty set of records.
    EXPECT_EQ(
        server.Call("/Client/GetUserData", {{"PlayFabId", "0000000000000000"}}, bob).errorCode(),
        1001);

    // Uses both ways of removing in one request, a null value and the KeysToRemove list, which
    // leaves project1 as the last of three keys.
    const Reply removed =
        server.Call("/Client/UpdateUserData",
                    {{"Data", {{"globalData", nullptr}}}, {"KeysToRemove", {"shared"}}}, alice);
    // Removals move the version forward as well, so a client polling with IfChangedFromDataVersion
    // learns of them.
    EXPECT_GT(removed.data()["DataVersion"].get<uint32_t>(), version);
    got = server.Call("/Client/GetUserData", json::object(), alice);
    EXPECT_EQ(got.data()["Data"].size(), 1u);
    EXPECT_TRUE(got.data()["Data"].contains("project1"));
}

TEST_F(ClientApiTest, UserDataLimitsAndBadFieldsAreRefused) {
    const std::string ticket = server.Login("device-limits");
    // Holds k0 to k10, which is one key more than a single request may change.
    json eleven = json::object();
    for (int i = 0; i < 11; ++i) {
        std::string key = "k";
        key += std::to_string(i);
        eleven[key] = "v";
    }
    struct Case {
        json body;
        int code;
    };
    // Each body breaks one rule, and the size cases do so by the smallest step: 11 keys, a key of
    // 101 characters, a value of 300001 bytes. The key of three blanks is refused because trimming
    // leaves it empty.
    const Case cases[] = {
        {{{"Data", eleven}}, 1147},
        {{{"Data", {{std::string(101, 'k'), "v"}}}}, 1145},
        {{{"Data", {{"big", std::string(300001, 'x')}}}}, 1146},
        {{{"Data", {{"!hidden", "v"}}}}, 1000},
        {{{"Data", {{"   ", "v"}}}}, 1000},
        {{{"Data", {{"n", 5}}}}, 1000},
        {{{"Data", "text"}}, 1000},
        {{{"KeysToRemove", "k"}}, 1000},
        {{{"Data", {{"k", "v"}}}, {"Permission", "Secret"}}, 1000},
    };
    for (const Case& c : cases) {
        const Reply reply = server.Call("/Client/UpdateUserData", c.body, ticket);
        // The dump is cut to 80 characters so that a failure on the oversized value does not flood
        // the output.
        EXPECT_EQ(reply.errorCode(), c.code) << c.body.dump().substr(0, 80);
        EXPECT_EQ(reply.httpStatus, 400);
    }
    // Nothing of a refused request was written.
    EXPECT_TRUE(server.Call("/Client/GetUserData", json::object(), ticket).data()["Data"].empty());
}

// Checks the properties that the purchase and receipt rules depend on, using the real catalogue,
// so editing its items can break this test.
TEST_F(ClientApiTest, CatalogueServesTheAuthoredItems) {
    const std::string ticket = server.Login("device-shop");
    const Reply reply =
        server.Call("/Client/GetCatalogItems", {{"CatalogVersion", "main"}}, ticket);
    ASSERT_EQ(reply.httpStatus, 200);
    // Indexed by id so that the checks do not depend on the order of the catalogue.
    std::map<std::string, json> byId;
    for (const json& item : reply.data()["Catalog"]) {
        byId[item["ItemId"]] = item;
        EXPECT_TRUE(item.contains("IsStackable") && item.contains("CanBecomeCharacter"));
    }
    for (const char* id : {"Boost2x1h", "Boost2x4h", "Boost3x1h", "Boost5x30m", "Boost10x15m"}) {
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_EQ(byId[id]["Tags"], json::array({"boost"}));
        EXPECT_GT(byId[id]["VirtualCurrencyPrices"]["SC"].get<int>(), 0);
        EXPECT_EQ(byId[id]["Consumable"]["UsageCount"], 1);
    }
    EXPECT_EQ(byId["DoubleUp"]["Tags"], json::array({"unique"}));
    for (const char* id : {"Instant12h", "Instant1d", "Instant3d"}) {
        EXPECT_EQ(byId[id]["Tags"], json::array({"instant"})) << id;
    }
    // Each pack's id carries the number of gems it must credit.
    const std::map<std::string, int> packs = {
        {"gems50", 50}, {"gems275", 275}, {"gems600", 600}, {"gems3250", 3250}};
    // Packs need a price in RM for the receipt path, and must have none in SC, or gems could be
    // bought with gems.
    for (const auto& [id, gems] : packs) {
        EXPECT_EQ(byId[id]["Bundle"]["BundledVirtualCurrencies"]["SC"], gems) << id;
        EXPECT_GT(byId[id]["VirtualCurrencyPrices"]["RM"].get<int>(), 0) << id;
        EXPECT_FALSE(byId[id]["VirtualCurrencyPrices"].contains("SC")) << id;
    }
    EXPECT_EQ(
        server.Call("/Client/GetCatalogItems", {{"CatalogVersion", "old"}}, ticket).errorCode(),
        1000);
}

// Keeps a running balance through purchases and refusals, so an unexpected charge shows up in the
// next total.
TEST_F(ClientApiTest, PurchasesCheckPriceFundsAndUniqueness) {
    const std::string ticket = server.Login("device-buyer");
    Give(ticket, 600);

    // Boost items stack: the second purchase grows the first instance's uses.
    const Reply first = Buy(ticket, "Boost2x1h", 20);
    ASSERT_EQ(first.httpStatus, 200) << first.body.dump();
    const json bought = first.data()["Items"][0];
    EXPECT_EQ(bought["RemainingUses"], 1);
    EXPECT_EQ(bought["UnitCurrency"], "SC");
    const Reply second = Buy(ticket, "Boost2x1h", 20);
    EXPECT_EQ(second.data()["Items"][0]["ItemInstanceId"], bought["ItemInstanceId"]);
    EXPECT_EQ(second.data()["Items"][0]["RemainingUses"], 2);
    EXPECT_EQ(second.data()["Items"][0]["UsesIncrementedBy"], 1);
    // Two boosts at 20 each bring 600 down to 560.
    EXPECT_EQ(server.Balance(ticket), 560);

    ASSERT_EQ(Buy(ticket, "DoubleUp", 500).httpStatus, 200);
    EXPECT_EQ(server.Balance(ticket), 60);
    // Tops the balance up to 1060, so none of the refusals below can be down to a lack of gems.
    Give(ticket, 1000);

    struct Case {
        const char* itemId;
        int price;
        const char* currency;
        int code;
    };
    const Case refused[] = {
        {"DoubleUp", 500, "SC", 1267},  // unique, owned
        {"Boost2x1h", 19, "SC", 1053},  // stale price
        {"NoSuchItem", 1, "SC", 1047}, {"Boost2x1h", 20, "XX", 1051},
        {"gems50", 99, "RM", 1052},  // real money goes through the store
        {"gems50", 0, "SC", 1052},
    };
    // All of these run against one account, and the balance after the loop shows that none of them
    // cost anything.
    for (const Case& c : refused) {
        EXPECT_EQ(Buy(ticket, c.itemId, c.price, c.currency).errorCode(), c.code) << c.itemId;
    }
    EXPECT_EQ(server.Balance(ticket), 1060);

    // A balance of 10 against a price of 20: the refusal must take no gems and hand over no item.
    const std::string poor = server.Login("device-poor");
    Give(poor, 10);
    EXPECT_EQ(Buy(poor, "Boost2x1h", 20).errorCode(), 1059);
    EXPECT_EQ(server.Balance(poor), 10);
    EXPECT_TRUE(server.Inventory(poor).empty());
    // A price sent as the text "20" is not converted to a number, and the error details name the
    // field at fault.
    EXPECT_EQ(server
                  .Call("/Client/PurchaseItem",
                        {{"ItemId", "Boost2x1h"}, {"VirtualCurrency", "SC"}, {"Price", "20"}}, poor)
                  .body["errorDetails"]
                  .contains("Price"),
              true);
}

// Takes a stack of two uses down to nothing, with refused attempts in between that must not change
// it.
TEST_F(ClientApiTest, ConsumingUsesRemovesTheItemAtZero) {
    const std::string ticket = server.Login("device-consumer");
    Give(ticket, 1000);
    Buy(ticket, "Boost3x1h", 40);
    // The second purchase joins the first, so this id stands for one instance with two uses.
    const std::string id = Buy(ticket, "Boost3x1h", 40).data()["Items"][0]["ItemInstanceId"];
    const std::string unique = Buy(ticket, "DoubleUp", 500).data()["Items"][0]["ItemInstanceId"];
    auto consume = [&](const std::string& instance, const json& count) {
        return server.Call("/Client/ConsumeItem",
                           {{"ItemInstanceId", instance}, {"ConsumeCount", count}}, ticket);
    };
    const Reply one = consume(id, 1);
    ASSERT_EQ(one.httpStatus, 200) << one.body.dump();
    EXPECT_EQ(one.data()["RemainingUses"], 1);
    EXPECT_EQ(one.data()["ItemInstanceId"], id);

    // One use is left here. Asking for five must not take it, because a later step still consumes
    // it.
    EXPECT_EQ(consume(id, 5).errorCode(), 1062);
    EXPECT_EQ(consume(id, 0).errorCode(), 1000);
    EXPECT_EQ(consume("NOPE", 1).errorCode(), 1047);
    // A unique item has no uses to count, which is a different error from having too few left.
    EXPECT_EQ(consume(unique, 1).errorCode(), 1091);

    // The reply for the last use still reports 0; after that the instance is gone, and the same
    // call finds nothing.
    EXPECT_EQ(consume(id, 1).data()["RemainingUses"], 0);
    EXPECT_EQ(consume(id, 1).errorCode(), 1047);
    const json inventory = server.Inventory(ticket);
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0]["ItemId"], "DoubleUp");

    // Another player cannot touch this player's items.
    const std::string other = server.Login("device-other");
    // The answer is the same as for an id that does not exist, so it does not reveal that someone
    // else owns the item.
    EXPECT_EQ(
        server.Call("/Client/ConsumeItem", {{"ItemInstanceId", unique}, {"ConsumeCount", 1}}, other)
            .errorCode(),
        1047);
}

// The script answers false for a bad amount while the call itself succeeds, so the HTTP status
// alone does not show that a reward was refused.
TEST_F(ClientApiTest, CollectRewardGrantsOnlySaneAmounts) {
    const std::string ticket = server.Login("device-reward");
    // Covers zero, a negative number and one above the limit, then values of the wrong kind: a
    // fraction, numeric text, null and a boolean.
    const json refused[] = {0, -1, 10001, 2.5, "10", nullptr, true};
    for (const json& amount : refused) {
        const Reply reply = server.Script(ticket, "collectReward", {{"amount", amount}});
        ASSERT_EQ(reply.httpStatus, 200);
        EXPECT_EQ(reply.data()["FunctionResult"], false) << amount.dump();
    }
    // Here the whole parameter is null, so the script has no object in which to look for an
    // amount.
    EXPECT_EQ(server.Script(ticket, "collectReward", nullptr).data()["FunctionResult"], false);
    EXPECT_EQ(server.Balance(ticket), 0);

    const Reply ok = server.Script(ticket, "collectReward", {{"amount", 10}});
    EXPECT_EQ(ok.data()["FunctionResult"], true);
    EXPECT_EQ(ok.data()["FunctionName"], "collectReward");
    EXPECT_TRUE(ok.data().contains("Revision"));
    EXPECT_EQ(server.Balance(ticket), 10);
}

// Derives the rewards locally with the game's own function and expects the server to grant exactly
// those. A change to the derivation or its tables has to reach both sides.
TEST_F(ClientApiTest, DisasterRewardsMatchTheGamesDerivationOnce) {
    DisasterRewardTables tables;
    std::string error;
    // The macro is a string literal joined to the path at compile time, so the test reads the
    // tables from the source tree.
    ASSERT_TRUE(
        LoadDisasterRewardTables(ORVANE_SOURCE_DIR "/assets/data/disasters.json", tables, error));
    for (const int32_t seed : {1, 2, 7, 4711}) {
        // A new account for each seed starts from an empty balance and inventory, so the totals
        // can be compared directly.
        const std::string ticket = server.Login("device-disaster-" + std::to_string(seed));
        // Created anew for each seed, so that no generator state carries over from the one before.
        SeededGenerator rng;
        const DerivedDisaster card = DeriveDisasterRewards(seed, tables, rng);
        int gems = 0;
        std::map<std::string, int> items;
        for (const Reward& reward : card.rewards) {
            gems += reward.superCurrencyActual;
            // A reward may carry gems alone, and an empty item id must not be counted as an item.
            if (!reward.itemId.empty()) {
                ++items[reward.itemId];
            }
        }
        const Reply first = server.Script(ticket, "collectDisasterRewardsNew", {{"seed", seed}});
        ASSERT_EQ(first.data()["FunctionResult"], true) << first.body.dump();
        EXPECT_EQ(server.Balance(ticket), gems) << "seed " << seed;
        // Compares uses and not instances: two rewards of the same stacking item show up as a
        // single instance with two uses.
        std::map<std::string, int> owned;
        for (const json& item : server.Inventory(ticket)) {
            owned[item["ItemId"]] += item["RemainingUses"].get<int>();
        }
        EXPECT_EQ(owned, items) << "seed " << seed;

        // The same seed once more grants nothing.
        EXPECT_EQ(server.Script(ticket, "collectDisasterRewardsNew", {{"seed", seed}})
                      .data()["FunctionResult"],
                  false);
        EXPECT_EQ(server.Balance(ticket), gems);
    }
    const std::string ticket = server.Login("device-disaster-bad");
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, so the script has
    // to refuse it instead of narrowing it.
    for (const json& seed : {json("1"), json(2.5), json(4294967296LL), json()}) {
        EXPECT_EQ(server.Script(ticket, "collectDisasterRewardsNew", {{"seed", seed}})
                      .data()["FunctionResult"],
                  false);
    }
}

TEST_F(ClientApiTest, RandomNumbersMatchTheDebugButtonsLine) {
    const std::string ticket = server.Login("device-random");
    // The generator is reached through static calls, so the seeding and all 100 draws are finished
    // before the request is sent.
    SeededRandom::SetSeed(31337);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        // The separator also follows the last number, and the script's text must match down to
        // that trailing comma and blank.
        expected += std::to_string(SeededRandom::RandomRange(0, 100)) + ", ";
    }
    EXPECT_EQ(
        server.Script(ticket, "testGetRandomNumbers", {{"seed", 31337}}).data()["FunctionResult"],
        expected);
}

// Separates two failures: an unknown script name is a successful call that carries Error, while a
// missing name is a bad request.
TEST_F(ClientApiTest, UnknownScriptReportsCloudScriptNotFound) {
    const std::string ticket = server.Login("device-script");
    const Reply reply = server.Script(ticket, "grantEverything", json::object());
    ASSERT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.data()["Error"]["Error"], "CloudScriptNotFound");
    EXPECT_FALSE(reply.data().contains("FunctionResult"));
    EXPECT_EQ(server.Call("/Client/ExecuteCloudScript", json::object(), ticket).errorCode(), 1000);
}

// Redeems one genuine receipt, then tries variations that must each be refused with the balance
// unchanged.
TEST_F(ClientApiTest, GooglePlayReceiptsNeedAValidUnusedSignature) {
    const std::string ticket = server.Login("device-iap");
    // Returns the receipt as text, because the signature covers the exact characters that are
    // later sent.
    auto receipt = [](const std::string& product, const std::string& token) {
        return json{{"orderId", "GPA.1234-" + token},
                    {"packageName", "org.orvane.game"},
                    {"productId", product},
                    {"purchaseTime", 1766480000000LL},
                    {"purchaseState", 0},
                    {"purchaseToken", token}}
            .dump();
    };
    // Sends the same currency and price each time, so the receipt and its signature are what vary
    // between cases.
    auto validate = [&](const std::string& receiptJson, const std::string& signature) {
        return server.Call("/Client/ValidateGooglePlayPurchase",
                           {{"ReceiptJson", receiptJson},
                            {"Signature", signature},
                            {"CurrencyCode", "EUR"},
                            {"PurchasePrice", 499}},
                           ticket);
    };
    const std::string good = receipt("gems275", "token-1");
    const std::string signature = SignSha1Base64(server.playKey().privatePem, good);
    const Reply accepted = validate(good, signature);
    ASSERT_EQ(accepted.httpStatus, 200) << accepted.body.dump();
    const json& fulfilment = accepted.data()["Fulfillments"][0];
    EXPECT_EQ(fulfilment["FulfilledItems"][0]["ItemId"], "gems275");
    EXPECT_EQ(fulfilment["RecordedTransactionCurrency"], "EUR");
    // The total repeats the client's 499, while the 275 gems in the balance come from the
    // catalogue's pack.
    EXPECT_EQ(fulfilment["RecordedTransactionTotal"], 499);
    EXPECT_EQ(server.Balance(ticket), 275);

    const TestRsaKey stranger = MakeRsaKey();
    const std::string boost = receipt("Boost2x1h", "token-3");
    const std::string unknown = receipt("gems999", "token-4");
    // Swaps in a larger pack of the same name length but keeps the old signature, which no longer
    // fits the text.
    std::string tampered = good;
    tampered.replace(tampered.find("gems275"), 7, "gems600");
    struct Case {
        std::string receiptJson;
        std::string signature;
        int code;
    };
    // The last three cases are properly signed, so they get past the signature check and fail on
    // the content: not JSON, an item without a real-money price, and a product not in the
    // catalogue.
    const Case refused[] = {
        {good, signature, 1022},  // replayed
        {tampered, signature, 1021},
        {receipt("gems50", "token-2"),
         SignSha1Base64(stranger.privatePem, receipt("gems50", "token-2")), 1021},
        {good, "not base64!", 1021},
        {"not json", SignSha1Base64(server.playKey().privatePem, "not json"), 1021},
        {boost, SignSha1Base64(server.playKey().privatePem, boost), 1180},
        {unknown, SignSha1Base64(server.playKey().privatePem, unknown), 1178},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(validate(c.receiptJson, c.signature).errorCode(), c.code) << c.receiptJson;
    }
    EXPECT_EQ(server.Balance(ticket), 275);

    // Without a configured key nothing is ever accepted.
    BackendServerOptions options = server.Options();
    // With the path cleared the server has no key, so even a correctly signed, unused receipt is
    // refused.
    options.googlePlayPublicKeyPath.clear();
    server.Start(options);
    // Logs in again after the restart to obtain a ticket for the same device's account.
    const std::string again = server.Login("device-iap");
    const std::string fresh = receipt("gems50", "token-5");
    EXPECT_EQ(server
                  .Call("/Client/ValidateGooglePlayPurchase",
                        {{"ReceiptJson", fresh},
                         {"Signature", SignSha1Base64(server.playKey().privatePem, fresh)}},
                        again)
                  .errorCode(),
              1090);
    // Still 275: the earlier credit outlived the restart, and the refused receipt added nothing.
    EXPECT_EQ(server.Balance(again), 275);
}

// Checks what the caller sees, an empty object on success and a bad-request code when the token is
// missing.
TEST_F(ClientApiTest, PushRegistrationStoresTheToken) {
    const std::string ticket = server.Login("device-push");
    const Reply reply = server.Call("/Client/AndroidDevicePushNotificationRegistration",
                                    {{"DeviceToken", "fcm-token-1"}}, ticket);
    ASSERT_EQ(reply.httpStatus, 200) << reply.body.dump();
    EXPECT_TRUE(reply.data().empty());
    EXPECT_EQ(
        server.Call("/Client/AndroidDevicePushNotificationRegistration", json::object(), ticket)
            .errorCode(),
        1000);
}

}  // namespace
}  // namespace orvane::server::test
