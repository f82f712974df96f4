#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/ConnectionLimits.h"

namespace orvane::server {

struct BackendServerOptions {
    // Loopback unless the operator asks otherwise.
    std::string bindAddress = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    std::string databasePath;
    std::string catalogPath = "assets/data/catalog.json";
    std::string disastersPath = "assets/data/disasters.json";
    // Both set: HTTPS; both empty: plain HTTP.
    std::string tlsCertPath;
    std::string tlsKeyPath;
    // Without a key every receipt validation fails.
    std::string googlePlayPublicKeyPath;
    std::string googlePlayPackageName;
    std::string titleId;
    // A folder of short films (name.mp4) served read-only under /films/ for the game's video
    // rewards; empty: none. Read once at start, so nothing a request names reaches the disk.
    std::string filmsPath;
    size_t maxBodyBytes = 1 << 20;
    // Workers ready from the start; more are started while every one is busy, up to
    // maxThreads, so clients that stall within their limits do not hold up the rest.
    int threads = 64;
    int maxThreads = 256;
    ConnectionLimits limits;
    // Diagnostic lines; never given tickets, keys or receipts.
    std::function<void(const std::string&)> log;
};

// The game's own PlayFab-compatible backend: serves the Client API calls the game makes over
// HTTP(S), with its state in one SQLite file. Runs on background threads, so the game or a
// test can embed it in-process.
class BackendServer {
public:
    static std::unique_ptr<BackendServer> Start(const BackendServerOptions& options,
                                                std::string& error);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    int port() const;
    bool tls() const;
    // The films served, as paths from the server's root ("/films/water.mp4"), sorted.
    std::vector<std::string> films() const;
    // Stops listening and waits for the serving thread; safe to call twice, from one thread.
    void Stop();

private:
    struct Impl;
    explicit BackendServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::server
