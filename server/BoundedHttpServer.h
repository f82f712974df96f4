#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/ConnectionLimits.h"

namespace orvane::server {

// httplib's servers with every connection held to ConnectionLimits. httplib 0.11 bounds only
// each single read, so a client sending a header byte now and then would keep its worker for
// as long as it liked and, with a few more like it, the server's every worker; stopping would
// wait for them too. These serve each connection themselves (through httplib's own request
// handling) over a socket whose every wait has a deadline and ends when the server stops.
class BoundedHttpServer : public httplib::Server {
public:
    explicit BoundedHttpServer(ConnectionLimits limits) : limits_(limits) {}

private:
    bool process_and_close_socket(socket_t sock) override;
    ConnectionLimits limits_;
};

class BoundedHttpsServer : public httplib::SSLServer {
public:
    BoundedHttpsServer(const std::string& certPath, const std::string& keyPath,
                       ConnectionLimits limits)
        : httplib::SSLServer(certPath.c_str(), keyPath.c_str()), limits_(limits) {}

private:
    bool process_and_close_socket(socket_t sock) override;
    ConnectionLimits limits_;
};

// Workers for the connections: `minThreads` from the start, one more whenever a connection
// arrives with none idle, up to `maxThreads`. Since no connection holds a worker longer than
// its limits allow, clients that stall delay others only once they outnumber the cap.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    GrowingThreadPool(size_t minThreads, size_t maxThreads);
    ~GrowingThreadPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();
    void AddThread();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    size_t maxThreads_;
    bool stopping_ = false;
};

}  // namespace orvane::server
