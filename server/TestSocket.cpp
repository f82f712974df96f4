/*
 * Speaks HTTP over bare TCP sockets, for tests that need control over single bytes, timing and
 * connection closing. One class wraps a loopback connection: bytes go out as given, and answers
 * are cut from a buffer that persists between reads. A helper builds request text whose declared
 * length may be wrong on purpose. Another class opens many such connections and feeds them one
 * byte at a time from its own thread, counting those the server drops.
 */
#include "server/TestSocket.h"

#include <cctype>
#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::server::test {

namespace {

using Clock = std::chrono::steady_clock;

// What a trickling client sends: a plausible request, never finished in time.
const std::string kSlowRequest =
    "POST /Client/GetTime HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
    std::string(4096, 'X');

}  // namespace

TestSocket::TestSocket(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        // A failed connection leaves -1, which the other methods test for before using the socket.
        fd_ = -1;
    }
}

TestSocket::~TestSocket() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// True means the kernel took every byte and the peer had not been seen to close; it does not mean
// the server has read them. With empty input only the close check runs.
bool TestSocket::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the test process. A partial send is normal, and the loop goes on with the rest.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (fd_ < 0) {
        return false;
    }
    // A server that closed its side shows as readable with nothing to read.
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, 0) > 0) {
        char byte = 0;
        // MSG_PEEK leaves any waiting byte in place for ReadAnswer, and a result of 0 means the
        // peer has closed.
        if (::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
            return false;
        }
    }
    return true;
}

// The timeout covers the whole answer, not each read. On timeout the bytes received so far stay in
// pending_, and a later call parses them again from the start.
std::optional<TestSocket::Answer> TestSocket::ReadAnswer(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<size_t> bodyStart;
    size_t length = 0;
    while (true) {
        if (!bodyStart) {
            const size_t end = pending_.find("\r\n\r\n");
            if (end != std::string::npos) {
                bodyStart = end + 4;
                std::string head = pending_.substr(0, end);
                // Header names are case-insensitive, so a lowered copy is searched while the body
                // keeps its case.
                for (char& c : head) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                const size_t field = head.find("content-length:");
                length = field == std::string::npos
                             ? 0
                             : std::stoul(head.substr(field + 15, head.find("\r\n", field)));
            }
        }
        // With the blank line found at 80, the body starts at 84; a length of 5 then needs 89
        // bytes in the buffer.
        if (bodyStart && pending_.size() >= *bodyStart + length) {
            Answer answer;
            // In "HTTP/1.1 200 OK" the status takes the three characters from index 9.
            answer.status = pending_.size() > 12 ? std::stoi(pending_.substr(9, 3)) : 0;
            answer.body = pending_.substr(*bodyStart, length);
            // Only this answer is removed, so the start of a following one on the same connection
            // is kept for the next call.
            pending_.erase(0, *bodyStart + length);
            return answer;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (fd_ < 0 || left.count() <= 0 ||
            ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

// Whatever arrives while waiting is thrown away, so answers must be read before this call. A
// socket that never connected counts as closed at once.
bool TestSocket::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (fd_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return true;  // closed, or reset
        }
    }
    return true;
}

// A contentLength larger than the body, say 100 for 3 bytes, makes the server wait for bytes that
// never come; without one the true size is declared.
std::string RawPost(const std::string& path, const std::string& body, const std::string& ticket,
                    std::optional<size_t> contentLength) {
    std::string request =
        "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!ticket.empty()) {
        request += "X-Authorization: " + ticket + "\r\n";
    }
    request += "Content-Length: " + std::to_string(contentLength.value_or(body.size())) +
               "\r\n\r\n" + body;
    return request;
}

SlowClients::SlowClients(int port, int count, std::chrono::milliseconds interval, int maxBytes) {
    for (int i = 0; i < count; ++i) {
        sockets_.push_back(std::make_unique<TestSocket>(port));
        open_.push_back(sockets_.back()->connected());
    }
    // The thread starts last because Run walks both vectors, which must not grow once it is
    // running.
    thread_ = std::thread([this, interval, maxBytes] { Run(interval, maxBytes); });
}

SlowClients::~SlowClients() {
    stop_ = true;
    // Joining here, before the members are destroyed, keeps the sockets alive for as long as Run
    // uses them.
    thread_.join();
}

int SlowClients::connected() const {
    int count = 0;
    for (const auto& socket : sockets_) {
        count += socket->connected() ? 1 : 0;
    }
    return count;
}

// Each round sends the same single byte to every socket still open, so maxBytes limits the bytes
// per socket, not the total. With an interval of 100 ms and maxBytes of 50, the trickle lasts
// about 5 seconds.
void SlowClients::Run(std::chrono::milliseconds interval, int maxBytes) {
    for (int sent = 0; sent < maxBytes && !stop_; ++sent) {
        // The index wraps, so a long run starts the text over instead of reading past its end.
        const char byte = kSlowRequest[static_cast<size_t>(sent) % kSlowRequest.size()];
        for (size_t i = 0; i < sockets_.size(); ++i) {
            // A socket is counted in closed_ once, when its first send fails; those that never
            // connected are skipped and not counted.
            if (open_[i] && !sockets_[i]->Send(std::string_view(&byte, 1))) {
                open_[i] = false;
                ++closed_;
            }
        }
        // Sleeps in short steps so the destructor need not wait a whole interval.
        const auto next = Clock::now() + interval;
        while (!stop_ && Clock::now() < next) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

}  // namespace orvane::server::test
