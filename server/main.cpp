// orvane-backend: the game's PlayFab-compatible backend as a stand-alone program.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "server/BackendServer.h"
#include "server/GrantTool.h"

namespace {

const char* kUsage =
    "usage: orvane-backend --db FILE [--port N] [--bind ADDRESS] [--catalog FILE]\n"
    "                      [--disasters FILE] [--tls-cert FILE --tls-key FILE]\n"
    "                      [--google-play-public-key FILE] [--google-play-package NAME]\n"
    "                      [--title-id ID] [--films FOLDER]\n"
    "       orvane-backend grant --db FILE --player ID --item ID [--count N] [--catalog FILE]\n";

}  // namespace

int main(int argc, char** argv) {
    // The developer's grant command works on the database file, not on a running server.
    if (argc >= 2 && std::string(argv[1]) == "grant") {
        std::string error;
        // The first two arguments, the program name and "grant", are left out, so the parser sees
        // only the flags and their values.
        const auto grant = orvane::server::ParseGrantArguments(
            std::vector<std::string>(argv + 2, argv + argc), error);
        if (!grant) {
            std::cerr << error << '\n' << orvane::server::kGrantUsage;
            return 2;
        }
        return orvane::server::RunGrant(*grant, std::cout, std::cerr);
    }
    orvane::server::BackendServerOptions options;
    options.port = 8080;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Tested before the value check below, because help is the one option that stands alone.
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // This comes before the flag's name is looked at, so an unknown flag in last place is also
        // reported as needing a value.
        if (i + 1 >= argc) {
            std::cerr << flag << " needs a value\n" << kUsage;
            return 2;
        }
        // Takes the next argument whatever it looks like: "--db --port" sets the database path to
        // "--port". The loop's own step then moves on to the next flag.
        const std::string value = argv[++i];
        if (flag == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // Empty text leaves `end` at the start, and "80a" leaves it on the "a". A number too
            // large for long comes back as LONG_MAX and fails the range check.
            if (end == value.c_str() || *end != '\0' || port < 0 || port > 65535) {
                std::cerr << "--port must be from 0 to 65535\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (flag == "--bind") {
            options.bindAddress = value;
        } else if (flag == "--db") {
            options.databasePath = value;
        } else if (flag == "--catalog") {
            options.catalogPath = value;
        } else if (flag == "--disasters") {
            options.disastersPath = value;
        } else if (flag == "--tls-cert") {
            options.tlsCertPath = value;
        } else if (flag == "--tls-key") {
            options.tlsKeyPath = value;
        } else if (flag == "--google-play-public-key") {
            options.googlePlayPublicKeyPath = value;
        } else if (flag == "--google-play-package") {
            options.googlePlayPackageName = value;
        } else if (flag == "--films") {
            options.filmsPath = value;
        } else if (flag == "--title-id") {
            options.titleId = value;
        } else {
            std::cerr << "unknown option " << flag << "\n" << kUsage;
            return 2;
        }
    }
    // The server's log lines go to standard error, which leaves standard output to the line that
    // says where it listens.
    options.log = [](const std::string& line) { std::cerr << line << '\n'; };

    // Wait for the stop signals on this thread; the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must stay ahead of Start: a thread created earlier would still have the signals
    // unblocked, and their default action would end the process without reaching Stop. A signal
    // that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    auto server = orvane::server::BackendServer::Start(options, error);
    if (!server) {
        std::cerr << "orvane-backend: " << error << '\n';
        return 1;
    }
    // Only a notice; the server keeps running without the key.
    if (options.googlePlayPublicKeyPath.empty()) {
        std::cerr << "orvane-backend: no Google Play public key set: receipts will be refused\n";
    }
    // The port comes from the running server, not from the options. std::endl flushes, so a
    // program reading this through a pipe sees it before the thread blocks in sigwait.
    std::cout << "orvane-backend listening on " << (server->tls() ? "https://" : "http://")
              << options.bindAddress << ':' << server->port() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Both signals remain blocked here, so a second Ctrl+C does not cut the shutdown short.
    server->Stop();
    return 0;
}
