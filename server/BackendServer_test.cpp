// The server as a whole: transport, sessions, bad requests, restarts, concurrency and TLS.
#include "server/BackendServer.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/Store.h"
#include "server/TestServer.h"
#include "server/TestSocket.h"

namespace orvane::server::test {
namespace {

using nlohmann::json;

// The login call is absent because it is made without a ticket. A call that is not listed here is
// not covered by the ticket test below, so add new ones.
const char* const kTicketPaths[] = {
    "/Client/GetTime",
    "/Client/GetUserData",
    "/Client/UpdateUserData",
    "/Client/GetUserInventory",
    "/Client/GetCatalogItems",
    "/Client/PurchaseItem",
    "/Client/ConsumeItem",
    "/Client/ExecuteCloudScript",
    "/Client/ValidateGooglePlayPurchase",
    "/Client/AndroidDevicePushNotificationRegistration",
};

// Tries each call with no ticket, with a made-up one of 64 characters and with one of 300. The
// body is an empty object, so PurchaseItem, for example, lacks its fields; expecting 401 all the
// same pins the ticket check ahead of the field checks.
TEST(BackendServerTest, EveryCallButLoginNeedsAValidTicket) {
    TestServer server;
    server.Start();
    for (const char* path : kTicketPaths) {
        for (const std::string& ticket :
             {std::string(), std::string(64, 'a'), std::string(300, 'b')}) {
            const Reply reply = server.Post(path, "{}", ticket);
            EXPECT_EQ(reply.httpStatus, 401) << path;
            EXPECT_EQ(reply.errorCode(), 1074) << path;
            EXPECT_EQ(reply.body["error"], "NotAuthenticated");
            EXPECT_EQ(reply.body["code"], 401);
        }
    }
    // Clients that cannot read error bodies get HTTP 200 with the real status inside.
    const Reply masked =
        server.Post("/Client/GetTime", "{}", "", {{"X-ReportErrorAsSuccess", "true"}});
    EXPECT_EQ(masked.httpStatus, 200);
    // Send swaps the HTTP status alone; the envelope was built from the error itself, so `code`
    // still says 401.
    EXPECT_EQ(masked.body["code"], 401);
    EXPECT_EQ(masked.errorCode(), 1074);
}

// Sends malformed, mistyped, unknown and oversized requests over one session, expects a specific
// error code for each, and ends with a normal call to show that neither the server nor the session
// suffered.
TEST(BackendServerTest, BadRequestsGetPlayFabErrorsAndTheServerCarriesOn) {
    TestServer server;
    server.Start();
    const std::string ticket = server.Login("device-bad");
    struct Case {
        const char* path;
        std::string body;
        int code;
    };
    // Bodies that are not a JSON object give 1071, and fields of the wrong type give 1000. The
    // number 1e3 counts as mistyped because JSON parsing makes it a float, not an integer. The
    // last body is 2,097,152 spaces, twice the default limit of 1,048,576, so it must fail for its
    // size with 1000 and not for its syntax with 1071.
    const Case cases[] = {
        {"/Client/GetUserData", "{", 1071},
        {"/Client/GetUserData", "[1, 2]", 1071},
        {"/Client/GetUserData", "\"text\"", 1071},
        {"/Client/PurchaseItem", R"({"ItemId": 5, "VirtualCurrency": "SC", "Price": 1})", 1000},
        {"/Client/ConsumeItem", R"({"ItemInstanceId": "x", "ConsumeCount": 1e3})", 1000},
        {"/Client/GetUserData", R"({"Keys": "globalData"})", 1000},
        {"/Client/NoSuchCall", "{}", 1131},
        {"/Client/GetUserData", std::string(2u << 20, ' '), 1000},
    };
    for (const Case& c : cases) {
        const Reply reply = server.Post(c.path, c.body, ticket);
        // The failure text is cut to 40 characters, since one of the bodies is 2 MiB long.
        EXPECT_EQ(reply.errorCode(), c.code) << c.path << " " << c.body.substr(0, 40);
        EXPECT_TRUE(reply.body.contains("errorMessage"));
    }
    // A body without fields may be null, as one SDK sends it; query strings are ignored.
    EXPECT_EQ(
        server.Post("/Client/GetUserInventory?sdk=XPlatCppSdk-3.1", "null", ticket).httpStatus,
        200);
    // An empty body is accepted for a call without fields, just like null.
    EXPECT_EQ(server.Post("/Client/GetTime", "", ticket).httpStatus, 200);

    // A plain httplib client lets the test choose the content type and the method itself.
    httplib::Client raw("127.0.0.1", server.port());
    auto wrongType = raw.Post("/Client/GetTime", {{"X-Authorization", ticket}}, "{}", "text/plain");
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(json::parse(wrongType->body)["errorCode"], 1144);
    // The server's one GET route is for films, so httplib refuses this itself. The code 1131 shows
    // that the error handler wrapped that refusal in the usual envelope.
    auto get = raw.Get("/Client/GetTime");
    ASSERT_TRUE(get);
    EXPECT_EQ(json::parse(get->body, nullptr, false).value("errorCode", 0), 1131);
    EXPECT_EQ(server.Post("/Client/GetTime", "{}", ticket).httpStatus, 200);
}

// Checks the nesting limit of 256 levels from both sides, with arrays, with objects and with an
// extra outer array. The bodies stay well under the default size limit, so a refusal here comes
// from depth and not from length.
TEST(BackendServerTest, DeeplyNestedBodiesAreRefusedBeforeTheyAreBuilt) {
    TestServer server;
    server.Start();
    const std::string ticket = server.Login("device-deep");
    // Arrays `depth` levels deep inside the request object's member.
    const auto script = [](size_t depth) {
        // The request object is itself level one, hence depth - 1 arrays: script(3) holds "[[]]",
        // which makes three levels in total.
        return R"({"FunctionName":"collectReward","FunctionParameter":)" +
               std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    std::string objects;
    // Makes 20,000 nested objects in about 120 KB, so that objects are counted as well as arrays.
    for (int i = 0; i < 20000; ++i) {
        objects += R"({"a":)";
    }
    objects += "1" + std::string(20000, '}');
    struct Case {
        std::string body;
        int code;
    };
    // 257 is the first depth refused. The wrapped script(256) also reaches 257, and although its
    // outermost value is an array, the expected message is the one about levels, so depth is
    // judged before the kind of the body.
    const Case cases[] = {
        // 280 KB: copying the parameter overflowed the worker's stack.
        {script(140000), 1071},
        {script(257), 1071},
        {objects, 1071},
        {"[" + script(256) + "]", 1071},
        // As deep as allowed: the script refuses the arguments, the call succeeds.
        {script(256), 0},
    };
    for (const Case& c : cases) {
        const Reply reply = server.Post("/Client/ExecuteCloudScript", c.body, ticket);
        EXPECT_EQ(reply.errorCode(), c.code) << c.body.substr(0, 60);
        if (c.code != 0) {
            EXPECT_EQ(reply.httpStatus, 400);
            EXPECT_EQ(reply.body["error"], "InvalidRequest");
            // Looks for the limit in the message because 1071 alone would also fit a body that is
            // simply not valid JSON.
            EXPECT_NE(reply.body["errorMessage"].get<std::string>().find("256 levels"),
                      std::string::npos);
        } else {
            // The call itself succeeds and the script's own result is false, which shows that the
            // body got past the depth check.
            EXPECT_EQ(reply.data()["FunctionResult"], false);
        }
    }
    EXPECT_EQ(server.Post("/Client/GetTime", "{}", ticket).httpStatus, 200);
}

// Covers the time limits over plain HTTP: slow requests, idle connections, connections that send
// nothing, and stopping in the middle of requests. The limits are shortened so that the test runs
// in seconds; the waits below are chosen to fit them.
TEST(BackendServerTest, ClientsThatStallAreCutOffWhileOthersAreServed) {
    using std::chrono::milliseconds;
    TestServer server;
    BackendServerOptions options = server.Options();
    options.threads = 4;  // as the game embeds it
    options.limits.request = milliseconds(1500);
    options.limits.idle = milliseconds(500);
    server.Start(options);
    const std::string ticket = server.Login("device-patient");

    // More trickling clients than workers: a request's total time is bounded, not each read.
    {
        // Eight clients against four starting workers, so serving anyone else depends on the pool
        // growing.
        SlowClients slow(server.port(), 8, milliseconds(100));
        ASSERT_EQ(slow.connected(), 8);
        // Long enough for the slow clients to take up workers, yet well inside the 1500 ms that a
        // request may last.
        std::this_thread::sleep_for(milliseconds(300));
        EXPECT_EQ(server.Post("/Client/GetTime", "{}", ticket).httpStatus, 200);
        // None may be cut off this early; otherwise the answer above would not prove that slow and
        // normal clients are served side by side.
        EXPECT_EQ(slow.closed(), 0);
        // The deadline turns a server that never closes them into a failed count instead of a test
        // that hangs.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (slow.closed() < 8 && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(milliseconds(20));
        }
        EXPECT_EQ(slow.closed(), 8);
    }
    // A kept-alive connection left idle is closed; one that never sends is too.
    TestSocket idle(server.port());
    ASSERT_TRUE(idle.Send(RawPost("/Client/GetTime", "{}", ticket)));
    const auto answer = idle.ReadAnswer(milliseconds(2000));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The idle limit is 500 ms, so 2000 ms leaves room for a slow machine.
    EXPECT_TRUE(idle.ClosedWithin(milliseconds(2000)));
    TestSocket silent(server.port());
    // 3000 ms is longer than both the idle and the request limit, so the check does not depend on
    // which of them ends the connection.
    EXPECT_TRUE(silent.ClosedWithin(milliseconds(3000)));

    // Stopping does not wait for clients in the middle of a request.
    SlowClients stalling(server.port(), 8, milliseconds(100));
    // Lets the clients get into their requests first. They then have about 1200 ms of their 1500
    // left, so a stop that waited for them would miss the 1000 ms bound below.
    std::this_thread::sleep_for(milliseconds(300));
    const auto stopping = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, milliseconds(1000));
}

// Changes one player's balance, inventory, data, collected rewards and push token, restarts the
// server on its database, and expects the old ticket to work and the state to be as it was.
TEST(BackendServerTest, StateAndSessionsSurviveARestart) {
    TestServer server;
    server.Start();
    std::string playFabId;
    const std::string ticket = server.Login("device-durable", &playFabId);
    // Grants the 100 gems that the purchase of 50 below depends on.
    ASSERT_EQ(server.Script(ticket, "collectReward", {{"amount", 100}}).data()["FunctionResult"],
              true);
    ASSERT_EQ(
        server
            .Call("/Client/PurchaseItem",
                  {{"ItemId", "Boost5x30m"}, {"VirtualCurrency", "SC"}, {"Price", 50}}, ticket)
            .httpStatus,
        200);
    server.Call("/Client/UpdateUserData", {{"Data", {{"globalData", "{\"a\":1}"}}}}, ticket);
    server.Script(ticket, "collectDisasterRewardsNew", {{"seed", 99}});
    server.Call("/Client/AndroidDevicePushNotificationRegistration", {{"DeviceToken", "fcm-1"}},
                ticket);
    // Taken after the disaster rewards have been collected, because those may add to what the
    // player owns.
    const int32_t balance = server.Balance(ticket);
    const json inventory = server.Inventory(ticket);

    // The server is stopped before the test opens the database on its own and reads the raw file.
    server.Stop();
    {
        // The enclosing block closes this second store before the file is read and the server
        // starts again.
        std::string error;
        auto store = Store::Open(server.Options().databasePath, error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->PushToken(playFabId), "fcm-1");
    }
    // What logs a player in is kept only as hashes.
    std::ifstream file(server.Options().databasePath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(ticket), std::string::npos);
    EXPECT_EQ(bytes.find("device-durable"), std::string::npos);
    // The control for the two searches above: the push token is stored as it is, so finding it
    // shows that the bytes read do contain this player's data.
    EXPECT_NE(bytes.find("fcm-1"), std::string::npos);
    server.Start();
    EXPECT_EQ(server.Balance(ticket), balance);
    EXPECT_EQ(server.Inventory(ticket), inventory);
    // The value comes back as the exact text that was sent, not as a parsed object.
    EXPECT_EQ(server.Call("/Client/GetUserData", json::object(), ticket)
                  .data()["Data"]["globalData"]["Value"],
              "{\"a\":1}");
    // Seed 99 was collected before the restart, so asking for it again must be refused; the record
    // of collected seeds is persistent too.
    EXPECT_EQ(
        server.Script(ticket, "collectDisasterRewardsNew", {{"seed", 99}}).data()["FunctionResult"],
        false);
    std::string sameId;
    server.Login("device-durable", &sameId);
    // The device id is not in the file as text, yet the same device must still lead to the same
    // player.
    EXPECT_EQ(sameId, playFabId);
}

// Twelve threads work on one account, first earning gems and writing data, then spending. Totals
// are compared after the joins, so a lost update or a double spend shows up as a wrong number.
TEST(BackendServerTest, ConcurrentRequestsNeitherLoseNorOverspendGems) {
    TestServer server;
    server.Start();
    const std::string ticket = server.Login("device-busy");
    const int threads = 12;
    const int perThread = 20;
    // Counted in an atomic and checked after the joins, which keeps the assertion in the main
    // thread.
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // `t` is captured by value because the loop goes on changing it; the other locals outlive
        // the threads, which are joined below.
        workers.emplace_back([&, t] {
            // One client per thread, so the requests arrive over separate connections and can
            // overlap.
            httplib::Client client("127.0.0.1", server.port());
            const httplib::Headers auth = {{"X-Authorization", ticket}};
            for (int i = 0; i < perThread; ++i) {
                const json reward = {{"FunctionName", "collectReward"},
                                     {"FunctionParameter", {{"amount", 1}}}};
                // Each thread writes its own key, "t0" to "t11", so the writes share a player but
                // not a field.
                std::string key = "t";
                key += std::to_string(t);
                const json data = {{"Data", {{key, std::to_string(i)}}}};
                auto a = client.Post("/Client/ExecuteCloudScript", auth, reward.dump(),
                                     "application/json");
                auto b =
                    client.Post("/Client/UpdateUserData", auth, data.dump(), "application/json");
                // A result without a response is tested first, since reading its status would
                // dereference nothing.
                if (!a || a->status != 200 || !b || b->status != 200) {
                    ++failures;
                }
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    EXPECT_EQ(failures, 0);
    // 12 threads times 20 rewards of one gem make 240. The data version must also be 240, one step
    // per update, so two writes that overlapped unnoticed would leave it lower.
    EXPECT_EQ(server.Balance(ticket), threads * perThread);
    EXPECT_EQ(server.Call("/Client/GetUserData", json::object(), ticket).data()["DataVersion"],
              threads * perThread);

    // 240 gems buy exactly twelve 20-gem boosts, however the purchases race.
    std::atomic<int> bought{0};
    // The old threads have been joined, so their handles can be dropped and the vector used again.
    workers.clear();
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port());
            const json buy = {{"ItemId", "Boost2x1h"}, {"VirtualCurrency", "SC"}, {"Price", 20}};
            // 36 attempts for 12 affordable boosts, so 24 must be refused. Refusals are expected
            // here and are not counted as failures.
            for (int i = 0; i < 3; ++i) {
                auto r = client.Post("/Client/PurchaseItem", {{"X-Authorization", ticket}},
                                     buy.dump(), "application/json");
                if (r && r->status == 200) {
                    ++bought;
                }
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    EXPECT_EQ(bought, 12);
    EXPECT_EQ(server.Balance(ticket), 0);
    // The purchases gather in a single inventory entry with 12 uses.
    EXPECT_EQ(server.Inventory(ticket)[0]["RemainingUses"], 12);
}

// TestServer supplies just the folder and the options here; the server under test is started
// directly, because the requests need a TLS client.
TEST(BackendServerTest, ServesHttpsWithTheGivenCertificate) {
    TestServer server;
    const std::string cert = (server.dir() / "cert.pem").string();
    const std::string key = (server.dir() / "key.pem").string();
    WriteSelfSignedCertificate(cert, key);
    BackendServerOptions options = server.Options();
    options.tlsCertPath = cert;
    options.tlsKeyPath = key;
    std::string error;
    auto https = BackendServer::Start(options, error);
    ASSERT_NE(https, nullptr) << error;
    EXPECT_TRUE(https->tls());

    httplib::SSLClient client("127.0.0.1", https->port());
    // The certificate is self-signed, so it serves as its own authority when the client verifies
    // it.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const json login = {{"TitleId", TestServer::kTitleId},
                        {"AndroidDeviceId", "device-tls"},
                        {"CreateAccount", true}};
    auto reply = client.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(json::parse(reply->body)["data"]["NewlyCreated"], true);

    // A client that does not trust the certificate is turned away.
    httplib::SSLClient untrusting("127.0.0.1", https->port());
    untrusting.enable_server_certificate_verification(true);
    // Without the CA path the handshake fails, so there is no response at all, not even an error
    // status.
    EXPECT_FALSE(untrusting.Post("/Client/GetTime", "{}", "application/json"));
}

// Repeats the stalling checks over TLS, where a client can already hang in the handshake, before
// any HTTP request exists.
TEST(BackendServerTest, HttpsClientsThatStallAreCutOff) {
    using std::chrono::milliseconds;
    TestServer server;
    const std::string cert = (server.dir() / "cert.pem").string();
    const std::string key = (server.dir() / "key.pem").string();
    WriteSelfSignedCertificate(cert, key);
    BackendServerOptions options = server.Options();
    options.tlsCertPath = cert;
    options.tlsKeyPath = key;
    options.threads = 2;
    options.limits.request = milliseconds(1000);
    options.limits.idle = milliseconds(500);
    std::string error;
    auto https = BackendServer::Start(options, error);
    ASSERT_NE(https, nullptr) << error;

    // One that never starts the handshake, and one that stops after a request.
    TestSocket silent(https->port());
    httplib::SSLClient client("127.0.0.1", https->port());
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    // Keeps the connection open after the answer, so that it is still there, idle, while the
    // silent one is being timed.
    client.set_keep_alive(true);
    auto reply = client.Post("/Client/GetTime", "{}", "application/json");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    // No ticket is sent; a 401 is enough to show that a whole request went through over TLS.
    EXPECT_EQ(reply->status, 401);
    EXPECT_TRUE(silent.ClosedWithin(milliseconds(3000)));
    // Opened just before the stop, so its handshake is still pending. Stopping has to finish in
    // less than the 1000 ms that a request is allowed.
    TestSocket stalled(https->port());
    const auto stopping = std::chrono::steady_clock::now();
    https->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, milliseconds(1000));
}

// Puts one valid film in the folder, one with a refused name, and another file outside it, then
// checks that just the first can be fetched.
TEST(BackendServerTest, ServesOnlyTheFilmsOfItsFolder) {
    TestServer server;
    const std::filesystem::path films = server.dir() / "films";
    std::filesystem::create_directories(films);
    // The length 5 is given because the content starts with a zero byte, which would otherwise end
    // the string at once; it checks that films are handled as binary. The temporary stream closes
    // at the end of the statement, so the file is complete before the server reads it.
    std::ofstream(films / "water.mp4", std::ios::binary) << std::string("\0film", 5);
    std::ofstream(films / "Not-A-Film.mp4") << "x";
    std::ofstream(server.dir() / "secret.mp4") << "x";
    BackendServerOptions options = server.Options();
    options.filmsPath = films.string();
    server.Start(options);

    httplib::Client client("127.0.0.1", server.port());
    const auto film = client.Get("/films/water.mp4");
    ASSERT_TRUE(film);
    EXPECT_EQ(film->status, 200);
    EXPECT_EQ(film->body, std::string("\0film", 5));
    EXPECT_EQ(film->get_header_value("Content-Type"), "video/mp4");
    // "nothing.mp4" fits the route but is not among the loaded films; the others contain capitals,
    // dots or slashes that the route's pattern does not accept. Both ways end in 404.
    for (const char* path : {"/films/Not-A-Film.mp4", "/films/../secret.mp4", "/films/nothing.mp4",
                             "/films/%2e%2e/secret.mp4"}) {
        const auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }
}

// Each case spoils one setting of a working configuration and expects Start to return null with an
// error that names the culprit.
TEST(BackendServerTest, BadSettingsFailToStartWithAClearError) {
    TestServer server;
    const auto dir = server.dir();
    std::ofstream(dir / "corrupt.db") << std::string(8192, 'x');
    std::ofstream(dir / "bad-catalog.json")
        << R"({"CatalogVersion": "main", "Catalog": [{"ItemId": 7}]})";
    // A well-formed catalogue without items: it fails later than the malformed one, when the
    // disaster rewards are looked up in it.
    std::ofstream(dir / "no-boosts.json") << R"({"CatalogVersion": "main", "Catalog": []})";
    std::ofstream(dir / "bad-key.pem")
        << "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n";

    struct Case {
        std::function<void(BackendServerOptions&)> change;
        std::string mentions;
    };
    // The certificate case names a file that was never written. That does not matter, because
    // Start compares the two TLS paths before it opens either.
    const Case cases[] = {
        {[&](auto& o) { o.databasePath = (dir / "corrupt.db").string(); }, "corrupt.db"},
        {[&](auto& o) { o.databasePath = (dir / "missing" / "x.db").string(); }, "x.db"},
        {[&](auto& o) { o.catalogPath = (dir / "bad-catalog.json").string(); },
         "/Catalog/0/ItemId"},
        {[&](auto& o) { o.catalogPath = (dir / "no-boosts.json").string(); }, "not in"},
        {[&](auto& o) { o.disastersPath = (dir / "none.json").string(); }, "none.json"},
        {[&](auto& o) { o.googlePlayPublicKeyPath = (dir / "bad-key.pem").string(); },
         "bad-key.pem"},
        {[&](auto& o) { o.tlsCertPath = (dir / "cert.pem").string(); }, "certificate and a key"},
        {[&](auto& o) { o.databasePath.clear(); }, "database"},
    };
    for (const Case& c : cases) {
        // Fresh options each time, so that one case's change does not carry over into the next.
        BackendServerOptions options = server.Options();
        c.change(options);
        std::string error;
        EXPECT_EQ(BackendServer::Start(options, error), nullptr) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace orvane::server::test
