/*
 * Drives PlayFabHttpClient against a local canned server and checks both the requests it puts on
 * the wire and the outcomes it hands back. A typical test sets an answer on the server, logs in
 * through the fixture, sends a call, and then pumps the client, since handlers run only from
 * Pump(). The handlers record into an Outcome, which the test inspects together with the server's
 * list of received requests. Login has to come first wherever a call needs the session ticket, and
 * an Outcome has to outlive the call that refers to it.
 */
#include "platform/backend/PlayFabHttpClient.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backend/CannedBackendServer_test.h"

namespace orvane::backend {
namespace {

using nlohmann::json;
using testing::CannedBackendServer;

// Only the data part of a login answer, which is what Succeed() takes. Later checks depend on its
// values: "ticket-1" has to come back in X-Authorization, and the PlayFabId has to be what the
// client reports after login.
constexpr const char* kLoginData =
    R"({"PlayFabId":"50DF92E291CCD4C3","SessionTicket":"ticket-1","NewlyCreated":true,
        "EntityToken":{"EntityToken":"e","Entity":{"Id":"E1","Type":"title_player_account"}}})";

// The title id set here is the one the login body is expected to carry. The default timeout of 3 s
// stays below PumpUntil's 10 s limit, so an unanswered request reaches its failure handler before
// the pumping gives up.
BackendSettings SettingsFor(const std::string& url,
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    BackendSettings settings;
    settings.titleId = "A1B2C";
    settings.baseUrl = url;
    settings.timeout = timeout;
    return settings;
}

// Pumps until `done` holds or a generous limit passes (the limit only guards against hangs).
template <class Done>
bool PumpUntil(BackendClient& client, Done done) {
    // A steady clock keeps the limit correct even if the system time is changed during a run.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first Pump(), so nothing is pumped if it already holds.
    while (!done() && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks again instead of reporting how the loop ended, so a call completed by the last Pump()
    // counts even if the limit passed meanwhile.
    return done();
}

// Outcome of one call: which handler ran, how often, and with what error.
struct Outcome {
    // Counters rather than flags, so a handler that runs twice shows up as 2. Plain ints are
    // enough because handlers run on the thread that calls Pump(), which here is the test's own.
    int successes = 0;
    int failures = 0;
    PlayFabError error;
    // True after a failure as well, so a wait ends as soon as either handler has run; the test
    // must then check which one it was.
    bool Done() const { return successes + failures > 0; }
};

// Makes a success handler that counts its runs and, if `keep` is given, copies the result out.
// Callers name Result explicitly because it cannot be deduced from the outcome alone.
template <class Result>
ResultHandler<Result> Count(Outcome& outcome, Result* keep = nullptr) {
    // Captures the outcome by reference and `keep` as a raw pointer, so both must stay alive until
    // the handler has run or can no longer run.
    return [&outcome, keep](const Result& result) {
        ++outcome.successes;
        if (keep) {
            *keep = result;
        }
    };
}

// The failure counterpart of Count(), with the same lifetime rule for the outcome. A second
// failure would overwrite the stored error, but the counter would still reveal it.
ErrorHandler Keep(Outcome& outcome) {
    return [&outcome](const PlayFabError& error) {
        ++outcome.failures;
        outcome.error = error;
    };
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own server and
// an empty request list.
class PlayFabHttpClientTest : public ::testing::Test {
protected:
    // Performs a complete login and waits for it, so the client holds a ticket on return. It must
    // return void because the ASSERT macros leave the function with a plain return. The login
    // stays in the server's request list, so tests that count requests start from one, not zero.
    void LogIn(PlayFabHttpClient& client) {
        server.Succeed("LoginWithAndroidDeviceID", kLoginData);
        Outcome outcome;
        LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = "device-1";
        request.CreateAccount = true;
        client.LoginWithAndroidDeviceID(request, Count<LoginResult>(outcome), Keep(outcome));
        ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
        ASSERT_EQ(outcome.successes, 1) << outcome.error.GenerateErrorReport();
    }

    // As a fixture member it outlives the clients, which are locals of the test bodies.
    CannedBackendServer server;
};

TEST_F(PlayFabHttpClientTest, LoginSendsTitleAndHeadersAndHoldsTheTicket) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    EXPECT_FALSE(client.IsClientLoggedIn());
    LogIn(client);
    EXPECT_TRUE(client.IsClientLoggedIn());
    EXPECT_EQ(client.PlayFabId(), "50DF92E291CCD4C3");

    const auto received = server.ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/Client/LoginWithAndroidDeviceID");
    // Bodies are compared as parsed JSON, so key order and spacing don't matter, but an extra or
    // missing field does.
    EXPECT_EQ(
        json::parse(received[0].body),
        json::parse(R"({"TitleId":"A1B2C","AndroidDeviceId":"device-1","CreateAccount":true})"));
    EXPECT_EQ(received[0].headers.at("Content-Type"), "application/json");
    EXPECT_EQ(received[0].headers.at("X-PlayFabSDK"), PlayFabHttpClient::kSdkName);
    EXPECT_EQ(received[0].sdkQuery, PlayFabHttpClient::kSdkName);
    // A login has no ticket yet, so the session header must be absent altogether, not merely
    // empty.
    EXPECT_EQ(received[0].headers.count("X-Authorization"), 0u);
}

// Every ticket call goes to its own path with the session header and decodes its result.
TEST_F(PlayFabHttpClientTest, EveryCallPostsToItsPathWithTheTicketAndDecodesItsResult) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    LogIn(client);

    // `call` serves both as the key for the canned answer and as the last part of the expected
    // path. `send` issues the call and judges the decoded result itself, because each result has a
    // different type.
    struct Case {
        std::string call;
        std::string data;
        std::string expectedBody;
        std::function<void(BackendClient&, Outcome&)> send;
    };
    // The expected bodies show that unset request fields are left out: a default GetTime request
    // becomes {}. The success handlers add 1 for a correctly decoded result and 100 for a wrong
    // one. Either value ends the wait, but only 1 passes the check in the loop, so a decoding
    // mistake reads as 100 rather than as a handler that never ran.
    const std::vector<Case> cases = {
        {"GetTime", R"({"Time":"2026-12-23T10:00:00.250Z"})", "{}",
         [](BackendClient& c, Outcome& o) {
             c.GetTime(
                 {},
                 [&o](const GetTimeResult& r) {
                     // Checks that fractions of a second survive decoding: .250 s must leave
                     // 2,500,000 ticks over a whole second, which means 10,000,000 ticks per
                     // second.
                     o.successes +=
                         r.Time.Ticks() % DateTime::kTicksPerSecond == 2'500'000 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"GetUserData",
         R"({"Data":{"globalData":{"Value":"{}","LastUpdated":"2026-01-01T00:00:00Z","Permission":"Private"}},"DataVersion":7})",
         "{}",
         [](BackendClient& c, Outcome& o) {
             c.GetUserData(
                 {},
                 [&o](const GetUserDataResult& r) {
                     o.successes +=
                         r.DataVersion == 7 && r.Data.at("globalData").Value == "{}" ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"UpdateUserData", R"({"DataVersion":8})", R"({"Data":{"globalData":"{}","old":null}})",
         [](BackendClient& c, Outcome& o) {
             UpdateUserDataRequest request;
             // A map entry without a value is sent as an explicit null, unlike an unset request
             // field, which is omitted. The expected body therefore contains "old":null.
             request.Data = std::map<std::string, std::optional<std::string>>{
                 {"globalData", "{}"}, {"old", std::nullopt}};
             c.UpdateUserData(
                 request,
                 [&o](const UpdateUserDataResult& r) {
                     o.successes += r.DataVersion == 8 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"GetUserInventory",
         R"({"Inventory":[{"ItemId":"DoubleUp","ItemInstanceId":"I1","UnitPrice":0}],"VirtualCurrency":{"SC":40}})",
         "{}",
         [](BackendClient& c, Outcome& o) {
             c.GetUserInventory(
                 {},
                 [&o](const GetUserInventoryResult& r) {
                     o.successes +=
                         r.VirtualCurrency.at("SC") == 40 && r.Inventory.at(0).ItemId == "DoubleUp"
                             ? 1
                             : 100;
                 },
                 Keep(o));
         }},
        {"GetCatalogItems",
         R"({"Catalog":[{"ItemId":"gems50","VirtualCurrencyPrices":{"RM":99}}]})",
         R"({"CatalogVersion":"main"})",
         [](BackendClient& c, Outcome& o) {
             GetCatalogItemsRequest request;
             request.CatalogVersion = "main";
             c.GetCatalogItems(
                 request,
                 [&o](const GetCatalogItemsResult& r) {
                     o.successes += r.Catalog.at(0).VirtualCurrencyPrices.at("RM") == 99 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"PurchaseItem",
         R"({"Items":[{"ItemId":"Boost2x","ItemInstanceId":"I2","RemainingUses":3}]})",
         R"({"ItemId":"Boost2x","VirtualCurrency":"SC","Price":25,"CatalogVersion":"main"})",
         [](BackendClient& c, Outcome& o) {
             // Initialised by position, so the values must follow the field order of the request:
             // item, currency, price, catalog. The empty braces leave the remaining fields out of
             // the body.
             c.PurchaseItem(
                 {"Boost2x", "SC", 25, "main", {}, {}, {}},
                 [&o](const PurchaseItemResult& r) {
                     o.successes += r.Items.at(0).RemainingUses == 3 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"ConsumeItem", R"({"ItemInstanceId":"I2","RemainingUses":2})",
         R"({"ItemInstanceId":"I2","ConsumeCount":1})",
         [](BackendClient& c, Outcome& o) {
             c.ConsumeItem(
                 {"I2", 1, {}, {}},
                 [&o](const ConsumeItemResult& r) {
                     o.successes += r.RemainingUses == 2 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"ExecuteCloudScript",
         R"({"FunctionName":"collectReward","Revision":3,"FunctionResult":true,"ExecutionTimeSeconds":0.01})",
         R"({"FunctionName":"collectReward","FunctionParameter":{"amount":10},"GeneratePlayStreamEvent":true})",
         [](BackendClient& c, Outcome& o) {
             ExecuteCloudScriptRequest request;
             request.FunctionName = "collectReward";
             // JsonText is placed in the body as JSON, not as a quoted string, so the server must
             // see an object with amount 10.
             request.FunctionParameter = JsonText{R"({"amount":10})"};
             request.GeneratePlayStreamEvent = true;
             c.ExecuteCloudScript(
                 request,
                 [&o](const ExecuteCloudScriptResult& r) {
                     // The script's result comes back as raw JSON text, so a boolean true is
                     // compared with the text "true".
                     o.successes +=
                         r.FunctionResult == JsonText{"true"} && r.Revision == 3 ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"ValidateGooglePlayPurchase",
         R"({"Fulfillments":[{"FulfilledItems":[{"ItemId":"gems50"}],"RecordedTransactionTotal":99}]})",
         R"({"ReceiptJson":"{\"orderId\":\"1\"}","Signature":"c2ln","CurrencyCode":"USD","PurchasePrice":99})",
         [](BackendClient& c, Outcome& o) {
             // Here the receipt is an ordinary string that happens to contain JSON, so it must
             // arrive quoted and escaped, in contrast to the script parameter above.
             c.ValidateGooglePlayPurchase(
                 {R"({"orderId":"1"})", "c2ln", "USD", 99u, {}, {}},
                 [&o](const ValidateGooglePlayPurchaseResult& r) {
                     o.successes +=
                         r.Fulfillments.at(0).FulfilledItems.at(0).ItemId == "gems50" ? 1 : 100;
                 },
                 Keep(o));
         }},
        {"AndroidDevicePushNotificationRegistration", "{}", R"({"DeviceToken":"push-1"})",
         [](BackendClient& c, Outcome& o) {
             // The answer's data is empty and leaves nothing to decode, so the plain counting
             // handler is enough.
             c.AndroidDevicePushNotificationRegistration(
                 {"push-1", {}, {}}, Count<AndroidDevicePushNotificationRegistrationResult>(o),
                 Keep(o));
         }},
    };

    // One login serves the whole table, so this also shows that the ticket is reused from call to
    // call. Each call is finished before the next is sent, which is what makes the last received
    // request belong to the current case.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.call);
        server.Succeed(test.call, test.data);
        Outcome outcome;
        test.send(client, outcome);
        ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
        EXPECT_EQ(outcome.successes, 1) << outcome.error.GenerateErrorReport();
        EXPECT_EQ(outcome.failures, 0);
        const auto sent = server.ReceivedRequests().back();
        EXPECT_EQ(sent.path, "/Client/" + test.call);
        EXPECT_EQ(json::parse(sent.body), json::parse(test.expectedBody));
        EXPECT_EQ(sent.headers.at("X-Authorization"), "ticket-1");
    }
}

// Every way an answer can go wrong arrives at the failure handler with a fitting code.
TEST_F(PlayFabHttpClientTest, BadAnswersBecomeErrors) {
    // `httpCode` is the value expected in the error, which is not always the status the server
    // sent. In `answer`, the optional third value is the request id and the fourth makes the
    // server hold the answer back until Release().
    struct Case {
        const char* name;
        CannedBackendServer::Answer answer;
        PlayFabErrorCode code;
        int32_t httpCode;
        std::string errorName;
        std::string reportContains;
    };
    // The envelope takes precedence over the HTTP status: status 200 with "code":503 gives
    // HttpCode 503. An unknown errorCode such as 4242 is passed on as a number with the server's
    // name for it, while a missing one is derived from the code, so 503 becomes
    // ServiceUnavailable. Unreadable answers become JsonParseError and keep their status. The
    // oversized body, 9 x 1,048,576 characters, is given up as a ConnectionError with code 0, and
    // a timeout reports 408.
    const std::vector<Case> cases = {
        {"error envelope",
         {400,
          R"({"code":400,"status":"BadRequest","error":"WrongPrice","errorCode":1053,"errorMessage":"Price mismatch"})",
          "req-9"},
         PlayFabErrorCode::WrongPrice,
         400,
         "WrongPrice",
         "Price mismatch \n RequestId: req-9\n"},
        {"error reported as success",
         {200,
          R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,"errorMessage":"later"})"},
         PlayFabErrorCode::ServiceUnavailable,
         503,
         "ServiceUnavailable",
         "later"},
        {"code without a name here",
         {400,
          R"({"code":400,"status":"BadRequest","error":"SomethingNew","errorCode":4242,"errorMessage":"x"})"},
         static_cast<PlayFabErrorCode>(4242),
         400,
         "SomethingNew",
         "x"},
        {"error without errorCode",
         {503, R"({"code":503,"status":"ServiceUnavailable","errorMessage":"busy"})"},
         PlayFabErrorCode::ServiceUnavailable,
         503,
         "ServiceUnavailable",
         "busy"},
        {"not JSON",
         {502, "<html>Bad gateway</html>"},
         PlayFabErrorCode::JsonParseError,
         502,
         "JsonParseError",
         "not JSON"},
        {"JSON but no envelope",
         {200, "[1,2,3]"},
         PlayFabErrorCode::JsonParseError,
         200,
         "JsonParseError",
         "not a PlayFab envelope"},
        {"result of the wrong type",
         {200, R"({"code":200,"status":"OK","data":{"Time":5}})"},
         PlayFabErrorCode::JsonParseError,
         200,
         "JsonParseError",
         "data.Time"},
        {"impossible date",
         {200, R"({"code":200,"status":"OK","data":{"Time":"2026-02-30T00:00:00Z"}})"},
         PlayFabErrorCode::JsonParseError,
         200,
         "JsonParseError",
         "data.Time"},
        {"required field missing",
         {200, R"({"code":200,"status":"OK","data":{}})"},
         PlayFabErrorCode::JsonParseError,
         200,
         "JsonParseError",
         "data.Time: missing"},
        // 600 KB: parsed whole and copied, it overflowed the main thread's stack.
        {"nested far too deeply",
         {200, R"({"code":200,"status":"OK","data":{"Time":"2026-01-01T00:00:00Z","x":)" +
                   std::string(300000, '[') + std::string(300000, ']') + "}}"},
         PlayFabErrorCode::JsonParseError,
         200,
         "JsonParseError",
         "nests deeper than 256 levels"},
        {"larger than any answer",
         {200, R"({"code":200,"status":"OK","data":{"Time":"2026-01-01T00:00:00Z","x":")" +
                   std::string(9u << 20, 'x') + "\"}}"},
         PlayFabErrorCode::ConnectionError,
         0,
         "ConnectionError",
         "The backend request failed"},
        {"no answer in time",
         {200, "{}", "", true},
         PlayFabErrorCode::ConnectionError,
         408,
         "ConnectionError",
         "did not answer within 300 ms"},
    };
    // The last case expects the text "within 300 ms", so this timeout and that text must change
    // together.
    PlayFabHttpClient client(SettingsFor(server.Url(), std::chrono::milliseconds(300)));
    LogIn(client);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Set() takes the complete raw answer, status and envelope included, because most cases
        // need one that Succeed() would not produce.
        server.Set("GetTime", test.answer);
        Outcome outcome;
        client.GetTime({}, Count<GetTimeResult>(outcome), Keep(outcome));
        ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
        EXPECT_EQ(outcome.successes, 0);
        ASSERT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.error.Error, test.code);
        EXPECT_EQ(outcome.error.HttpCode, test.httpCode);
        EXPECT_EQ(outcome.error.ErrorName, test.errorName);
        EXPECT_NE(outcome.error.GenerateErrorReport().find(test.reportContains), std::string::npos)
            << outcome.error.GenerateErrorReport();
    }
    EXPECT_TRUE(client.IsClientLoggedIn());  // no failure here is a reason to forget the login
    // Lets go of the answer still held for the timeout case before the fixture is torn down.
    server.Release();
}

// Pins down the nesting limit from both sides: 256 levels are accepted and 257 refused. The third
// depth checks that extreme nesting also ends in an ordinary error rather than exhausting the
// stack.
TEST_F(PlayFabHttpClientTest, ADeeplyNestedScriptResultIsAFailure) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    LogIn(client);
    const int depths[] = {256, 257, 300000};
    for (const int depth : depths) {
        SCOPED_TRACE(depth);
        // The envelope and data add two levels.
        const auto inner = static_cast<size_t>(depth - 2);
        // For depth 256, inner is 254: 254 nested arrays inside the data object inside the
        // envelope object.
        server.Succeed("ExecuteCloudScript", R"({"FunctionName":"f","FunctionResult":)" +
                                                 std::string(inner, '[') + std::string(inner, ']') +
                                                 "}");
        Outcome outcome;
        ExecuteCloudScriptResult result;
        client.ExecuteCloudScript({"f", {}, {}, {}, {}, {}},
                                  Count<ExecuteCloudScriptResult>(outcome, &result), Keep(outcome));
        ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
        if (depth <= 256) {
            ASSERT_EQ(outcome.successes, 1) << outcome.error.GenerateErrorReport();
            ASSERT_TRUE(result.FunctionResult);
            // The result is kept as text, one character per bracket: 254 opening and 254 closing
            // ones make 508.
            EXPECT_EQ(result.FunctionResult->text.size(), 2 * inner);
        } else {
            ASSERT_EQ(outcome.failures, 1);
            EXPECT_EQ(outcome.error.Error, PlayFabErrorCode::JsonParseError);
        }
    }
}

// Uses no fixture, since the point is that no server answers at the address.
TEST(PlayFabHttpClientOffline, ServerDownIsAConnectionError) {
    PlayFabHttpClient client(
        SettingsFor("http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort())));
    Outcome outcome;
    // Login is used because it needs no ticket. A ticket call would fail with NotAuthenticated
    // before any connection was tried.
    client.LoginWithAndroidDeviceID({}, Count<LoginResult>(outcome), Keep(outcome));
    ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.Error, PlayFabErrorCode::ConnectionError);
    EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST_F(PlayFabHttpClientTest, TicketCallsWithoutLoginFailLaterWithoutSending) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    Outcome outcome;
    client.GetUserInventory({}, Count<GetUserInventoryResult>(outcome), Keep(outcome));
    EXPECT_FALSE(outcome.Done());  // never from inside the call
    // One Pump() is enough because the failure arises locally and waits for no network answer.
    client.Pump();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.Error, PlayFabErrorCode::NotAuthenticated);
    EXPECT_TRUE(server.ReceivedRequests().empty());
}

// Once the ticket is forgotten, the client must behave as if it had never logged in: the next
// ticket call fails locally and doesn't reach the server.
TEST_F(PlayFabHttpClientTest, ForgettingCredentialsEndsTheSession) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    LogIn(client);
    client.ForgetAllCredentials();
    EXPECT_FALSE(client.IsClientLoggedIn());
    Outcome outcome;
    client.GetTime({}, Count<GetTimeResult>(outcome), Keep(outcome));
    client.Pump();
    EXPECT_EQ(outcome.error.Error, PlayFabErrorCode::NotAuthenticated);
    EXPECT_EQ(server.ReceivedRequests().size(), 1u);  // only the login
}

TEST_F(PlayFabHttpClientTest, ATicketTheServiceRefusesEndsTheSession) {
    for (const int code : {1074, 1100}) {
        // A new client for each code, since the refusal being tested leaves the previous one
        // logged out.
        PlayFabHttpClient client(SettingsFor(server.Url()));
        LogIn(client);
        // The answer carries no "error" name, so the client has to recognise the refusal without
        // it.
        server.Set("GetTime", {401, R"({"code":401,"status":"Unauthorized","errorCode":)" +
                                        std::to_string(code) + R"(,"errorMessage":"expired"})"});
        Outcome outcome;
        client.GetTime({}, Count<GetTimeResult>(outcome), Keep(outcome));
        ASSERT_TRUE(PumpUntil(client, [&] { return outcome.Done(); }));
        EXPECT_EQ(static_cast<int>(outcome.error.Error), code);
        EXPECT_FALSE(client.IsClientLoggedIn()) << code;
    }
}

// Covers both ways of dropping a handler: destroying its scope and calling CancelAll() on a scope
// that lives on. The third call has no owner and shows that the others' cancellation doesn't
// affect it.
TEST_F(PlayFabHttpClientTest, HandlersOfAGoneOrCancelledScopeNeverRun) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    LogIn(client);
    server.Succeed("GetTime", R"({"Time":"2026-12-23T10:00:00Z"})");

    Outcome gone, cancelled, unbound;
    {
        CallbackScope scope;
        client.GetTime({}, Count<GetTimeResult>(gone), Keep(gone), scope.Owner());
    }
    CallbackScope kept;
    client.GetTime({}, Count<GetTimeResult>(cancelled), Keep(cancelled), kept.Owner());
    kept.CancelAll();
    client.GetTime({}, Count<GetTimeResult>(unbound), Keep(unbound));
    // Waiting for the unbound call alone would prove little, as the other two might still be under
    // way. With PendingCount() at 0 as well, their handlers have no later chance to run.
    ASSERT_TRUE(PumpUntil(client, [&] { return unbound.Done() && client.PendingCount() == 0; }));
    EXPECT_FALSE(gone.Done());
    EXPECT_FALSE(cancelled.Done());
    EXPECT_EQ(unbound.successes, 1);
}

TEST_F(PlayFabHttpClientTest, DestroyingTheClientCancelsCallsInFlight) {
    // Declared outside the block so that it outlives the client and can be checked after the
    // destructor has finished.
    Outcome outcome;
    {
        PlayFabHttpClient client(SettingsFor(server.Url()));
        LogIn(client);
        // The held answer keeps the call open, so the destructor meets a request that cannot have
        // completed normally.
        server.Set("GetTime", {200, "{}", "", true});
        client.GetTime({}, Count<GetTimeResult>(outcome), Keep(outcome));
        // Waits for two requests, the login and GetTime, so the call has really reached the server
        // and isn't merely queued when the client is destroyed.
        while (server.ReceivedRequests().size() < 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Released only after the client is gone, so its destructor has to finish without the answer's
    // help.
    server.Release();
    EXPECT_FALSE(outcome.Done());
}

TEST_F(PlayFabHttpClientTest, OverlappingCallsAllComplete) {
    PlayFabHttpClient client(SettingsFor(server.Url()));
    LogIn(client);
    server.Succeed("GetTime", R"({"Time":"2026-12-23T10:00:00Z"})");
    // Sized up front and never grown, because the handlers hold references to the elements and a
    // reallocation would leave them dangling.
    std::vector<Outcome> outcomes(8);
    for (auto& outcome : outcomes) {
        client.GetTime({}, Count<GetTimeResult>(outcome), Keep(outcome));
    }
    // Pumping starts only after all eight calls have been issued. The wait also ends if some of
    // them fail, so the successes are checked separately afterwards.
    ASSERT_TRUE(PumpUntil(client, [&] {
        return std::all_of(outcomes.begin(), outcomes.end(),
                           [](const Outcome& o) { return o.Done(); });
    }));
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.successes, 1);
    }
}

}  // namespace
}  // namespace orvane::backend
