#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orvane::server::test {

// One raw TCP connection to a server on loopback, for what no well-behaved HTTP client sends:
// partial headers, lying lengths, bytes at a crawl.
class TestSocket {
public:
    explicit TestSocket(int port);
    ~TestSocket();
    TestSocket(const TestSocket&) = delete;
    TestSocket& operator=(const TestSocket&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server has closed the connection (or it never opened).
    bool Send(std::string_view bytes);
    // One HTTP answer (status line, headers, Content-Length body); none when the server closed
    // the connection first or `timeout` passed.
    struct Answer {
        int status = 0;
        std::string body;
    };
    std::optional<Answer> ReadAnswer(std::chrono::milliseconds timeout);
    // Whether the server closes the connection within `timeout`; what it sends is dropped.
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
    std::string pending_;
};

// A request as bytes, with the Content-Length the caller claims (the body's own by default).
std::string RawPost(const std::string& path, const std::string& body,
                    const std::string& ticket = {},
                    std::optional<size_t> contentLength = std::nullopt);

// Clients that send a request's first bytes one at a time, one every `interval`, from a
// thread of its own, at most `maxBytes` each, until destroyed. Counts who the server cut off.
class SlowClients {
public:
    SlowClients(int port, int count, std::chrono::milliseconds interval, int maxBytes = 1000);
    ~SlowClients();

    int connected() const;
    // How many the server has closed so far.
    int closed() const { return closed_.load(); }

private:
    void Run(std::chrono::milliseconds interval, int maxBytes);

    std::vector<std::unique_ptr<TestSocket>> sockets_;
    std::vector<bool> open_;
    std::atomic<int> closed_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace orvane::server::test
