/*
 * Stands in for a backend when there is none: a call does no work of its own but queues a
 * connection error, and Pump runs the queued errors in call order. The API methods all go through
 * Fail, which differs between them only by the call name in the message. The queue is the only
 * state, and it has no lock, so calls and Pump belong on the same thread.
 */
#include "platform/backend/OfflineBackendClient.h"

#include <string>
#include <utility>

namespace orvane {

using namespace backend;

// Builds the error at once but only queues its delivery, so a caller's handler is not run while
// the caller is still inside its own call.
void OfflineBackendClient::Fail(const char* call, ErrorHandler onError, CallbackOwner owner) {
    PlayFabError error = PlayFabError::Local(
        PlayFabErrorCode::ConnectionError, 0, "",
        std::string(call) + ": the game was started offline; no backend is reachable");
    // The closure owns the handler, the owner token and the error, because the caller's arguments
    // are gone by the time Pump runs it.
    pending_.push_back(
        [onError = std::move(onError), owner = std::move(owner), error = std::move(error)] {
            // The owner is asked at delivery, not when the call is made, since it may go away in
            // between. An empty handler is skipped too, as calling an empty std::function throws.
            if (onError && owner.Alive()) {
                onError(error);
            }
        });
}

void OfflineBackendClient::Pump() {
    // Handlers may make new calls; those fail on the next pump, never in this one.
    std::vector<std::function<void()>> due;
    // The swap leaves pending_ empty before the first handler runs. Looping over pending_ itself
    // would break when a handler's new call grows the vector and moves its elements, and a handler
    // that retries on each failure would keep the loop going forever.
    due.swap(pending_);
    for (auto& deliver : due) {
        deliver();
    }
}

// The request and the success handler are left unnamed because neither is used: the request is not
// checked, and the success handler is dropped without being run. The other calls below do the
// same.
void OfflineBackendClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest&,
                                                    ResultHandler<LoginResult>,
                                                    ErrorHandler onError, CallbackOwner owner) {
    Fail("LoginWithAndroidDeviceID", std::move(onError), std::move(owner));
}
void OfflineBackendClient::GetTime(const GetTimeRequest&, ResultHandler<GetTimeResult>,
                                   ErrorHandler onError, CallbackOwner owner) {
    Fail("GetTime", std::move(onError), std::move(owner));
}
void OfflineBackendClient::GetUserData(const GetUserDataRequest&, ResultHandler<GetUserDataResult>,
                                       ErrorHandler onError, CallbackOwner owner) {
    Fail("GetUserData", std::move(onError), std::move(owner));
}
void OfflineBackendClient::UpdateUserData(const UpdateUserDataRequest&,
                                          ResultHandler<UpdateUserDataResult>, ErrorHandler onError,
                                          CallbackOwner owner) {
    Fail("UpdateUserData", std::move(onError), std::move(owner));
}
void OfflineBackendClient::GetUserInventory(const GetUserInventoryRequest&,
                                            ResultHandler<GetUserInventoryResult>,
                                            ErrorHandler onError, CallbackOwner owner) {
    Fail("GetUserInventory", std::move(onError), std::move(owner));
}
void OfflineBackendClient::GetCatalogItems(const GetCatalogItemsRequest&,
                                           ResultHandler<GetCatalogItemsResult>,
                                           ErrorHandler onError, CallbackOwner owner) {
    Fail("GetCatalogItems", std::move(onError), std::move(owner));
}
void OfflineBackendClient::PurchaseItem(const PurchaseItemRequest&,
                                        ResultHandler<PurchaseItemResult>, ErrorHandler onError,
                                        CallbackOwner owner) {
    Fail("PurchaseItem", std::move(onError), std::move(owner));
}
void OfflineBackendClient::ConsumeItem(const ConsumeItemRequest&, ResultHandler<ConsumeItemResult>,
                                       ErrorHandler onError, CallbackOwner owner) {
    Fail("ConsumeItem", std::move(onError), std::move(owner));
}
void OfflineBackendClient::ExecuteCloudScript(const ExecuteCloudScriptRequest&,
                                              ResultHandler<ExecuteCloudScriptResult>,
                                              ErrorHandler onError, CallbackOwner owner) {
    Fail("ExecuteCloudScript", std::move(onError), std::move(owner));
}
void OfflineBackendClient::ValidateGooglePlayPurchase(
    const ValidateGooglePlayPurchaseRequest&, ResultHandler<ValidateGooglePlayPurchaseResult>,
    ErrorHandler onError, CallbackOwner owner) {
    Fail("ValidateGooglePlayPurchase", std::move(onError), std::move(owner));
}
void OfflineBackendClient::AndroidDevicePushNotificationRegistration(
    const AndroidDevicePushNotificationRegistrationRequest&,
    ResultHandler<AndroidDevicePushNotificationRegistrationResult>, ErrorHandler onError,
    CallbackOwner owner) {
    Fail("AndroidDevicePushNotificationRegistration", std::move(onError), std::move(owner));
}

}  // namespace orvane
