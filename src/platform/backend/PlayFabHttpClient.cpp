/*
 * Sends API calls over HTTP and hands their outcomes to the caller's handlers. Call checks and
 * serialises a request, gives it to the transport and files the handlers under the transport's id;
 * Pump later matches finished responses to those ids, and Deliver decodes them and runs one
 * handler. Failures found before sending wait in a queue of their own for the same Pump. A login
 * stores the session ticket that the other calls need. The maps, queue and ticket have no lock, so
 * calls and Pump must come from one thread.
 */
#include "platform/backend/PlayFabHttpClient.h"

#include <deque>
#include <map>

#include "platform/backend/BackendJson.h"
#include "platform/backend/HttpTransport.h"

namespace orvane::backend {

using nlohmann::json;

struct PlayFabHttpClient::Impl {
    // Turns an answer's data into the call's success handler, ready to run; throws
    // wire::ShapeError when the data has the wrong shape.
    using Decoder = std::function<std::function<void()>(const json& data)>;

    // What must outlive the call until its answer comes back. The decoder hides the result type,
    // so calls with different results fit in one map.
    struct Pending {
        CallbackOwner owner;
        Decoder decode;
        ErrorHandler onError;
        // The ticket the call carried; empty for the login.
        std::string ticket;
    };

    // A copy, so later changes to the caller's settings do not reach this client.
    BackendSettings settings;
    // Empty means logged out. Set when a login answer is accepted, cleared by ForgetAllCredentials
    // or when the service refuses this ticket.
    std::string sessionTicket;
    std::string playFabId;
    // Keyed by the id that the transport returned for the request.
    std::map<uint64_t, Pending> pending;
    // Failures found before sending; delivered by the next Pump like any answer.
    std::deque<std::pair<CallbackOwner, std::function<void()>>> localFailures;
    // Declared last so its worker stops before the handlers above are destroyed.
    HttpTransport transport;

    explicit Impl(const BackendSettings& s) : settings(s) {}

    // The owner is kept beside the closure and not inside it, because Pump checks it before
    // running the closure.
    void FailLocally(CallbackOwner owner, ErrorHandler onError, PlayFabError error) {
        localFailures.emplace_back(std::move(owner), [onError = std::move(onError), error] {
            if (onError) {
                onError(error);
            }
        });
    }

    // The common path of the API calls. Each call ends in exactly one place, either localFailures
    // or pending. onAccepted runs just before onSuccess, and the login uses it to store the
    // session.
    template <class Request, class Result>
    void Call(const char* path, const Request& request, bool needsTicket,
              ResultHandler<Result> onSuccess, ErrorHandler onError, CallbackOwner owner,
              std::function<void(const Result&)> onAccepted = {}) {
        if (settings.baseUrl.empty()) {
            FailLocally(std::move(owner), std::move(onError),
                        PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "",
                                            "No backend URL is configured"));
            return;
        }
        // Refused here without a request. The 401 is the client's own, and since local failures
        // bypass Deliver it does not touch the session.
        if (needsTicket && sessionTicket.empty()) {
            FailLocally(std::move(owner), std::move(onError),
                        PlayFabError::Local(PlayFabErrorCode::NotAuthenticated, 401, "Unauthorized",
                                            "Must be logged in to call this method"));
            return;
        }
        std::string body;
        try {
            // Serialising can throw when the request has a shape the wire format does not allow;
            // the caller then gets InvalidParams through its error handler and no exception.
            body = wire::ToJson(request).dump();
        } catch (const wire::ShapeError& shape) {
            FailLocally(std::move(owner), std::move(onError),
                        PlayFabError::Local(PlayFabErrorCode::InvalidParams, 400, "BadRequest",
                                            shape.what()));
            return;
        }
        HttpRequest http;
        // `path` begins with a slash, so baseUrl has to come without a trailing one, or the URL
        // gets two.
        http.url = settings.baseUrl + path + "?sdk=" + kSdkName;
        http.body = std::move(body);
        http.timeout = settings.timeout;
        http.headers = {"Content-Type: application/json", "Accept: application/json",
                        std::string("X-PlayFabSDK: ") + kSdkName};
        if (needsTicket) {
            http.headers.push_back("X-Authorization: " + sessionTicket);
        }
        // Decoding and running the handlers are two steps. Deliver catches ShapeError around the
        // first only, so an exception thrown by a caller's handler is not mistaken for a malformed
        // answer.
        Decoder decode = [onSuccess = std::move(onSuccess),
                          onAccepted = std::move(onAccepted)](const json& data) {
            // Shared because the returned std::function must be copyable and outlives this scope.
            auto result = std::make_shared<Result>();
            wire::FromJson(data, *result);
            // The session is stored before the caller hears of success, so onSuccess of a login
            // can make calls that need a ticket.
            return std::function<void()>([onSuccess, onAccepted, result] {
                if (onAccepted) {
                    onAccepted(*result);
                }
                if (onSuccess) {
                    onSuccess(*result);
                }
            });
        };
        // The id exists only after Submit, so the entry is filed second. An answer that finishes
        // in between is not lost, because responses are taken up only in Pump.
        const uint64_t id = transport.Submit(std::move(http));
        // Keeps the ticket as it was when the call was sent; Deliver compares it with the current
        // one.
        pending.emplace(id, Pending{std::move(owner), std::move(decode), std::move(onError),
                                    needsTicket ? sessionTicket : std::string()});
    }

    // Turns a response without an answer into a ConnectionError. Only the timeout carries an HTTP
    // code, 408, made up by the client; the other outcomes use 0 because no status was received.
    PlayFabError TransportError(const HttpResponse& response) const {
        PlayFabError error;
        switch (response.outcome) {
            case HttpResponse::Outcome::TimedOut:
                error = PlayFabError::Local(
                    PlayFabErrorCode::ConnectionError, 408, "RequestTimeout",
                    "The backend did not answer within " +
                        std::to_string(settings.timeout.count()) + " ms: " + response.failure);
                break;
            case HttpResponse::Outcome::ConnectFailed:
                error = PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "",
                                            "Could not reach the backend: " + response.failure);
                break;
            default:
                error = PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "",
                                            "The backend request failed: " + response.failure);
                break;
        }
        error.RequestId = response.requestId;
        return error;
    }

    // Runs at most one of the call's handlers. The caller must have checked the owner and taken
    // the call out of `pending` already.
    void Deliver(Pending& call, const HttpResponse& response) {
        if (response.outcome != HttpResponse::Outcome::Answered) {
            if (call.onError) {
                call.onError(TransportError(response));
            }
            return;
        }
        json data;
        // Yields an error when the envelope reports one or cannot be used; otherwise `data` is
        // filled for the decoder.
        std::optional<PlayFabError> error =
            wire::ReadEnvelope(response.status, response.body, response.requestId, data);
        std::function<void()> succeed;
        if (!error) {
            try {
                // Only decodes; nothing of the caller's has run yet, so a malformed login answer
                // leaves the session as it was.
                succeed = call.decode(data);
            } catch (const wire::ShapeError& shape) {
                const auto status = static_cast<int32_t>(response.status);
                error = PlayFabError::Local(
                    PlayFabErrorCode::JsonParseError, status, HttpStatusName(status),
                    std::string("The backend's answer is malformed: ") + shape.what());
                error->RequestId = response.requestId;
            }
        }
        // The service refusing the ticket proves the session over; a later login starts anew.
        if (error && !call.ticket.empty() && call.ticket == sessionTicket &&
            (error->Error == PlayFabErrorCode::NotAuthenticated ||
             error->Error == PlayFabErrorCode::InvalidSessionTicket)) {
            // Reached only if the refused ticket is still the current one. If a call was sent with
            // ticket A and a new login has since stored B, a late refusal of A leaves B in place.
            // Clearing comes before onError, so the handler already sees the client logged out and
            // can log in again.
            sessionTicket.clear();
            playFabId.clear();
        }
        if (error) {
            if (call.onError) {
                call.onError(*error);
            }
            return;
        }
        succeed();
    }
};

PlayFabHttpClient::PlayFabHttpClient(const BackendSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it. Calls still pending are
// dropped without running their handlers.
PlayFabHttpClient::~PlayFabHttpClient() = default;

void PlayFabHttpClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                                 ResultHandler<LoginResult> onSuccess,
                                                 ErrorHandler onError, CallbackOwner owner) {
    // Works on a copy, since the request is const and an empty TitleId is filled in from the
    // settings.
    LoginWithAndroidDeviceIDRequest filled = request;
    if (filled.TitleId.empty()) {
        filled.TitleId = impl_->settings.titleId;
    }
    // A raw pointer is enough: the lambda is stored inside Impl's own pending map and run from
    // Pump, so it does not outlive the Impl.
    Impl* impl = impl_.get();
    // The types are spelled out because a lambda cannot be deduced as the std::function parameter.
    // No ticket is needed, as this is the call that obtains one.
    impl_->Call<LoginWithAndroidDeviceIDRequest, LoginResult>(
        "/Client/LoginWithAndroidDeviceID", filled, false, std::move(onSuccess), std::move(onError),
        std::move(owner), [impl](const LoginResult& result) {
            impl->sessionTicket = result.SessionTicket;
            impl->playFabId = result.PlayFabId;
        });
}

// The remaining calls differ only in path and types. Each passes true for needsTicket, so it fails
// locally until a login has been accepted.
void PlayFabHttpClient::GetTime(const GetTimeRequest& request,
                                ResultHandler<GetTimeResult> onSuccess, ErrorHandler onError,
                                CallbackOwner owner) {
    impl_->Call("/Client/GetTime", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::GetUserData(const GetUserDataRequest& request,
                                    ResultHandler<GetUserDataResult> onSuccess,
                                    ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/GetUserData", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::UpdateUserData(const UpdateUserDataRequest& request,
                                       ResultHandler<UpdateUserDataResult> onSuccess,
                                       ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/UpdateUserData", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::GetUserInventory(const GetUserInventoryRequest& request,
                                         ResultHandler<GetUserInventoryResult> onSuccess,
                                         ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/GetUserInventory", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::GetCatalogItems(const GetCatalogItemsRequest& request,
                                        ResultHandler<GetCatalogItemsResult> onSuccess,
                                        ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/GetCatalogItems", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::PurchaseItem(const PurchaseItemRequest& request,
                                     ResultHandler<PurchaseItemResult> onSuccess,
                                     ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/PurchaseItem", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::ConsumeItem(const ConsumeItemRequest& request,
                                    ResultHandler<ConsumeItemResult> onSuccess,
                                    ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/ConsumeItem", request, true, std::move(onSuccess), std::move(onError),
                std::move(owner));
}

void PlayFabHttpClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                           ResultHandler<ExecuteCloudScriptResult> onSuccess,
                                           ErrorHandler onError, CallbackOwner owner) {
    impl_->Call("/Client/ExecuteCloudScript", request, true, std::move(onSuccess),
                std::move(onError), std::move(owner));
}

void PlayFabHttpClient::ValidateGooglePlayPurchase(
    const ValidateGooglePlayPurchaseRequest& request,
    ResultHandler<ValidateGooglePlayPurchaseResult> onSuccess, ErrorHandler onError,
    CallbackOwner owner) {
    impl_->Call("/Client/ValidateGooglePlayPurchase", request, true, std::move(onSuccess),
                std::move(onError), std::move(owner));
}

void PlayFabHttpClient::AndroidDevicePushNotificationRegistration(
    const AndroidDevicePushNotificationRegistrationRequest& request,
    ResultHandler<AndroidDevicePushNotificationRegistrationResult> onSuccess, ErrorHandler onError,
    CallbackOwner owner) {
    impl_->Call("/Client/AndroidDevicePushNotificationRegistration", request, true,
                std::move(onSuccess), std::move(onError), std::move(owner));
}

// Purely local, with no request to the service. Calls already sent keep their own ticket and are
// still delivered, and a login still under way stores a new session when its answer is accepted.
void PlayFabHttpClient::ForgetAllCredentials() {
    impl_->sessionTicket.clear();
    impl_->playFabId.clear();
}

bool PlayFabHttpClient::IsClientLoggedIn() const {
    // Tells whether a ticket is held, not whether the service would still accept it; an expired
    // one is noticed when a call is refused.
    return !impl_->sessionTicket.empty();
}

// Empty while logged out. The reference follows later logins and logouts, so copy the text if it
// must last.
const std::string& PlayFabHttpClient::PlayFabId() const {
    return impl_->playFabId;
}

// Requests awaiting an answer plus local failures awaiting a pump.
size_t PlayFabHttpClient::PendingCount() const {
    return impl_->pending.size() + impl_->localFailures.size();
}

void PlayFabHttpClient::Pump() {
    // The queue is emptied before any handler runs. A handler whose new call also fails locally
    // adds to the fresh queue, which keeps this loop's container unchanged and leaves that failure
    // for the next Pump.
    auto local = std::exchange(impl_->localFailures, {});
    for (auto& [owner, fail] : local) {
        if (owner.Alive()) {
            fail();
        }
    }
    for (auto& [id, response] : impl_->transport.TakeCompleted()) {
        const auto it = impl_->pending.find(id);
        if (it == impl_->pending.end()) {
            continue;
        }
        // Taken out of the map before delivery, so a handler that makes new calls or asks
        // PendingCount does not find its own finished call there.
        Impl::Pending call = std::move(it->second);
        impl_->pending.erase(it);
        // When the owner has gone the response is dropped whole, including its effect on the
        // session: a login answer then stores no ticket.
        if (call.owner.Alive()) {
            impl_->Deliver(call, response);
        }
    }
}

}  // namespace orvane::backend
