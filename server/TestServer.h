#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/BackendServer.h"
#include "server/TestCrypto.h"

namespace orvane::server::test {

struct Reply {
    int httpStatus = 0;
    nlohmann::json body;

    int errorCode() const { return body.value("errorCode", 0); }
    const nlohmann::json& data() const { return body.at("data"); }
};

// A server on a free loopback port over a fresh directory, with the game's authored catalogue
// and disaster tables and a throwaway Google Play key.
class TestServer {
public:
    TestServer();
    ~TestServer();

    BackendServerOptions Options() const;
    // (Re)starts on the same database; fails the test on error.
    void Start(const BackendServerOptions& options);
    void Start() { Start(Options()); }
    void Stop() { server_.reset(); }

    Reply Post(const std::string& path, const std::string& body, const std::string& ticket = {},
               const httplib::Headers& extra = {});
    Reply Call(const std::string& path, const nlohmann::json& body,
               const std::string& ticket = {}) {
        return Post(path, body.dump(), ticket);
    }
    // Logs a device in (creating its account) and answers the session ticket.
    std::string Login(const std::string& deviceId, std::string* playFabId = nullptr);
    Reply Script(const std::string& ticket, const std::string& name, const nlohmann::json& args);
    int32_t Balance(const std::string& ticket);
    nlohmann::json Inventory(const std::string& ticket);

    int port() const { return server_->port(); }
    const std::filesystem::path& dir() const { return dir_; }
    const TestRsaKey& playKey() const { return playKey_; }

    static constexpr const char* kTitleId = "A1B2C";

private:
    std::filesystem::path dir_;
    TestRsaKey playKey_;
    std::unique_ptr<BackendServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace orvane::server::test
