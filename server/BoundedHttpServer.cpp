/*
 * Answers the requests on an accepted socket under deadlines and runs queued jobs on a pool of
 * threads that grows on demand. Both servers wrap the socket in a Connection and hand it to Serve,
 * which passes httplib one request after another until a limit, a failure, a close or a server
 * stop ends the loop. The TLS handshake, reads and writes all block through Wait, which knows the
 * deadline and the stop signal. The pool's workers share one queue and an idle count under one
 * mutex.
 */
#include "server/BoundedHttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::server {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr std::chrono::milliseconds kStopCheck{50};

// For a family other than IPv4 or IPv6 the result is empty and port keeps the caller's value.
std::string AddressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    return text;
}

// One accepted connection, plain or TLS, as httplib's request handling reads and writes it.
// The socket is non-blocking; every wait polls until the current deadline and gives up early
// once the server has closed its listening socket.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t sock, const std::atomic<socket_t>& listening,
               const ConnectionLimits& limits)
        : sock_(sock), listening_(listening), limits_(limits) {
        const int flags = fcntl(sock_, F_GETFL, 0);
        fcntl(sock_, F_SETFL, flags | O_NONBLOCK);
        // httplib writes headers and body apart; Nagle would hold the body for a delayed ACK.
        int yes = 1;
        setsockopt(sock_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        BeginRequest();
    }

    // The connection owns the socket. The TLS goodbye needs it still open, and SSL_free does not
    // close a descriptor given by SSL_set_fd, so the close comes last, for plain and TLS alike.
    ~Connection() override {
        if (ssl_ != nullptr) {
            SSL_shutdown(ssl_);  // one try: the peer need not answer
            SSL_free(ssl_);
        }
        ::shutdown(sock_, SHUT_RDWR);
        ::close(sock_);
    }

    bool Stopping() const { return listening_.load() == INVALID_SOCKET; }

    // The clock of one request starts; its answer gets its own once it is written.
    void BeginRequest() {
        // One fixed point in time covers the whole request, so a further byte does not extend it:
        // with a 10 s limit, a client sending one byte a second still runs out at 10 s.
        readDeadline_ = Clock::now() + limits_.request;
        writeDeadline_.reset();
    }

    // The handshake spends the first request's time: with 10 s allowed, a handshake of 3 s leaves
    // 7 s for reading that request.
    bool StartTls(SSL_CTX* context) {
        ssl_ = SSL_new(context);
        if (ssl_ == nullptr || SSL_set_fd(ssl_, sock_) != 1) {
            return false;
        }
        while (true) {
            const int result = SSL_accept(ssl_);
            if (result == 1) {
                return true;
            }
            if (!WaitForTls(SSL_get_error(ssl_, result), readDeadline_)) {
                return false;
            }
        }
    }

    // Whether the next request has begun to arrive within the idle limit.
    bool WaitForRequest() {
        if (Buffered()) {
            return true;
        }
        return Wait(POLLIN, Clock::now() + limits_.idle);
    }

    bool is_readable() const override { return Buffered() || Wait(POLLIN, readDeadline_); }

    bool is_writable() const override { return Wait(POLLOUT, WriteDeadline()); }

    ssize_t read(char* ptr, size_t size) override {
        if (ssl_ != nullptr) {
            while (true) {
                const int n =
                    SSL_read(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 20)));
                if (n > 0) {
                    return n;
                }
                const int error = SSL_get_error(ssl_, n);
                if (error == SSL_ERROR_ZERO_RETURN) {
                    return 0;
                }
                if (!WaitForTls(error, readDeadline_)) {
                    return -1;
                }
            }
        }
        // httplib reads the request line and headers a byte at a time.
        if (bufferBegin_ == bufferEnd_) {
            while (true) {
                // Reached only with an empty buffer, so no unread bytes are overwritten. Whatever
                // arrives past the current request stays buffered for the next one.
                const ssize_t n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
                if (n >= 0) {
                    if (n == 0) {
                        return 0;
                    }
                    bufferBegin_ = 0;
                    bufferEnd_ = static_cast<size_t>(n);
                    break;
                }
                if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
                    !Wait(POLLIN, readDeadline_)) {
                    return -1;
                }
            }
        }
        // After a recv of 300 bytes, 300 reads of size 1 are served from memory; then both indexes
        // are 300 and the next read calls recv again.
        const size_t n = std::min(size, bufferEnd_ - bufferBegin_);
        std::copy_n(buffer_.data() + bufferBegin_, n, ptr);
        bufferBegin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        // The first write of an answer starts its clock and later writes share it, so taking the
        // answer in small pieces gains a slow client no time.
        if (!writeDeadline_) {
            writeDeadline_ = Clock::now() + limits_.write;
        }
        while (true) {
            if (ssl_ != nullptr) {
                const int n =
                    SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 20)));
                if (n > 0) {
                    return n;
                }
                // The retry passes the same ptr and size, as OpenSSL requires after an SSL_write
                // that could not finish.
                if (!WaitForTls(SSL_get_error(ssl_, n), *writeDeadline_)) {
                    return -1;
                }
                continue;
            }
            const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0) {
                return n;
            }
            if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
                !Wait(POLLOUT, *writeDeadline_)) {
                return -1;
            }
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = AddressText(address, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = AddressText(address, port);
        }
    }

    socket_t socket() const override { return sock_; }

private:
    // Plain reads leave their surplus in buffer_, TLS reads leave it inside OpenSSL. Poll reports
    // neither, so a wait without this check could time out with data at hand.
    bool Buffered() const {
        return bufferBegin_ != bufferEnd_ || (ssl_ != nullptr && SSL_pending(ssl_) > 0);
    }

    Clock::time_point WriteDeadline() const {
        return writeDeadline_ ? *writeDeadline_ : Clock::now() + limits_.write;
    }

    // The error sets the direction, not the operation: a TLS read may need to send first, and a
    // write to receive.
    bool WaitForTls(int sslError, Clock::time_point deadline) const {
        if (sslError == SSL_ERROR_WANT_READ) {
            return Wait(POLLIN, deadline);
        }
        if (sslError == SSL_ERROR_WANT_WRITE) {
            return Wait(POLLOUT, deadline);
        }
        return false;
    }

    // Whether the socket became ready (or failed, which the next call reports) in time.
    bool Wait(short events, Clock::time_point deadline) const {
        while (true) {
            // Rounding up turns a remainder of 0.3 ms into a 1 ms poll; cut to 0, it would end the
            // wait early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd entry{sock_, events, 0};
            // With 120 ms left and no event, the polls last 50, 50 and about 20 ms, with a look at
            // Stopping after each.
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::min(left, kStopCheck).count()));
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (Stopping()) {
                return false;
            }
        }
    }

    socket_t sock_;
    const std::atomic<socket_t>& listening_;
    const ConnectionLimits& limits_;
    SSL* ssl_ = nullptr;
    Clock::time_point readDeadline_;
    std::optional<Clock::time_point> writeDeadline_;
    std::array<char, 4096> buffer_{};
    size_t bufferBegin_ = 0;
    size_t bufferEnd_ = 0;
};

// httplib's keep-alive loop with the connection's limits. The first request's clock runs
// from the accept.
template <class ProcessRequest>
bool Serve(Connection& connection, const ConnectionLimits& limits, ProcessRequest process) {
    bool ok = false;
    for (size_t left = limits.requestsPerConnection; left > 0 && !connection.Stopping(); --left) {
        // Later passes wait under the idle limit and only then start a new request clock, so a
        // pause between requests does not count against the next one.
        if (left != limits.requestsPerConnection) {
            if (!connection.WaitForRequest()) {
                break;
            }
            connection.BeginRequest();
        }
        bool closed = false;
        // With 3 requests allowed, left runs 3, 2, 1, and the third call tells httplib to close.
        ok = process(connection, left == 1, closed);
        if (!ok || closed) {
            break;
        }
    }
    // This is the result of the last request processed, so an idle timeout after a good answer
    // still returns true.
    return ok;
}

}  // namespace

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, svr_sock_, limits_);
    return Serve(connection, limits_, [this](httplib::Stream& stream, bool close, bool& closed) {
        return process_request(stream, close, closed, nullptr);
    });
}

bool BoundedHttpsServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, svr_sock_, limits_);
    // A connection still queued when the server stopped is dropped before the handshake; the
    // destructor closes its socket.
    if (connection.Stopping() || !connection.StartTls(ssl_context())) {
        return false;
    }
    return Serve(connection, limits_, [this](httplib::Stream& stream, bool close, bool& closed) {
        return process_request(stream, close, closed, nullptr);
    });
}

// The cap is never below minThreads or 1, so a queued job has a worker to wait for: (0, 0) gives
// one thread, (4, 2) gives four.
GrowingThreadPool::GrowingThreadPool(size_t minThreads, size_t maxThreads)
    : maxThreads_(std::max<size_t>(maxThreads, std::max<size_t>(minThreads, 1))) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < std::max<size_t>(minThreads, 1); ++i) {
        AddThread();
    }
}

GrowingThreadPool::~GrowingThreadPool() {
    shutdown();
}

// The caller must hold mutex_. The thread counts as idle before it runs, so the next enqueue takes
// it into account.
void GrowingThreadPool::AddThread() {
    ++idle_;
    threads_.emplace_back([this] { Work(); });
}

void GrowingThreadPool::enqueue(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        // A woken worker still counts as idle until it takes its job, so idle_ is compared with
        // the queue length, not with 0. With one idle worker and two jobs queued, 1 < 2 adds a
        // thread.
        if (idle_ < jobs_.size() && threads_.size() < maxThreads_) {
            AddThread();
        }
    }
    wake_.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The threads are joined without the lock, since workers need mutex_ to finish the queue.
        // A second call, such as the destructor's, finds none left to join.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void GrowingThreadPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;  // stopping, with nothing left to finish
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Changes under the same lock as the queue, so enqueue never sees one without the
            // other.
            --idle_;
        }
        job();
        std::lock_guard lock(mutex_);
        ++idle_;
    }
}

}  // namespace orvane::server
