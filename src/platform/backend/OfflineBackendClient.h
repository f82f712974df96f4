/*
 * Declares a backend client that answers without a network. Each API call takes the same arguments
 * as on the interface but ends in the private Fail, which stores a closure in pending_; the owner
 * of the client must keep calling Pump for the failures to arrive. Success handlers are accepted
 * to match the interface and are not run.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/BackendClient.h"

namespace orvane {

// The backend client of a game started with --offline: there is no backend, so every call
// fails with a connection error, as an unreachable server would, and the game plays on the
// local save. Failures are delivered from the next Pump(), as the client contract asks.
class OfflineBackendClient final : public backend::BackendClient {
public:
    // Handlers and owner are taken by value, so the client can move them into its queue and the
    // caller need not keep them. The default owner lets a call be made without tying it to an
    // object's lifetime.
    void LoginWithAndroidDeviceID(const backend::LoginWithAndroidDeviceIDRequest& request,
                                  backend::ResultHandler<backend::LoginResult> onSuccess,
                                  backend::ErrorHandler onError,
                                  backend::CallbackOwner owner = {}) override;
    void GetTime(const backend::GetTimeRequest& request,
                 backend::ResultHandler<backend::GetTimeResult> onSuccess,
                 backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void GetUserData(const backend::GetUserDataRequest& request,
                     backend::ResultHandler<backend::GetUserDataResult> onSuccess,
                     backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void UpdateUserData(const backend::UpdateUserDataRequest& request,
                        backend::ResultHandler<backend::UpdateUserDataResult> onSuccess,
                        backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void GetUserInventory(const backend::GetUserInventoryRequest& request,
                          backend::ResultHandler<backend::GetUserInventoryResult> onSuccess,
                          backend::ErrorHandler onError,
                          backend::CallbackOwner owner = {}) override;
    void GetCatalogItems(const backend::GetCatalogItemsRequest& request,
                         backend::ResultHandler<backend::GetCatalogItemsResult> onSuccess,
                         backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void PurchaseItem(const backend::PurchaseItemRequest& request,
                      backend::ResultHandler<backend::PurchaseItemResult> onSuccess,
                      backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void ConsumeItem(const backend::ConsumeItemRequest& request,
                     backend::ResultHandler<backend::ConsumeItemResult> onSuccess,
                     backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void ExecuteCloudScript(const backend::ExecuteCloudScriptRequest& request,
                            backend::ResultHandler<backend::ExecuteCloudScriptResult> onSuccess,
                            backend::ErrorHandler onError,
                            backend::CallbackOwner owner = {}) override;
    void ValidateGooglePlayPurchase(
        const backend::ValidateGooglePlayPurchaseRequest& request,
        backend::ResultHandler<backend::ValidateGooglePlayPurchaseResult> onSuccess,
        backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;
    void AndroidDevicePushNotificationRegistration(
        const backend::AndroidDevicePushNotificationRegistrationRequest& request,
        backend::ResultHandler<backend::AndroidDevicePushNotificationRegistrationResult> onSuccess,
        backend::ErrorHandler onError, backend::CallbackOwner owner = {}) override;

    // Nothing to forget, as no login succeeds here and no ticket is ever held. Failures already
    // queued stay queued.
    void ForgetAllCredentials() override {}
    // Constant, because a login attempt ends in an error like the other calls.
    bool IsClientLoggedIn() const override { return false; }
    void Pump() override;

    // Counts failures not yet pumped, including those that will be dropped because their owner has
    // gone or they have no error handler.
    size_t PendingCount() const { return pending_.size(); }

private:
    // `call` is copied into the error message right away, so the pointer need only be valid during
    // the call.
    void Fail(const char* call, backend::ErrorHandler onError, backend::CallbackOwner owner);

    // Deliveries in call order. Pump takes the whole list at once, so during a pump this holds
    // only what the running handlers have added.
    std::vector<std::function<void()>> pending_;
};

}  // namespace orvane
