// The game's own server against clients that misbehave on purpose, all on loopback: bodies
// nested deep, too large or shorter than they claim, headers at a crawl, forged tickets. Each
// is answered in PlayFab's envelope or cut off, and the game's client is served meanwhile.

#include <chrono>
#include <iostream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backend/PlayFabHttpClient.h"
#include "server/TestServer.h"
#include "server/TestSocket.h"

namespace orvane {
namespace {

using namespace std::chrono;
using nlohmann::json;
using server::test::RawPost;
using server::test::SlowClients;
using server::test::TestServer;
using server::test::TestSocket;

using Clock = steady_clock;

// As the game embeds the server, with a request limit short enough for a quick test.
constexpr milliseconds kRequestLimit{3000};
constexpr int kSlowClients = 70;
// The rate of the clients that starved the server: a header byte every two seconds.
constexpr milliseconds kTrickle{2000};

server::BackendServerOptions HostileOptions(const TestServer& server) {
    server::BackendServerOptions options = server.Options();
    options.threads = 4;
    options.limits.request = kRequestLimit;
    options.limits.idle = milliseconds(1000);
    return options;
}

// The game's client logs in and asks the time; answers how long that took, or fails the test.
milliseconds LoginAndGetTime(int port, const std::string& device) {
    backend::BackendSettings settings;
    settings.titleId = TestServer::kTitleId;
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    settings.timeout = milliseconds(10000);
    backend::PlayFabHttpClient client(settings);
    const auto started = Clock::now();
    int done = 0;
    bool ok = true;
    const auto fail = [&](const backend::PlayFabError& error) {
        ADD_FAILURE() << error.GenerateErrorReport();
        ok = false;
        ++done;
    };
    backend::LoginWithAndroidDeviceIDRequest login;
    login.AndroidDeviceId = device;
    login.CreateAccount = true;
    client.LoginWithAndroidDeviceID(
        login,
        [&](const backend::LoginResult&) {
            client.GetTime(
                {}, [&](const backend::GetTimeResult&) { ++done; }, fail);
        },
        fail);
    const auto limit = Clock::now() + seconds(15);
    while (done == 0 && Clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ok);
    return duration_cast<milliseconds>(Clock::now() - started);
}

// Waits (boundedly) until the server has cut off every one of `clients`.
bool AllCutOff(const SlowClients& clients, int count, milliseconds within) {
    const auto limit = Clock::now() + within;
    while (clients.closed() < count && Clock::now() < limit) {
        std::this_thread::sleep_for(milliseconds(50));
    }
    return clients.closed() == count;
}

TEST(HostileClients, AreAnsweredOrCutOffWhileTheGameIsServed) {
    TestServer server;
    server.Start(HostileOptions(server));
    const std::string ticket = server.Login("device-hostile");

    // At most 10 bytes each: the slow clients end by themselves.
    SlowClients slow(server.port(), kSlowClients, kTrickle, 10);
    ASSERT_EQ(slow.connected(), kSlowClients);
    std::this_thread::sleep_for(milliseconds(500));
    const milliseconds normal = LoginAndGetTime(server.port(), "device-normal");
    EXPECT_EQ(slow.closed(), 0) << "the slow clients were cut off before the normal one ran";
    std::cout << "login + GetTime with " << kSlowClients
              << " slow clients connected: " << normal.count() << " ms\n";

    std::string deepObjects;
    for (int i = 0; i < 20000; ++i) {
        deepObjects += R"({"a":)";
    }
    std::string forged = ticket;
    forged.back() = forged.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string bytes;
        int errorCode;  // the envelope's errorCode when the server answers
        bool mayClose;  // whether closing without an answer is right too
    };
    const Case cases[] = {
        {"FunctionParameter 140000 levels deep",
         RawPost("/Client/ExecuteCloudScript",
                 R"({"FunctionName":"collectReward","FunctionParameter":)" +
                     std::string(140000, '[') + std::string(140000, ']') + "}",
                 ticket),
         1071, false},
        {"unclosed arrays", RawPost("/Client/GetUserData", std::string(500000, '['), ticket), 1071,
         false},
        {"objects 20000 levels deep", RawPost("/Client/GetUserData", deepObjects, ticket), 1071,
         false},
        {"body over the limit", RawPost("/Client/GetUserData", std::string(2u << 20, ' '), ticket),
         1000, true},
        {"length over the limit, no body",
         RawPost("/Client/GetUserData", "", ticket, 1'000'000'000'000), 1000, true},
        {"length larger than the body", RawPost("/Client/GetUserData", "{}", ticket, 100), 1071,
         true},
        {"length smaller than the body",
         RawPost("/Client/GetUserData", R"({"Keys":["globalData"]})", ticket, 5), 1071, false},
        {"no ticket", RawPost("/Client/GetTime", "{}"), 1074, false},
        {"forged ticket", RawPost("/Client/GetTime", "{}", forged), 1074, false},
        {"random ticket", RawPost("/Client/GetTime", "{}", std::string(64, 'f')), 1074, false},
        {"oversized ticket", RawPost("/Client/GetTime", "{}", std::string(300, 'A')), 1074, false},
        {"garbled ticket", RawPost("/Client/GetTime", "{}", "\x01\xff\xfe--\x7f\xc3("), 1074,
         false},
        {"garbled request line", "GARBAGE \x01\x02\r\n\r\n", 1071, true},
        {"endless headers",
         "POST /Client/GetTime HTTP/1.1\r\n" + std::string(300000, 'H') + "\r\n\r\n", 1071, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSocket socket(server.port());
        ASSERT_TRUE(socket.connected());
        socket.Send(c.bytes);  // the server may close before taking it all
        const auto started = Clock::now();
        const auto answer = socket.ReadAnswer(kRequestLimit + milliseconds(2000));
        std::cout << c.name << ": "
                  << (answer ? "answered " + std::to_string(answer->status) : "closed") << '\n';
        if (!answer) {
            EXPECT_TRUE(c.mayClose) << "no answer";
            EXPECT_LT(Clock::now() - started, kRequestLimit + milliseconds(1500));
            continue;
        }
        const json body = json::parse(answer->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << answer->body.substr(0, 200);
        EXPECT_EQ(body.value("errorCode", 0), c.errorCode) << answer->body.substr(0, 200);
        EXPECT_EQ(body.value("code", 0), answer->status);
        EXPECT_TRUE(body.contains("error") && body.contains("errorMessage"));
    }

    // Every slow client is cut off once its request has taken the limit.
    EXPECT_TRUE(AllCutOff(slow, kSlowClients, kRequestLimit + kTrickle + milliseconds(2000)))
        << slow.closed() << " of " << kSlowClients << " were cut off";
    LoginAndGetTime(server.port(), "device-after");
    EXPECT_EQ(server.Post("/Client/GetTime", "{}", ticket).httpStatus, 200);

    // Stopping, as the game does on exit, does not wait for clients halfway through a request.
    SlowClients stalling(server.port(), kSlowClients, milliseconds(200), 20);
    std::this_thread::sleep_for(milliseconds(500));
    const auto stopping = Clock::now();
    server.Stop();
    const auto stopped = duration_cast<milliseconds>(Clock::now() - stopping);
    std::cout << "stop with " << kSlowClients << " slow clients connected: " << stopped.count()
              << " ms\n";
    EXPECT_LT(stopped, milliseconds(2000));
}

}  // namespace
}  // namespace orvane
