// Every backend call the game makes, through the game's client, against the game's own
// server on a loopback port: the happy paths and the failures the game has to live with.

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Log.h"
#include "game/session/PlayfabUtils.h"
#include "platform/backend/PlayFabHttpClient.h"
#include "server/BackendServer.h"
#include "server/TestCrypto.h"

namespace orvane {
namespace {

using namespace backend;
using nlohmann::json;

// Server and client settings both take this value, so the two agree on the title.
constexpr const char* kTitleId = "A1B2C";
constexpr const char* kPackage = "org.orvane.game";

// Pumps the client on the calling thread until the condition holds. The 20-second limit is longer
// than the 5-second request time-out in Settings, so a call that times out can still deliver its
// error before the wait ends. The return value is the condition tested one last time.
template <class Done>
bool PumpUntil(BackendClient& client, Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// After an answered call one of the two members is set. Report() is empty on success, so it can be
// streamed into an assertion without a check.
template <class Result>
struct Answer {
    std::optional<Result> result;
    std::optional<PlayFabError> error;
    std::string Report() const {
        return error ? error->ErrorName + ": " + error->GenerateErrorReport() : "";
    }
};

// Sends one call through `send(onSuccess, onError)` and waits for its one answer.
template <class Result, class Send>
Answer<Result> Await(BackendClient& client, Send send) {
    // The handlers write to these locals by reference, which is why the function waits for the
    // answer before it returns.
    Answer<Result> answer;
    int handlers = 0;
    send(
        [&](const Result& result) {
            answer.result = result;
            ++handlers;
        },
        [&](const PlayFabError& error) {
            answer.error = error;
            ++handlers;
        });
    EXPECT_TRUE(PumpUntil(client, [&] { return handlers > 0; })) << "no answer";
    // One more pump gives a second answer the chance to arrive; the count below must still be 1,
    // so a call that reports both success and failure is caught.
    client.Pump();
    EXPECT_EQ(handlers, 1);
    return answer;
}

// The key pair is made once, on first use, and shared by the tests in the process. The server gets
// the public half through play.pem, and receipts are signed with the private half.
const server::test::TestRsaKey& PlayKey() {
    static const server::test::TestRsaKey key = server::test::MakeRsaKey();
    return key;
}

// Gives each test its own server, database folder and client. The helpers below send one call each
// and wait for the answer, so test bodies read as plain sequences of steps.
class ClientAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Random numbers in the folder name keep test processes that run at the same time from
        // sharing a database.
        std::random_device random;
        dir = std::filesystem::temp_directory_path() /
              ("orvane-client-scenario-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir);
        // The key file has to exist before the server starts, because its options name it. The
        // temporary stream closes at the end of the statement, so the content is written out by
        // then.
        std::ofstream(dir / "play.pem") << PlayKey().publicPem;
        // Port 0 lets the system choose a free one; the client's settings are then built from the
        // port the server reports.
        StartServer("backend.db", 0);
        client = std::make_unique<PlayFabHttpClient>(Settings(server->port()));
    }
    void TearDown() override {
        // The client goes first so that its idle connection does not hold up the server's stop,
        // and the folder is removed once the server that uses it is gone.
        client.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    // Starts a server on the given database file. Tests that restart the server pass the old port
    // with a new file name, so the client meets a server that knows none of its sessions.
    void StartServer(const std::string& database, int port) {
        server::BackendServerOptions options;
        options.port = port;
        options.databasePath = (dir / database).string();
        options.catalogPath = ORVANE_SOURCE_DIR "/assets/data/catalog.json";
        options.disastersPath = ORVANE_SOURCE_DIR "/assets/data/disasters.json";
        options.googlePlayPublicKeyPath = (dir / "play.pem").string();
        options.googlePlayPackageName = kPackage;
        options.titleId = kTitleId;
        options.threads = 8;
        std::string error;
        server = server::BackendServer::Start(options, error);
        ASSERT_NE(server, nullptr) << error;
    }

    static BackendSettings Settings(int port) {
        BackendSettings settings;
        settings.titleId = kTitleId;
        settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        settings.timeout = std::chrono::milliseconds(5000);
        return settings;
    }

    // Logs in the fixture's client, whose later calls then run in that session. With `create` left
    // true, a device name not seen before gets a new account.
    Answer<LoginResult> LogIn(const std::string& device, bool create = true) {
        LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = device;
        request.CreateAccount = create;
        return Await<LoginResult>(*client, [&](auto ok, auto fail) {
            client->LoginWithAndroidDeviceID(request, ok, fail);
        });
    }

    // `parameter` is JSON text and is passed on as it stands, so the caller writes the braces and
    // quotes.
    Answer<ExecuteCloudScriptResult> Script(const std::string& name, const std::string& parameter) {
        ExecuteCloudScriptRequest request;
        request.FunctionName = name;
        request.FunctionParameter = JsonText{parameter};
        request.GeneratePlayStreamEvent = true;
        return Await<ExecuteCloudScriptResult>(
            *client, [&](auto ok, auto fail) { client->ExecuteCloudScript(request, ok, fail); });
    }

    // Reads the "SC" balance from the server each time. It gives -1 when the call fails, so a
    // failure cannot be mistaken for an empty balance, and 0 when the answer does not list the
    // currency.
    int32_t Balance() {
        const auto answer = Await<GetUserInventoryResult>(
            *client, [&](auto ok, auto fail) { client->GetUserInventory({}, ok, fail); });
        if (!answer.result) {
            return -1;
        }
        const auto found = answer.result->VirtualCurrency.find("SC");
        return found == answer.result->VirtualCurrency.end() ? 0 : found->second;
    }

    // `price` is what the client claims the item costs. A claim that differs from the catalog
    // price is refused with WrongPrice.
    Answer<PurchaseItemResult> Buy(const std::string& item, int32_t price) {
        return Await<PurchaseItemResult>(*client, [&](auto ok, auto fail) {
            client->PurchaseItem({item, "SC", price, "main", {}, {}, {}}, ok, fail);
        });
    }

    // Signs exactly the receipt text that is sent, so the signature matches. The forged-receipt
    // case builds its own call because it needs a mismatch.
    Answer<ValidateGooglePlayPurchaseResult> Validate(const std::string& receipt) {
        const std::string signature = server::test::SignSha1Base64(PlayKey().privatePem, receipt);
        return Await<ValidateGooglePlayPurchaseResult>(*client, [&](auto ok, auto fail) {
            client->ValidateGooglePlayPurchase({receipt, signature, "USD", 99u, {}, {}}, ok, fail);
        });
    }

    // The token is the only part that varies. The same token therefore gives the same text, which
    // makes a replay, while a new token stands for a new purchase.
    static std::string Receipt(const std::string& token) {
        return json{
            {"orderId", "GPA.0001-" + token}, {"packageName", kPackage}, {"productId", "gems50"},
            {"purchaseTime", 1766484000000},  {"purchaseState", 0},      {"purchaseToken", token}}
            .dump();
    }

    std::filesystem::path dir;
    std::unique_ptr<server::BackendServer> server;
    std::unique_ptr<PlayFabHttpClient> client;
};

// The steps build on each other: the reward pays for the boost, the purchase gives the instance
// that is consumed, and the balance checks add up from one reading.
TEST_F(ClientAgainstServer, EveryCallSucceedsOnTheHappyPath) {
    const auto login = LogIn("device-happy");
    ASSERT_TRUE(login.result) << login.Report();
    EXPECT_TRUE(login.result->NewlyCreated);
    EXPECT_FALSE(login.result->PlayFabId.empty());
    EXPECT_TRUE(client->IsClientLoggedIn());

    const auto time =
        Await<GetTimeResult>(*client, [&](auto ok, auto fail) { client->GetTime({}, ok, fail); });
    ASSERT_TRUE(time.result) << time.Report();
    // Both clocks are on this machine, so a minute leaves ample room for a slow run while still
    // catching a wrong epoch or time unit.
    EXPECT_LT(std::abs(time.result->Time.SecondsSince(DateTime::UtcNow())), 60.0);

    UpdateUserDataRequest update;
    update.Data = std::map<std::string, std::optional<std::string>>{
        {"globalData", R"({"versionNumber":1})"}, {"project1", R"({"level":3})"}};
    const auto updated = Await<UpdateUserDataResult>(
        *client, [&](auto ok, auto fail) { client->UpdateUserData(update, ok, fail); });
    ASSERT_TRUE(updated.result) << updated.Report();
    const auto data = Await<GetUserDataResult>(
        *client, [&](auto ok, auto fail) { client->GetUserData({}, ok, fail); });
    ASSERT_TRUE(data.result) << data.Report();
    // The values are JSON text stored as strings, and they must come back character for character,
    // not reformatted.
    EXPECT_EQ(data.result->Data.at("globalData").Value, R"({"versionNumber":1})");
    EXPECT_EQ(data.result->Data.at("project1").Value, R"({"level":3})");
    // Nothing is written in between, so the version read must be the one the update reported.
    EXPECT_EQ(data.result->DataVersion, updated.result->DataVersion);

    const auto catalog = Await<GetCatalogItemsResult>(
        *client, [&](auto ok, auto fail) { client->GetCatalogItems({"main"}, ok, fail); });
    ASSERT_TRUE(catalog.result) << catalog.Report();
    const auto doubleUp =
        std::find_if(catalog.result->Catalog.begin(), catalog.result->Catalog.end(),
                     [](const CatalogItem& item) { return item.ItemId == "DoubleUp"; });
    ASSERT_NE(doubleUp, catalog.result->Catalog.end());
    EXPECT_EQ(doubleUp->VirtualCurrencyPrices.at("SC"), 500u);

    const auto reward = Script("collectReward", R"({"amount":100})");
    ASSERT_TRUE(reward.result) << reward.Report();
    // FunctionResult holds JSON text, so the boolean is compared as the text "true".
    EXPECT_EQ(reward.result->FunctionResult, JsonText{"true"});
    // Later checks are relative to this reading, so it does not matter whether a new account
    // starts with a balance of its own.
    const int32_t before = Balance();
    EXPECT_GE(before, 100);

    const auto bought = Buy("Boost2x1h", 20);
    ASSERT_TRUE(bought.result) << bought.Report();
    ASSERT_FALSE(bought.result->Items.empty());
    EXPECT_EQ(Balance(), before - 20);
    const std::string instance = bought.result->Items[0].ItemInstanceId;
    const auto consumed = Await<ConsumeItemResult>(*client, [&](auto ok, auto fail) {
        client->ConsumeItem({instance, 1, {}, {}}, ok, fail);
    });
    ASSERT_TRUE(consumed.result) << consumed.Report();
    // One use is consumed and none remain, so the boost was granted with a single use.
    EXPECT_EQ(consumed.result->RemainingUses, 0);

    const auto validated = Validate(Receipt("token-happy"));
    ASSERT_TRUE(validated.result) << validated.Report();
    ASSERT_EQ(validated.result->Fulfillments.size(), 1u);
    // The gems50 receipt adds 50 after the boost took 20. Starting from 100, the balance goes to
    // 80 and then to 130.
    EXPECT_EQ(Balance(), before - 20 + 50);

    const auto push =
        Await<AndroidDevicePushNotificationRegistrationResult>(*client, [&](auto ok, auto fail) {
            client->AndroidDevicePushNotificationRegistration({"push-token", {}, {}}, ok, fail);
        });
    EXPECT_TRUE(push.result) << push.Report();

    const auto draws = Script("testGetRandomNumbers", R"({"seed":1})");
    ASSERT_TRUE(draws.result && draws.result->FunctionResult) << draws.Report();
    const std::string text = PlayfabUtils::ScriptResultText(*draws.result);
    size_t separators = 0;
    // Steps two characters past each match, the length of the separator. A list of 100 numbers
    // with a separator after each one counts 100; separators only between them would count 99.
    for (size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 2)) {
        ++separators;
    }
    // The same 100 draws the game's debug button logs for a seed.
    EXPECT_EQ(separators, 100u) << text;
}

TEST_F(ClientAgainstServer, BusinessFailuresArriveAsTheirCodes) {
    ASSERT_TRUE(LogIn("device-errors").result);
    const int32_t balance = Balance();
    // The insufficient-funds case offers the correct price of 500, so it gets past the price check
    // and fails as intended only while the balance is below that.
    ASSERT_LT(balance, 500);

    const struct {
        const char* name;
        // The calls are wrapped in functions so that each runs inside the loop under its own
        // SCOPED_TRACE, not while the table is being built.
        std::function<std::optional<PlayFabError>()> call;
        PlayFabErrorCode code;
    } cases[] = {
        {"wrong price", [&] { return Buy("DoubleUp", 499).error; }, PlayFabErrorCode::WrongPrice},
        {"insufficient funds", [&] { return Buy("DoubleUp", 500).error; },
         PlayFabErrorCode::InsufficientFunds},
        {"unknown item", [&] { return Buy("NoSuchItem", 1).error; },
         PlayFabErrorCode::ItemNotFound},
        {"forged receipt",
         [&] {
             // The signature is genuine but belongs to receipt "a", while receipt "b" is sent.
             // This shows that the server ties the signature to the text.
             const std::string signature =
                 server::test::SignSha1Base64(PlayKey().privatePem, Receipt("a"));
             return Await<ValidateGooglePlayPurchaseResult>(
                        *client,
                        [&](auto ok, auto fail) {
                            client->ValidateGooglePlayPurchase(
                                {Receipt("b"), signature, {}, {}, {}, {}}, ok, fail);
                        })
                 .error;
         },
         PlayFabErrorCode::InvalidReceipt},
        {"unknown account without creation",
         [&] {
             // A separate client keeps the failed login away from the fixture's session, which the
             // balance check at the end still needs.
             PlayFabHttpClient other(Settings(server->port()));
             LoginWithAndroidDeviceIDRequest request;
             request.AndroidDeviceId = "never-seen";
             request.CreateAccount = false;
             return Await<LoginResult>(other,
                                       [&](auto ok, auto fail) {
                                           other.LoginWithAndroidDeviceID(request, ok, fail);
                                       })
                 .error;
         },
         PlayFabErrorCode::AccountNotFound},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto error = test.call();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->Error, test.code)
            << error->ErrorName << ": " << error->GenerateErrorReport();
        EXPECT_FALSE(error->GenerateErrorReport().empty());
    }
    // None of the refused calls may have charged or granted anything.
    EXPECT_EQ(Balance(), balance);
}

// The two kinds of replay are refused in different ways: a reused receipt comes back as an error,
// while a reused disaster seed is a successful call whose result is false. Neither replay may pay
// out a second time.
TEST_F(ClientAgainstServer, ReplaysAreRefused) {
    ASSERT_TRUE(LogIn("device-replay").result);
    const auto first = Validate(Receipt("token-once"));
    ASSERT_TRUE(first.result) << first.Report();
    const int32_t balance = Balance();
    // Validate signs the receipt again, so what is refused here is the repeated purchase, not a
    // bad signature.
    const auto again = Validate(Receipt("token-once"));
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->Error, PlayFabErrorCode::ReceiptAlreadyUsed);

    const auto disaster = Script("collectDisasterRewardsNew", R"({"seed":7})");
    ASSERT_TRUE(disaster.result) << disaster.Report();
    EXPECT_EQ(disaster.result->FunctionResult, JsonText{"true"});
    const int32_t afterDisaster = Balance();
    EXPECT_GT(afterDisaster, balance);  // seed 7 is a one-gem-reward card
    const auto replay = Script("collectDisasterRewardsNew", R"({"seed":7})");
    ASSERT_TRUE(replay.result) << replay.Report();
    EXPECT_EQ(replay.result->FunctionResult, JsonText{"false"});
    EXPECT_EQ(Balance(), afterDisaster);
}

TEST_F(ClientAgainstServer, UnknownScriptIsAScriptError) {
    ASSERT_TRUE(LogIn("device-script").result);
    const auto answer = Script("noSuchScript", "{}");
    // The call itself succeeds; the script's failure is carried inside the result. Code that looks
    // only at the error handler would miss it, which is why ScriptSucceeded is checked as well.
    ASSERT_TRUE(answer.result) << answer.Report();
    ASSERT_TRUE(answer.result->Error.has_value());
    EXPECT_EQ(answer.result->Error->Error, "CloudScriptNotFound");
    EXPECT_FALSE(PlayfabUtils::ScriptSucceeded(*answer.result));
}

// The game's reward flow end to end, and a dead session dropping the login.
TEST_F(ClientAgainstServer, RewardAndLostSessionThroughPlayfabUtils) {
    // PlayfabUtils keeps its state in statics, so it is reset before use and again at the end,
    // before TearDown destroys the client it was given.
    PlayfabUtils::ResetForTests();
    PlayfabUtils::SetClient(client.get());
    std::vector<std::string> events;
    LogCapture log;
    // Declared after `events`, so the connection is dropped before the vector its handler writes
    // to is destroyed.
    ScopedConnection rises = PlayfabUtils::OnRefreshedInventory.Connect(
        [&](int32_t increase) { events.push_back("rise " + std::to_string(increase)); });

    ASSERT_TRUE(LogIn("device-utils").result);
    bool refreshed = false;
    // This refresh reads the starting balance and reports "rise 0". With that figure known, the
    // later reward shows up as a rise of exactly 10.
    PlayfabUtils::RefreshUserInventory(true, [&] { refreshed = true; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return refreshed; }));
    // Cleared so that the next wait ends on the refresh that follows the reward and not on the one
    // already seen.
    refreshed = false;
    bool granted = false;
    PlayfabUtils::StartCloudEarnReward(
        10, [&] { granted = true; }, [&] { events.push_back("failed"); },
        [&] { refreshed = true; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return refreshed; }));
    EXPECT_TRUE(granted);
    EXPECT_EQ(events, (std::vector<std::string>{"rise 0", "rise 10"}));
    EXPECT_TRUE(log.Errors().empty());

    // A server that lost its sessions answers NotAuthenticated; the game drops its login.
    const int port = server->port();
    // The old server is destroyed before the new one starts, since both use the same port. The
    // client is kept and still holds its earlier login, which the fresh database does not know.
    server.reset();
    StartServer("fresh.db", port);
    PlayfabUtils::RefreshUserInventory(true);
    // The refresh is given no callback, so the logged error is the sign that the answer has
    // arrived.
    ASSERT_TRUE(PumpUntil(*client, [&] { return !log.Errors().empty(); }));
    // rfind with position 0 can match only at the start of the text, so this tests the prefix.
    EXPECT_EQ(log.Errors().at(0).rfind("NotAuthenticated :: ", 0), 0u) << log.Errors().at(0);
    EXPECT_FALSE(PlayfabUtils::loggedIn());
    EXPECT_EQ(PlayfabUtils::debugLog, "PlayfabUtils.OnFailure: NotAuthenticated\n");
    PlayfabUtils::ResetForTests();
}

TEST_F(ClientAgainstServer, ServerDownIsAConnectionError) {
    ASSERT_TRUE(LogIn("device-down").result);
    // The port is read while the server still exists. With nothing listening on it afterwards, the
    // new client's connection fails.
    const int port = server->port();
    client.reset();  // lets the server stop at once instead of waiting out the idle connection
    server.reset();
    client = std::make_unique<PlayFabHttpClient>(Settings(port));
    const auto answer = LogIn("device-down");
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->Error, PlayFabErrorCode::ConnectionError);
    // A failed login must leave the client logged out.
    EXPECT_FALSE(client->IsClientLoggedIn());
}

// A peer that takes the connection and never answers: the call ends at the time-out.
TEST(ClientTimeOut, SilentBackendTimesOut) {
    // The socket listens but the test never calls accept. The system completes the connection from
    // the backlog, so the client connects and sends its request but gets no reply.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address is zero-initialised, so the port is 0 and the system picks a free one;
    // getsockname then writes the chosen port back into `address`.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);

    BackendSettings settings;
    settings.titleId = kTitleId;
    // The port in the socket address is in network byte order and has to be converted before it
    // goes into the URL.
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Short enough to keep the test quick, and far below the 20 seconds after which PumpUntil
    // would give up.
    settings.timeout = std::chrono::milliseconds(200);
    PlayFabHttpClient silent(settings);
    const auto answer = Await<LoginResult>(
        silent, [&](auto ok, auto fail) { silent.LoginWithAndroidDeviceID({}, ok, fail); });
    ::close(fd);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->Error, PlayFabErrorCode::ConnectionError);
    // The error code is the same as for a server that is down; status 408, Request Timeout, is
    // what marks this failure as a time-out.
    EXPECT_EQ(answer.error->HttpCode, 408);
}

}  // namespace
}  // namespace orvane
