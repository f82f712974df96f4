/*
 * Runs a real backend server inside the test process and talks to it over HTTP. Each instance owns
 * a temporary directory holding the database and the public key file, and the RSA key pair is
 * shared by the whole run. Start must come before any request, because it creates both the server
 * and the client bound to its port. The request helpers all end in Post, which reports a missing
 * or non-object answer as a test failure but leaves the HTTP status to the caller.
 */
#include "server/TestServer.h"

#include <fstream>
#include <random>

#include <gtest/gtest.h>

namespace orvane::server::test {

namespace {

const TestRsaKey& SharedPlayKey() {
    // Making an RSA key takes a while; one per test run is plenty.
    static const TestRsaKey key = MakeRsaKey();
    return key;
}

}  // namespace

TestServer::TestServer() : playKey_(SharedPlayKey()) {
    std::random_device random;
    // Two random numbers in the name keep tests that run at the same time out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("orvane-backend-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the key file is complete before
    // a server reads it.
    std::ofstream(dir_ / "play.pem") << playKey_.publicPem;
}

TestServer::~TestServer() {
    // The server goes before the directory, so its files are no longer in use when they are
    // deleted.
    client_.reset();
    server_.reset();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// Returned by value, so a test can change a field and pass the result to Start. The database path
// stays the same for one instance, which is how data survives a restart.
BackendServerOptions TestServer::Options() const {
    BackendServerOptions options;
    options.databasePath = (dir_ / "backend.db").string();
    options.catalogPath = ORVANE_SOURCE_DIR "/assets/data/catalog.json";
    options.disastersPath = ORVANE_SOURCE_DIR "/assets/data/disasters.json";
    options.googlePlayPublicKeyPath = (dir_ / "play.pem").string();
    options.titleId = kTitleId;
    options.threads = 16;
    return options;
}

void TestServer::Start(const BackendServerOptions& options) {
    // The old server is gone before the new one opens the same database.
    client_.reset();
    server_.reset();
    std::string error;
    server_ = BackendServer::Start(options, error);
    // On failure this leaves only Start, with client_ still null; the calling test runs on unless
    // it checks for a fatal failure.
    ASSERT_NE(server_, nullptr) << error;
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(10, 0);
}

// The body is sent exactly as given, so tests can post malformed JSON; Call is the variant that
// serialises.
Reply TestServer::Post(const std::string& path, const std::string& body, const std::string& ticket,
                       const httplib::Headers& extra) {
    httplib::Headers headers = extra;
    if (!ticket.empty()) {
        headers.emplace("X-Authorization", ticket);
    }
    auto result = client_->Post(path.c_str(), headers, body, "application/json");
    Reply reply;
    if (!result) {
        ADD_FAILURE() << path << ": no answer (" << httplib::to_string(result.error()) << ")";
        // The reply keeps httpStatus 0 and a null body.
        return reply;
    }
    reply.httpStatus = result->status;
    // With exceptions turned off, bad JSON yields a discarded value, which the is_object check
    // then reports.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_TRUE(reply.body.is_object()) << path << ": " << result->body;
    return reply;
}

std::string TestServer::Login(const std::string& deviceId, std::string* playFabId) {
    const Reply reply =
        Call("/Client/LoginWithAndroidDeviceID",
             {{"TitleId", kTitleId}, {"AndroidDeviceId", deviceId}, {"CreateAccount", true}});
    EXPECT_EQ(reply.httpStatus, 200) << reply.body.dump();
    // A refused login returns an empty ticket, and Post sends no X-Authorization header for one.
    if (reply.httpStatus != 200) {
        return {};
    }
    if (playFabId != nullptr) {
        *playFabId = reply.data().at("PlayFabId").get<std::string>();
    }
    return reply.data().at("SessionTicket").get<std::string>();
}

Reply TestServer::Script(const std::string& ticket, const std::string& name,
                         const nlohmann::json& args) {
    return Call(
        "/Client/ExecuteCloudScript",
        {{"FunctionName", name}, {"FunctionParameter", args}, {"GeneratePlayStreamEvent", true}},
        ticket);
}

int32_t TestServer::Balance(const std::string& ticket) {
    const Reply reply = Call("/Client/GetUserInventory", nlohmann::json::object(), ticket);
    // -1 stands for a refused request or an answer without an SC entry, so it can't be mistaken
    // for a balance of 0.
    return reply.httpStatus == 200 ? reply.data()["VirtualCurrency"].value("SC", -1) : -1;
}

nlohmann::json TestServer::Inventory(const std::string& ticket) {
    const Reply reply = Call("/Client/GetUserInventory", nlohmann::json::object(), ticket);
    // A refused request also gives an empty array, so a test that must tell the two apart has to
    // check the status itself.
    return reply.httpStatus == 200 ? reply.data()["Inventory"] : nlohmann::json::array();
}

}  // namespace orvane::server::test
