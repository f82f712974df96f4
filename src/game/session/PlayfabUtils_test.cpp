/*
 * Tests the session state against a fake backend client that records requests and answers them
 * when a test calls Succeed or Fail. The fixture installs the fake, a log sink and a settable
 * clock, and collects log lines, errors and inventory events in lists, so that tests can compare
 * both content and order. State between request and answer can thus be checked as well. The code
 * under test is static, so the fixture resets it before and after each of its tests.
 */
#include "game/session/PlayfabUtils.h"

#include <deque>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "game/rules/SeededRandom.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

using namespace backend;

using backend::testing::FakeBackendClient;

// Builds an answer with the gem balance under "SC". Each item gets an instance id made from its
// item id, so "Boost2x" becomes "Boost2x-1" and a test can tell the two ids apart.
GetUserInventoryResult Inventory(int32_t gems, std::vector<std::string> itemIds = {}) {
    GetUserInventoryResult result;
    result.VirtualCurrency["SC"] = gems;
    for (auto& id : itemIds) {
        ItemInstance item;
        item.ItemId = id;
        item.ItemInstanceId = id + "-1";
        result.Inventory.push_back(item);
    }
    return result;
}

// Takes raw JSON text, so a string result needs its own quotes inside the argument. An empty
// optional leaves FunctionResult unset, as when a script returns nothing.
ExecuteCloudScriptResult ScriptAnswer(std::optional<std::string> json) {
    ExecuteCloudScriptResult result;
    if (json) {
        result.FunctionResult = JsonText{*json};
    }
    return result;
}

PlayFabError ErrorWith(PlayFabErrorCode code, const std::string& message) {
    PlayFabError error = PlayFabError::Local(code, 400, "BadRequest", message);
    return error;
}

class PlayfabUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the static fields. It must come before SetClient
        // and SetGameClock, because it would remove both again.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&client);
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Error) {
                log.emplace_back(line);
            } else if (errorsAsEvents) {
                // With errorsAsEvents set, error lines join the events list, which makes their
                // order relative to callbacks visible. Otherwise they go to a list of their own.
                events.push_back("error " + std::string(line));
            } else {
                errors.emplace_back(line);
            }
        });
        PlayfabUtils::SetGameClock([this] { return clock; });
        increases = PlayfabUtils::OnRefreshedInventory.Connect([this](int32_t increase) {
            events.push_back("inventory " + std::to_string(increase));
        });
    }
    void TearDown() override {
        // Catches a test that leaves an inventory request unanswered, including a refresh it did
        // not expect to be started.
        EXPECT_TRUE(client.inventory.calls.empty());
        // The static state still points at this fixture's client and clock, so it has to let go of
        // them before the fixture is destroyed.
        PlayfabUtils::ResetForTests();
        Log::SetSink(std::move(previousSink));
    }

    // Brings the game to a known balance with an inventory already received.
    void HaveBalance(int32_t gems) {
        // On a fresh fixture this answer is the first one, which reports a rise of 0 and makes
        // later refreshes able to report a real one. Events and log are cleared afterwards so that
        // a test sees just its own; errors are kept.
        PlayfabUtils::RefreshUserInventory(true);
        client.inventory.Succeed(Inventory(gems));
        events.clear();
        log.clear();
    }

    FakeBackendClient client;
    float clock = 0;
    std::vector<std::string> log, errors, events;
    bool errorsAsEvents = false;
    Log::Sink previousSink;
    // Declared last and therefore destroyed first, while the events list its handler writes to
    // still exists.
    ScopedConnection increases;
};

// Bursts are allowed and the balance goes from 0 to 40, yet the event says 0, because no inventory
// had been received before. The order of the two events also shows that the signal comes before
// the callback.
TEST_F(PlayfabUtilsTest, FirstInventoryNeverReportsAnIncrease) {
    PlayfabUtils::RefreshUserInventory(true, [this] { events.push_back("callback"); });
    EXPECT_TRUE(events.empty());
    client.inventory.Succeed(Inventory(40, {"DoubleUp"}));
    EXPECT_EQ(events, (std::vector<std::string>{"inventory 0", "callback"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Loading Inventory", "Got inventory",
                                             "Player has 40 super currency"}));
    EXPECT_EQ(PlayfabUtils::superCurrency, 40);
    EXPECT_TRUE(PlayfabUtils::ItemOwned("DoubleUp"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayfabUtilsTest, IncreaseFollowsTheBurstRule) {
    const struct {
        bool allowBurst;
        // Each case starts from 40: 50 reports 10, 15 reports -25 as spending is not clipped to
        // zero, 90 reports 0 because bursts are off, and 40 reports 0 because nothing changed.
        int32_t after;
        int32_t reported;
    } cases[] = {{true, 50, 10}, {true, 15, -25}, {false, 90, 0}, {true, 40, 0}};
    for (const auto& test : cases) {
        // Sets the balance back to 40 in each round, since the round before has left its own value
        // behind.
        HaveBalance(40);
        PlayfabUtils::RefreshUserInventory(test.allowBurst);
        client.inventory.Succeed(Inventory(test.after));
        EXPECT_EQ(events, std::vector<std::string>{"inventory " + std::to_string(test.reported)});
        EXPECT_EQ(PlayfabUtils::superCurrency, test.after);
    }
}

// The second request turns bursts off before the first answer arrives, so the step from 40 to 60
// reports 0 although its own request allowed bursts. The step from 60 to 70 reports 0 too.
TEST_F(PlayfabUtilsTest, OverlappingRefreshesShareTheLaterRequestsValues) {
    HaveBalance(40);
    PlayfabUtils::RefreshUserInventory(true);
    PlayfabUtils::RefreshUserInventory(false);
    client.inventory.Succeed(Inventory(60));
    client.inventory.Succeed(Inventory(70));
    EXPECT_EQ(events, (std::vector<std::string>{"inventory 0", "inventory 0"}));
}

TEST_F(PlayfabUtilsTest, InventoryFailureKeepsTheCacheAndSkipsTheCallback) {
    HaveBalance(40);
    bool called = false;
    PlayfabUtils::RefreshUserInventory(true, [&] { called = true; });
    // This code is not one of the session errors, so the test sees the plain failure path: one
    // error line, no event and the old balance of 40.
    client.inventory.Fail(ErrorWith(PlayFabErrorCode::InternalServerError, "down"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(PlayfabUtils::superCurrency, 40);
    EXPECT_EQ(errors, std::vector<std::string>{"InternalServerError :: down"});
}

TEST_F(PlayfabUtilsTest, InventoryFailureCallsTheFailureCallbackAfterTheErrorLine) {
    HaveBalance(40);
    std::vector<std::string> calls;
    // The failure text is built when the callback runs, so the count of 1 proves that the shared
    // handler had already logged the error by then.
    PlayfabUtils::RefreshUserInventory(
        true, [&] { calls.push_back("success"); },
        [&] { calls.push_back("failure after " + std::to_string(errors.size()) + " error"); });
    client.inventory.Fail(ErrorWith(PlayFabErrorCode::InternalServerError, "down"));
    EXPECT_EQ(calls, std::vector<std::string>{"failure after 1 error"});
    // An answer calls only the success callback.
    calls.clear();
    PlayfabUtils::RefreshUserInventory(
        true, [&] { calls.push_back("success"); }, [&] { calls.push_back("failure"); });
    client.inventory.Succeed(Inventory(45));
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
}

TEST_F(PlayfabUtilsTest, RewardRunsItsCallbacksInOrder) {
    HaveBalance(40);
    PlayfabUtils::StartCloudEarnReward(
        10, [this] { events.push_back("success"); }, [this] { events.push_back("failure"); },
        [this] { events.push_back("refreshed"); });
    // Stops the test here if nothing was sent, as the lines below index the first request.
    ASSERT_EQ(client.script.requests.size(), 1u);
    EXPECT_EQ(client.script.requests[0].FunctionName, "collectReward");
    EXPECT_EQ(client.script.requests[0].FunctionParameter, JsonText{R"({"amount":10})"});
    EXPECT_EQ(client.script.requests[0].GeneratePlayStreamEvent, true);

    client.script.Succeed(ScriptAnswer("true"));
    // At this point the refresh has been requested but not answered, so the success callback alone
    // has run.
    EXPECT_EQ(events, std::vector<std::string>{"success"});
    client.inventory.Succeed(Inventory(50));
    // The rise is 50 - 40 = 10, and the refresh callback comes after the event that carries it.
    EXPECT_EQ(events, (std::vector<std::string>{"success", "inventory 10", "refreshed"}));
    // Compares the first three lines, as the inventory answer has added its own lines after them.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"Response received", "Success", "Loading Inventory"}));
}

TEST_F(PlayfabUtilsTest, AnythingButTrueIsARewardFailure) {
    // The third case is the JSON string "true" and not the boolean. It fails, but its log line
    // reads "Failure: true" because ScriptResultText strips the quotes.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"false", "Failure: false"},
        {"5", "Failure: 5"},
        {"\"true\"", "Failure: true"},
        {std::nullopt, "Failure: "}};
    for (const auto& [answer, line] : cases) {
        events.clear();
        log.clear();
        PlayfabUtils::StartCloudEarnReward(
            10, [this] { events.push_back("success"); }, [this] { events.push_back("failure"); },
            {});
        // No inventory request may follow a refused reward; the check in TearDown would find one
        // left open.
        client.script.Succeed(ScriptAnswer(answer));
        EXPECT_EQ(events, std::vector<std::string>{"failure"});
        EXPECT_EQ(log, (std::vector<std::string>{"Response received", line}));
    }
}

TEST_F(PlayfabUtilsTest, RewardOfflineFailsAtOnceAndSendsNothing) {
    // The client stays installed and just reports no login, so this covers the login half of the
    // check in StartCloudEarnReward.
    client.loggedIn = false;
    bool failed = false;
    PlayfabUtils::StartCloudEarnReward(10, {}, [&] { failed = true; }, {});
    EXPECT_TRUE(failed);
    EXPECT_TRUE(client.script.requests.empty());
    PlayfabUtils::StartCloudEarnReward(10, {}, {}, {});  // no callbacks at all is fine
}

TEST_F(PlayfabUtilsTest, RewardCallFailureCallsBackThenHandlesTheError) {
    // Puts the callback and the error line into one list. The expected order is the callback
    // first, then the shared handler.
    errorsAsEvents = true;
    PlayfabUtils::StartCloudEarnReward(10, {}, [this] { events.push_back("failure"); }, {});
    client.script.Fail(ErrorWith(PlayFabErrorCode::CloudScriptNotFound, "no script"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"failure", "error CloudScriptNotFound :: no script"}));
    // A missing script says nothing about the session, so the login has to survive it.
    EXPECT_TRUE(PlayfabUtils::loggedIn());
}

TEST_F(PlayfabUtilsTest, SessionErrorsDropTheLogin) {
    const struct {
        PlayFabErrorCode code;
        bool drops;
    } cases[] = {{PlayFabErrorCode::NotAuthenticated, true},
                 {PlayFabErrorCode::ServiceUnavailable, true},
                 {PlayFabErrorCode::InvalidSessionTicket, true},
                 {PlayFabErrorCode::WrongPrice, false},
                 {PlayFabErrorCode::ConnectionError, false}};
    for (const auto& test : cases) {
        // A dropping case makes the fake forget its login, so it is restored before the next code
        // is tried.
        client.loggedIn = true;
        PlayfabUtils::debugLog.clear();
        errors.clear();
        const PlayFabError error = ErrorWith(test.code, "message");
        PlayfabUtils::OnFailure(error);
        EXPECT_EQ(errors, std::vector<std::string>{error.ErrorName + " :: message"});
        // The error name is added to the message so that a failing round of the loop can be
        // identified.
        EXPECT_EQ(PlayfabUtils::loggedIn(), !test.drops) << error.ErrorName;
        if (test.drops) {
            EXPECT_EQ(PlayfabUtils::debugLog, "PlayfabUtils.OnFailure: " + error.ErrorName + "\n");
        } else {
            EXPECT_TRUE(PlayfabUtils::debugLog.empty());
        }
    }
}

TEST_F(PlayfabUtilsTest, ShopRefreshOnlineAndOffline) {
    client.loggedIn = false;
    PlayfabUtils::RefreshShop();
    // Offline, the call must neither send a request nor set the waiting flag, as no answer would
    // come to clear it.
    EXPECT_TRUE(client.catalog.requests.empty());
    EXPECT_FALSE(PlayfabUtils::waitingForShop);

    int shopEvents = 0;
    ScopedConnection shop = PlayfabUtils::OnRefreshedShop.Connect([&] { ++shopEvents; });
    client.loggedIn = true;
    PlayfabUtils::RefreshShop();
    // The fake holds its answer back, which lets the flag be checked while the request is
    // outstanding.
    EXPECT_TRUE(PlayfabUtils::waitingForShop);
    ASSERT_EQ(client.catalog.requests.size(), 1u);
    EXPECT_EQ(client.catalog.requests[0].CatalogVersion, "main");
    GetCatalogItemsResult answer;
    answer.Catalog.push_back(CatalogItem{});
    answer.Catalog[0].ItemId = "gems50";
    client.catalog.Succeed(answer);
    EXPECT_FALSE(PlayfabUtils::waitingForShop);
    EXPECT_EQ(shopEvents, 1);
    EXPECT_EQ(PlayfabUtils::GetCatalogItem("gems50")->ItemId, "gems50");
    EXPECT_EQ(log, (std::vector<std::string>{"Loading shop", "Got shop"}));

    PlayfabUtils::RefreshShop();
    // ServiceUnavailable is also a session error, so one failure shows that the flag is cleared,
    // no event is raised, the old catalogue stays and the shared handler drops the login.
    client.catalog.Fail(ErrorWith(PlayFabErrorCode::ServiceUnavailable, "busy"));
    EXPECT_FALSE(PlayfabUtils::waitingForShop);
    EXPECT_EQ(shopEvents, 1);
    EXPECT_TRUE(PlayfabUtils::catalog.has_value());  // the cache stays
    EXPECT_FALSE(PlayfabUtils::loggedIn());
}

TEST_F(PlayfabUtilsTest, LookUpsNeedWhatTheyReadToHaveArrived) {
    EXPECT_FALSE(PlayfabUtils::ItemOwned("DoubleUp"));
    EXPECT_FALSE(PlayfabUtils::GetInventoryItem("DoubleUp"));
    EXPECT_FALSE(PlayfabUtils::GetCatalogItem("Boost2x"));
    // From here an inventory has been received, though an empty one, which is a different state
    // from none at all.
    HaveBalance(0);
    PlayfabUtils::RefreshUserInventory(true);
    client.inventory.Succeed(Inventory(0, {"Boost2x"}));
    EXPECT_EQ(PlayfabUtils::GetInventoryItem("Boost2x")->ItemInstanceId, "Boost2x-1");
    // The boost is owned, but its tag is known through the catalogue alone, so the answer stays
    // false until that is present.
    EXPECT_FALSE(PlayfabUtils::AnyBoostItemOwned());  // no catalogue yet

    CatalogItem boost;
    boost.ItemId = "Boost2x";
    boost.Tags = {"boost"};
    CatalogItem other;
    other.ItemId = "DoubleUp";
    other.Tags = {"unique"};
    // Written straight into the cache without a request. The boost comes second, so the look-up
    // has to pass over an entry that does not match.
    PlayfabUtils::catalog = std::vector<CatalogItem>{other, boost};
    EXPECT_TRUE(PlayfabUtils::AnyBoostItemOwned());
    // The owned Boost2x now has no catalogue entry, which must give false and not read a missing
    // item.
    PlayfabUtils::catalog = std::vector<CatalogItem>{other};
    EXPECT_FALSE(PlayfabUtils::AnyBoostItemOwned());
}

TEST_F(PlayfabUtilsTest, TrustedClockRunsOnTheGameClockFromTheServerTime) {
    // The clock stands at a value other than zero when the answer arrives, so the test would
    // notice if the arrival reading were not subtracted: 102.5 - 12.5 = 90 seconds. Both values
    // are exact in a float, so comparing for equality works.
    clock = 12.5f;
    PlayfabUtils::UpdateTime();
    const DateTime server = DateTime::FromTicks(DateTime::kUnixEpochTicks);
    client.time.Succeed({server});
    EXPECT_EQ(PlayfabUtils::lastTimeRecievedAt, 12.5f);
    clock = 102.5f;
    EXPECT_EQ(PlayfabUtils::currentTime(), server.AddSeconds(90));
}

TEST_F(PlayfabUtilsTest, TestRandomComparesLocalDrawsWithTheServers) {
    std::vector<std::string> overlay;
    // Fixes the seed at 4242 and checks that the requested range is 0 to 100000, the upper bound
    // exclusive.
    PlayfabUtils::engineRandomRange = [](int32_t low, int32_t high) {
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 100000);
        return 4242;
    };
    // The draws the server must repeat: the game's own generator after SetSeed(4242).
    SeededGenerator generator;
    generator.SetSeed(4242);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        expected += std::to_string(generator.RandomRange(0, 100)) + ", ";
    }
    PlayfabUtils::showLoading = [&](const std::string& text) { overlay.push_back("show " + text); };
    PlayfabUtils::hideLoading = [&] { overlay.push_back("hide"); };

    PlayfabUtils::TestRandom();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], expected);
    EXPECT_EQ(overlay, std::vector<std::string>{"show Awaiting response"});
    EXPECT_EQ(client.script.requests.at(0).FunctionName, "testGetRandomNumbers");
    EXPECT_EQ(client.script.requests.at(0).FunctionParameter, JsonText{R"({"seed":4242})"});

    // The answer is a JSON string, so its inner quotes are removed and the log shows the bare
    // list, trailing comma and space included.
    client.script.Succeed(ScriptAnswer(R"("0, 1, 2, ")"));
    EXPECT_EQ(overlay.back(), "hide");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()),
              (std::vector<std::string>{"Received response", "0, 1, 2, "}));

    // The second run ends in an error. It has shown the overlay again, so a last entry of "hide"
    // proves that the error handler closes it too.
    PlayfabUtils::TestRandom();
    client.script.Fail(ErrorWith(PlayFabErrorCode::CloudScriptNotFound, "no such script"));
    EXPECT_EQ(overlay.back(), "hide");
    // The message is logged as information and not as an error, so it lands in log, without the
    // code name that the shared handler would put in front.
    EXPECT_EQ(log.back(), "no such script");
}

// Uses no fixture, so no client is installed and loggedIn() returns the stored flag. With a
// client, SetLoggedIn(true) would not change the answer.
TEST(PlayfabUtilsWithoutClient, LoginFlagIsSettableForTests) {
    PlayfabUtils::ResetForTests();
    EXPECT_FALSE(PlayfabUtils::loggedIn());
    PlayfabUtils::SetLoggedIn(true);
    EXPECT_TRUE(PlayfabUtils::loggedIn());
    PlayfabUtils::SetLoggedIn(false);
    EXPECT_FALSE(PlayfabUtils::loggedIn());
}

}  // namespace
}  // namespace orvane
