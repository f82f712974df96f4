// Load test of the backend over loopback: N keep-alive connections hammer get-user-data, then
// update-user-data (the game's save: "globalData" plus one project key), and report the rate
// and latency percentiles against the targets.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sched.h>

#include "server/BackendServer.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Phase {
    const char* name;
    // Run also compares this path to choose the request body, so an entry spelled differently from
    // "/Client/UpdateUserData" would send an empty object instead of a save.
    const char* path;
    double targetPerSecond;
    double targetP99Ms;  // 0: none
};

// Requests counts the 200 answers only, and the percentiles cover the same set. When nothing
// succeeds they stay 0, and the rate worked out in main is 0 as well.
struct Result {
    size_t requests = 0;
    size_t failures = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
};

std::string SaveText(int player, int round) {
    // About the size of a real save's global part.
    json save = {{"versionNumber", 1},
                 {"player", player},
                 {"round", round},
                 {"padding", std::string(1500, 'x')}};
    // Callers put this text into "Data" as a string value, so the save travels as JSON inside
    // JSON, with its quotes escaped a second time.
    return save.dump();
}

Result Run(int port, const std::vector<std::string>& tickets, const Phase& phase, double seconds) {
    std::vector<std::vector<double>> latencies(tickets.size());
    std::atomic<size_t> failures{0};
    // Every connection is open before the clock starts: httplib's listen backlog is 5, so a
    // burst of connects has some SYNs retried after a second, which is not the steady state.
    std::latch connected(static_cast<std::ptrdiff_t>(tickets.size()) + 1);
    // Workers wait here until `end` is set. The count-down also makes that plain, non-atomic write
    // visible to them.
    std::latch go(1);
    Clock::time_point end;
    std::vector<std::thread> workers;
    for (size_t c = 0; c < tickets.size(); ++c) {
        // The index is copied because the loop goes on changing it. Everything else is shared by
        // reference, which holds because the workers are joined before Run returns.
        workers.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const httplib::Headers headers = {{"X-Authorization", tickets[c]}};
            int round = 0;
            // This untimed request opens the connection that keep-alive then reuses. Only a
            // transport error counts as a failure here; the status is not looked at.
            if (auto warm = client.Post(phase.path, headers, "{}", "application/json"); !warm) {
                std::fprintf(stderr, "connecting failed: %s\n",
                             httplib::to_string(warm.error()).c_str());
                ++failures;
            }
            // Counted down even after a failed connect, since otherwise the main thread would wait
            // at the latch forever.
            connected.count_down();
            go.wait();
            while (Clock::now() < end) {
                std::string body = "{}";
                if (std::string(phase.path) == "/Client/UpdateUserData") {
                    // The body is built before t0, so its serialization costs throughput but is
                    // not part of the latency. The round number makes each save differ from the
                    // one before.
                    body = json{{"Data",
                                 {{"globalData", SaveText(static_cast<int>(c), round)},
                                  {"project1", SaveText(static_cast<int>(c), -round)}}}}
                               .dump();
                }
                ++round;
                const auto t0 = Clock::now();
                auto reply = client.Post(phase.path, headers, body, "application/json");
                const auto t1 = Clock::now();
                if (!reply || reply->status != 200) {
                    // The counter is shared by the workers, so only the one that moves it from 0
                    // prints; a broken server gives one line rather than thousands.
                    if (failures++ == 0) {
                        std::fprintf(stderr, "first failure: %s\n",
                                     reply ? std::to_string(reply->status).c_str()
                                           : httplib::to_string(reply.error()).c_str());
                    }
                    continue;
                }
                // Each worker appends to its own vector, so no lock is needed. They are read only
                // after the joins.
                latencies[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    connected.arrive_and_wait();
    const auto started = Clock::now();
    end = started +
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go.count_down();
    for (auto& w : workers) {
        w.join();
    }
    Result result;
    // Taken after the joins, so requests still in flight at `end` count in both the total and the
    // time. The divisor is therefore a little more than the seconds asked for.
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& l : latencies) {
        all.insert(all.end(), l.begin(), l.end());
    }
    std::sort(all.begin(), all.end());
    result.requests = all.size();
    result.failures = failures;
    // Without a sample, size() - 1 would wrap around and back() would have no element to return.
    if (!all.empty()) {
        result.p50Ms = all[all.size() / 2];
        // With 200 sorted samples this is index 198, with a single one index 0. The median above
        // takes index 100 of 200, the upper of the two middle values.
        result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        result.maxMs = all.back();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int connections = 32;
    // Arguments are read in pairs of flag and value. An unknown pair is passed over, and a last
    // flag without a value is not read, so the default stays.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seconds") {
            seconds = std::atof(argv[i + 1]);
        } else if (flag == "--connections") {
            connections = std::atoi(argv[i + 1]);
        }
    }
    // atof and atoi give 0 for text that is not a number, so "--connections abc" ends here too.
    if (seconds <= 0 || connections <= 0) {
        std::fprintf(stderr, "usage: backend_load [--seconds S] [--connections N]\n");
        return 2;
    }
    std::random_device random;
    // The random suffix gives each run a database of its own, so saves from an earlier run do not
    // affect the figures.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-backend-load-" + std::to_string(random()));
    std::filesystem::create_directories(dir);

    orvane::server::BackendServerOptions options;
    options.databasePath = (dir / "load.db").string();
    options.catalogPath = ORVANE_SOURCE_DIR "/assets/data/catalog.json";
    options.disastersPath = ORVANE_SOURCE_DIR "/assets/data/disasters.json";
    // More threads than load connections: the default of 32 connections asks for 40.
    options.threads = connections + 8;
    std::string error;
    auto server = orvane::server::BackendServer::Start(options, error);
    if (!server) {
        std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
        return 1;
    }

    httplib::Client setup("127.0.0.1", server->port());
    std::vector<std::string> tickets;
    // Each connection gets its own account, and ticket c belongs to worker c. The save stored here
    // gives the first phase data to read.
    for (int c = 0; c < connections; ++c) {
        const json login = {{"TitleId", "BENCH"},
                            {"AndroidDeviceId", "bench-device-" + std::to_string(c)},
                            {"CreateAccount", true}};
        auto reply =
            setup.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
        if (!reply || reply->status != 200) {
            std::fprintf(stderr, "login failed\n");
            return 1;
        }
        const std::string ticket = json::parse(reply->body)["data"]["SessionTicket"];
        tickets.push_back(ticket);
        const json save = {
            {"Data", {{"globalData", SaveText(c, 0)}, {"project1", SaveText(c, 0)}}}};
        setup.Post("/Client/UpdateUserData", {{"X-Authorization", ticket}}, save.dump(),
                   "application/json");
    }

    const Phase phases[] = {
        {"get-user-data", "/Client/GetUserData", 5000, 10},
        {"update-user-data (durable)", "/Client/UpdateUserData", 1000, 0},
    };
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Counts the cores this process may run on, so a run pinned to two cores prints 2 on a larger
    // machine. It prints 0 when the call fails.
    const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    std::printf("%d connections, %.1f s per phase, %d cores for client and server\n", connections,
                seconds, cores);
    int missed = 0;
    for (const Phase& phase : phases) {
        const Result r = Run(server->port(), tickets, phase, seconds);
        const double rate = static_cast<double>(r.requests) / r.seconds;
        // All three conditions must hold: a single failed request misses the target however high
        // the rate is.
        const bool ok = rate >= phase.targetPerSecond &&
                        (phase.targetP99Ms == 0 || r.p99Ms < phase.targetP99Ms) && r.failures == 0;
        missed += ok ? 0 : 1;
        std::printf(
            "%-28s %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  failures %zu"
            "  [target >= %.0f req/s%s: %s]\n",
            phase.name, rate, r.p50Ms, r.p99Ms, r.maxMs, r.failures, phase.targetPerSecond,
            phase.targetP99Ms > 0 ? ", p99 < 10 ms" : "", ok ? "met" : "MISSED");
    }
    server->Stop();
    // The server is gone before its database folder is deleted. The error_code overload keeps a
    // failed cleanup from throwing and changing the exit code.
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return missed == 0 ? 0 : 1;
}
