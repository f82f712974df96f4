/*
 * Runs an embeddable HTTP or HTTPS server that answers API calls posted as JSON and serves short
 * films from memory. Start loads the store, the catalogue, the reward tables and the optional
 * receipt key, then binds the port and gives the accept loop to a background thread. A POST goes
 * through Impl::Handle, which checks path, content type and body before ClientApi sees it. JSON
 * answers and refusals leave through Send, which keeps the status masking in one place. The
 * workers share one Impl, whose settings and films are filled in before the loop starts.
 */
#include "server/BackendServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include "game/rules/DisasterRewards.h"
#include "server/ApiError.h"
#include "server/BoundedHttpServer.h"
#include "server/Catalog.h"
#include "server/ClientApi.h"
#include "server/Crypto.h"
#include "server/RequestReader.h"
#include "server/Store.h"

namespace orvane::server {

namespace {

using nlohmann::json;

bool HeaderIsTrue(const httplib::Request& req, const char* name) {
    std::string value = req.get_header_value(name);
    for (char& c : value) {
        // The cast to unsigned char matters: tolower is undefined for the negative values a plain
        // char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return value == "true";
}

bool IsJsonContentType(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    for (char& c : type) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A prefix match, so "application/json; charset=utf-8" passes as well.
    return type.rfind("application/json", 0) == 0;
}

// Clients that cannot read error bodies ask for HTTP 200 with the real status in `code`.
void Send(const httplib::Request& req, httplib::Response& res, int status, const json& body) {
    res.status = HeaderIsTrue(req, "X-ReportErrorAsSuccess") ? 200 : status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void SendError(const httplib::Request& req, httplib::Response& res, const ApiError& error) {
    Send(req, res, error.httpStatus, ErrorEnvelope(error));
}

// The films are small; anything bigger than this is not one of ours.
constexpr uintmax_t kLargestFilm = 8u << 20;

bool IsFilmName(const std::string& name) {
    // The bounds are 1 to 40 characters plus the four of ".mp4", the same names the /films/ route
    // accepts. Change both together, or a film is loaded that no request can reach.
    if (name.size() < 5 || name.size() > 44 || !name.ends_with(".mp4")) {
        return false;
    }
    return std::all_of(name.begin(), name.end() - 4, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

bool LoadFilms(const std::string& folder, std::map<std::string, std::string>& films,
               std::string& error) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Other names and folders are passed over silently, while an oversized or unreadable film
        // stops the start.
        if (!IsFilmName(name) || !entry.is_regular_file(ec)) {
            continue;
        }
        if (entry.file_size(ec) > kLargestFilm) {
            error = entry.path().string() + " is too large to serve as a film";
            return false;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has failbit set without eofbit, so it is caught here and
        // not served as an empty film.
        if (!in && !in.eof()) {
            error = "cannot read the film " + entry.path().string();
            return false;
        }
        films.emplace(name, std::move(bytes));
    }
    if (ec) {
        error = "cannot read the films folder " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

// Members are destroyed in reverse order, so the HTTP server goes before the ClientApi its
// handlers call, and that goes before the store, catalogue, tables and key it was built from. Keep
// this order when adding members.
struct BackendServer::Impl {
    std::unique_ptr<Store> store;
    std::optional<Catalog> catalog;
    DisasterRewardTables tables;
    std::unique_ptr<GooglePlayKey> googlePlayKey;
    std::unique_ptr<ClientApi> api;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    bool tls = false;
    size_t maxBodyBytes = 0;
    std::function<void(const std::string&)> log;
    // Film name to its bytes.
    std::map<std::string, std::string> films;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        // Set before the first check, so the refusals below carry a request id too.
        res.set_header("X-RequestId", RandomHex(8));
        // The path comes first: an unknown call gets 404 whatever its content type, body or
        // ticket.
        if (!ClientApi::Serves(req.path)) {
            SendError(
                req, res,
                ApiError::Make(ErrorCode::InvalidAPIEndpoint, "No such API: " + req.path, 404));
            return;
        }
        if (!IsJsonContentType(req)) {
            SendError(req, res,
                      ApiError::Make(ErrorCode::InvalidContentType,
                                     "Content-Type must be application/json"));
            return;
        }
        json body;
        // A returned error means the body was refused; otherwise the parsed request is in `body`.
        if (const auto refusal = ParseRequestBody(req.body, maxBodyBytes, body)) {
            SendError(req, res, *refusal);
            return;
        }
        const ApiResponse answer =
            api->Handle(req.path, req.get_header_value("X-Authorization"), body);
        Send(req, res, answer.httpStatus, answer.body);
    }

    // Used when httplib has turned the body away with 413. Make's default status applies, so the
    // client sees HTTP 400 with InvalidParams instead.
    ApiError BodyTooLarge() const {
        return ApiError::Make(
            ErrorCode::InvalidParams,
            "The request body is larger than " + std::to_string(maxBodyBytes) + " bytes");
    }
};

BackendServer::BackendServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BackendServer::~BackendServer() {
    Stop();
}

// Each step that fails fills `error` and returns null, and the Impl built so far is released on
// the way out. The port is bound after the data has loaded, so no client can connect to a server
// that lacks its catalogue or tables.
std::unique_ptr<BackendServer> BackendServer::Start(const BackendServerOptions& options,
                                                    std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->log = options.log;
    impl->maxBodyBytes = options.maxBodyBytes;
    if (options.databasePath.empty()) {
        error = "no database file given";
        return nullptr;
    }
    impl->store = Store::Open(options.databasePath, error);
    if (!impl->store) {
        return nullptr;
    }
    impl->catalog = Catalog::Load(options.catalogPath, error);
    if (!impl->catalog) {
        return nullptr;
    }
    if (!LoadDisasterRewardTables(options.disastersPath, impl->tables, error)) {
        return nullptr;
    }
    // A disaster may grant any item of its tables; each must be something the catalogue has.
    for (const auto* ids : {&impl->tables.rewardItemIds_Common, &impl->tables.rewardItemIds_Rare,
                            &impl->tables.rewardItemIds_Legendary}) {
        for (const std::string& id : *ids) {
            if (impl->catalog->Find(id) == nullptr) {
                error = options.disastersPath + ": reward item " + id + " is not in " +
                        options.catalogPath;
                return nullptr;
            }
        }
    }
    // Without a path the key pointer stays null, and ClientApi is given that null.
    if (!options.googlePlayPublicKeyPath.empty()) {
        impl->googlePlayKey = GooglePlayKey::Load(options.googlePlayPublicKeyPath, error);
        if (!impl->googlePlayKey) {
            return nullptr;
        }
    }
    impl->api = std::make_unique<ClientApi>(
        *impl->store, *impl->catalog, impl->tables, impl->googlePlayKey.get(),
        ClientApiConfig{options.titleId, options.googlePlayPackageName}, options.log);

    // True exactly when one of the two paths is set and the other is empty.
    if (options.tlsCertPath.empty() != options.tlsKeyPath.empty()) {
        error = "HTTPS needs both a certificate and a key";
        return nullptr;
    }
    if (!options.tlsCertPath.empty()) {
        auto https = std::make_unique<BoundedHttpsServer>(options.tlsCertPath, options.tlsKeyPath,
                                                          options.limits);
        if (!https->is_valid()) {
            error = "cannot use the certificate " + options.tlsCertPath + " with its key";
            return nullptr;
        }
        impl->http = std::move(https);
        impl->tls = true;
    } else {
        impl->http = std::make_unique<BoundedHttpServer>(options.limits);
    }

    if (!options.filmsPath.empty() && !LoadFilms(options.filmsPath, impl->films, error)) {
        return nullptr;
    }

    // The handlers keep this raw pointer. Moving the unique_ptr into the BackendServer later does
    // not move the Impl itself, so the pointer holds for as long as the server lives.
    Impl* self = impl.get();
    httplib::Server& http = *impl->http;
    const auto threads = static_cast<size_t>(options.threads > 0 ? options.threads : 8);
    // The ceiling is never below the starting count: threads 0 and maxThreads -1 give 8 and 8,
    // while 64 and 256 stay as they are.
    const auto maxThreads = std::max(threads, static_cast<size_t>(std::max(options.maxThreads, 0)));
    http.new_task_queue = [threads, maxThreads] {
        // httplib takes ownership of the pool and deletes it when listening ends.
        return new GrowingThreadPool(threads, maxThreads);
    };
    // Time-outs, keep-alive and Nagle are the bounded servers' own (options.limits).
    http.set_payload_max_length(options.maxBodyBytes);
    // Matches every POST path, so that an unknown call is refused by Handle in the usual envelope.
    http.Post(R"(/.*)", [self](const httplib::Request& req, httplib::Response& res) {
        self->Handle(req, res);
    });
    http.Get(R"(/films/([a-z0-9-]{1,40}\.mp4))",
             [self](const httplib::Request& req, httplib::Response& res) {
                 const auto film = self->films.find(req.matches[1].str());
                 if (film == self->films.end()) {
                     // The body stays empty, which lets the error handler below fill in the
                     // envelope.
                     res.status = 404;
                     return;
                 }
                 res.set_content(film->second, "video/mp4");
             });
    // Whatever httplib refuses itself (an oversized body, another method, a bad request line)
    // still answers in the PlayFab envelope.
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [self](const httplib::Request& req, httplib::Response& res) {
            // httplib also calls this handler for error answers that Handle has already written;
            // those have a body and must go out unchanged.
            if (!res.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            // A 405 is reported as 404, the same as an unknown call, and statuses not named here
            // become a 400 "Bad request".
            const ApiError refusal =
                res.status == 413 ? self->BodyTooLarge()
                : (res.status == 404 || res.status == 405)
                    ? ApiError::Make(ErrorCode::InvalidAPIEndpoint, "No such API: " + req.path, 404)
                    : ApiError::Make(ErrorCode::InvalidRequest, "Bad request");
            Send(req, res, refusal.httpStatus, ErrorEnvelope(refusal));
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler(
        [self](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            // The log gets the path alone; neither the client nor the log is given the exception's
            // text.
            if (self->log) {
                self->log("error: unexpected failure serving " + req.path);
            }
            SendError(req, res,
                      ApiError::Make(ErrorCode::InternalServerError, "Internal server error", 500));
        });

    // Plain SO_REUSEADDR instead of httplib's SO_REUSEPORT, which would let another process
    // bind the same port and take a share of the connections. The socket is kept to widen
    // the listen backlog below.
    socket_t listening = INVALID_SOCKET;
    // Called by httplib while it binds, in place of its default options. It captures a local by
    // reference, so it must not stay installed after Start returns.
    http.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    if (options.port == 0) {
        // Yields the port the system picked, or a negative value on failure, which the check below
        // catches.
        impl->port = http.bind_to_any_port(options.bindAddress.c_str());
    } else if (http.bind_to_port(options.bindAddress.c_str(), options.port)) {
        impl->port = options.port;
    } else {
        impl->port = -1;
    }
    if (impl->port <= 0) {
        error = "cannot listen on " + options.bindAddress + ":" + std::to_string(options.port);
        return nullptr;
    }
    // This httplib listens with a backlog of 5: a burst of clients connecting at once would
    // see SYNs dropped and retried seconds later. Listening again only resizes the queue.
    if (listening != INVALID_SOCKET) {
        ::listen(listening, SOMAXCONN);
    }
    // Puts the default back, dropping the callback that refers to the local `listening`.
    http.set_socket_options(httplib::default_socket_options);
    // The thread goes through `self`, since the local `impl` is moved away a few lines further on.
    impl->thread = std::thread([self] { self->http->listen_after_bind(); });
    // This httplib has no wait_until_ready(); the listening socket is already bound, so
    // connections queue until the loop runs.
    for (int i = 0; i < 2500 && !http.is_running(); ++i) {
        // At most 2500 waits of 2 ms, about 5 seconds, before the start counts as failed.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The thread is joinable by now, and destroying a joinable std::thread terminates the process.
    // Impl therefore gets its owner, whose destructor joins, before the check that may still
    // return null. The constructor is private, which rules out make_unique.
    auto server = std::unique_ptr<BackendServer>(new BackendServer(std::move(impl)));
    if (!server->impl_->http->is_running()) {
        error = "the server did not start listening";
        return nullptr;  // the destructor stops and joins what did start
    }
    return server;
}

int BackendServer::port() const {
    return impl_->port;
}

std::vector<std::string> BackendServer::films() const {
    std::vector<std::string> paths;
    // The map iterates in name order, which is what makes the result sorted.
    for (const auto& [name, bytes] : impl_->films) {
        paths.push_back("/films/" + name);
    }
    return paths;
}

bool BackendServer::tls() const {
    return impl_->tls;
}

void BackendServer::Stop() {
    // The order matters: stop() makes the accept loop return, and without it the join below would
    // wait forever. After a join the thread is no longer joinable, so a second call passes over
    // it.
    if (impl_ && impl_->http) {
        impl_->http->stop();
    }
    if (impl_ && impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

}  // namespace orvane::server
