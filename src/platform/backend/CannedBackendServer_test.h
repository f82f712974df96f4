/*
 * Server threads and the test's thread share the canned answers, the record of requests and the
 * release flag, all guarded by one mutex. A test sets answers by call name, points the client at
 * Url(), and then inspects the copy that ReceivedRequests() returns. A request is recorded before
 * its answer is chosen, so held calls and calls without a canned answer show up too.
 */
#pragma once

// A loopback HTTP server for tests that answers /Client/<Call> with canned bodies, records
// what it was sent, and can hold an answer back to provoke a time-out.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::backend::testing {

class CannedBackendServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string requestId;
        bool holdBack = false;  // wait until the server is released or stopped
    };
    struct Received {
        std::string path;
        std::string body;
        std::string sdkQuery;
        std::map<std::string, std::string> headers;  // the few headers the tests look at
    };

    CannedBackendServer() {
        server_.Post(R"(/Client/[A-Za-z]+)", [this](const httplib::Request& request,
                                                    httplib::Response& response) {
            // The answer is copied out under the lock, so the response can be filled in after the
            // lock is dropped, even if Set() replaces the entry during a hold.
            Answer answer;
            {
                std::unique_lock lock(mutex_);
                Received received{request.path, request.body, request.get_param_value("sdk"), {}};
                for (const char* name :
                     {"Content-Type", "X-PlayFabSDK", "X-Authorization", "Accept"}) {
                    if (request.has_header(name)) {
                        received.headers[name] = request.get_header_value(name);
                    }
                }
                received_.push_back(std::move(received));
                const auto it = answers_.find(request.path);
                // A call nobody prepared gets a 404 with an empty JSON object.
                answer = it == answers_.end() ? Answer{404, "{}", "", false} : it->second;
                if (answer.holdBack) {
                    // Waiting gives up the mutex, so other requests, Set() and Release() go on
                    // meanwhile. After ten seconds the answer is sent anyway.
                    released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
                }
            }
            response.status = answer.status;
            if (!answer.requestId.empty()) {
                response.set_header("X-RequestId", answer.requestId);
            }
            response.set_content(answer.body, "application/json");
        });
        // Without it a reused connection waits out Nagle against delayed ACKs (~40 ms a call).
        server_.set_tcp_nodelay(true);
        // Binding happens before the thread starts, so the port the system picked is known by the
        // time Url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Without this wait, a short test could reach stop() before the listening loop has begun,
        // and join() might then never return.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~CannedBackendServer() {
        // Handlers still holding an answer are woken first; otherwise shutting down would have to
        // wait for them.
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void Set(const std::string& call, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_["/Client/" + call] = std::move(answer);
    }
    // A success envelope around `data` (JSON text).
    void Succeed(const std::string& call, const std::string& data) {
        // The data is spliced in as it stands, so it must be valid JSON: "{}" gives
        // {"code":200,"status":"OK","data":{}}.
        Set(call, {200, R"({"code":200,"status":"OK","data":)" + data + "}", "", false});
    }
    void Release() {
        std::lock_guard lock(mutex_);
        // The flag is not reset, so answers marked holdBack after this go out at once.
        release_ = true;
        released_.notify_all();
    }
    std::vector<Received> ReceivedRequests() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<Received> received_;
};

// A port on loopback where nothing listens.
inline int ClosedLoopbackPort() {
    // Binding with port 0 makes the system choose a free port, getsockname() reads it back, and
    // listen() is not called, so connections to it are refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace orvane::backend::testing
