#pragma once

#include <memory>

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendSettings.h"

namespace orvane::backend {

// The BackendClient that speaks PlayFab's REST wire format over HTTP(S), for a real title or
// the local server alike. Requests run on a worker thread; handlers run from Pump(). Calls
// still in flight when it is destroyed are cancelled and their handlers never run.
class PlayFabHttpClient final : public BackendClient {
public:
    // Value of X-PlayFabSDK (and of the ?sdk= query the SDKs add).
    static constexpr const char* kSdkName = "OrvaneCppClient-0.1.0";

    explicit PlayFabHttpClient(const BackendSettings& settings);
    ~PlayFabHttpClient() override;

    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  ResultHandler<LoginResult> onSuccess, ErrorHandler onError,
                                  CallbackOwner owner = {}) override;
    void GetTime(const GetTimeRequest& request, ResultHandler<GetTimeResult> onSuccess,
                 ErrorHandler onError, CallbackOwner owner = {}) override;
    void GetUserData(const GetUserDataRequest& request, ResultHandler<GetUserDataResult> onSuccess,
                     ErrorHandler onError, CallbackOwner owner = {}) override;
    void UpdateUserData(const UpdateUserDataRequest& request,
                        ResultHandler<UpdateUserDataResult> onSuccess, ErrorHandler onError,
                        CallbackOwner owner = {}) override;
    void GetUserInventory(const GetUserInventoryRequest& request,
                          ResultHandler<GetUserInventoryResult> onSuccess, ErrorHandler onError,
                          CallbackOwner owner = {}) override;
    void GetCatalogItems(const GetCatalogItemsRequest& request,
                         ResultHandler<GetCatalogItemsResult> onSuccess, ErrorHandler onError,
                         CallbackOwner owner = {}) override;
    void PurchaseItem(const PurchaseItemRequest& request,
                      ResultHandler<PurchaseItemResult> onSuccess, ErrorHandler onError,
                      CallbackOwner owner = {}) override;
    void ConsumeItem(const ConsumeItemRequest& request, ResultHandler<ConsumeItemResult> onSuccess,
                     ErrorHandler onError, CallbackOwner owner = {}) override;
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultHandler<ExecuteCloudScriptResult> onSuccess, ErrorHandler onError,
                            CallbackOwner owner = {}) override;
    void ValidateGooglePlayPurchase(const ValidateGooglePlayPurchaseRequest& request,
                                    ResultHandler<ValidateGooglePlayPurchaseResult> onSuccess,
                                    ErrorHandler onError, CallbackOwner owner = {}) override;
    void AndroidDevicePushNotificationRegistration(
        const AndroidDevicePushNotificationRegistrationRequest& request,
        ResultHandler<AndroidDevicePushNotificationRegistrationResult> onSuccess,
        ErrorHandler onError, CallbackOwner owner = {}) override;

    void ForgetAllCredentials() override;
    bool IsClientLoggedIn() const override;
    void Pump() override;

    // The player id of the current login; empty when logged out.
    const std::string& PlayFabId() const;
    // Calls sent whose handlers have not run yet.
    size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::backend
