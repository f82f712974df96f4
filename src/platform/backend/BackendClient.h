#pragma once

#include <functional>

#include "platform/backend/BackendModels.h"
#include "platform/backend/CallbackScope.h"
#include "platform/backend/PlayFabError.h"

namespace orvane::backend {

template <class Result>
using ResultHandler = std::function<void(const Result&)>;
using ErrorHandler = std::function<void(const PlayFabError&)>;

// The game's seam to the PlayFab Client API. Every call returns at once; exactly one of its
// two handlers runs later, on the main thread, from Pump() (never from inside the call
// itself). A handler may be empty. When `owner` has gone by then, neither runs. Calls and
// Pump() belong to the main thread, and a client must not be destroyed by its own handler.
class BackendClient {
public:
    virtual ~BackendClient() = default;

    virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                          ResultHandler<LoginResult> onSuccess,
                                          ErrorHandler onError, CallbackOwner owner = {}) = 0;
    virtual void GetTime(const GetTimeRequest& request, ResultHandler<GetTimeResult> onSuccess,
                         ErrorHandler onError, CallbackOwner owner = {}) = 0;
    virtual void GetUserData(const GetUserDataRequest& request,
                             ResultHandler<GetUserDataResult> onSuccess, ErrorHandler onError,
                             CallbackOwner owner = {}) = 0;
    virtual void UpdateUserData(const UpdateUserDataRequest& request,
                                ResultHandler<UpdateUserDataResult> onSuccess, ErrorHandler onError,
                                CallbackOwner owner = {}) = 0;
    virtual void GetUserInventory(const GetUserInventoryRequest& request,
                                  ResultHandler<GetUserInventoryResult> onSuccess,
                                  ErrorHandler onError, CallbackOwner owner = {}) = 0;
    virtual void GetCatalogItems(const GetCatalogItemsRequest& request,
                                 ResultHandler<GetCatalogItemsResult> onSuccess,
                                 ErrorHandler onError, CallbackOwner owner = {}) = 0;
    virtual void PurchaseItem(const PurchaseItemRequest& request,
                              ResultHandler<PurchaseItemResult> onSuccess, ErrorHandler onError,
                              CallbackOwner owner = {}) = 0;
    virtual void ConsumeItem(const ConsumeItemRequest& request,
                             ResultHandler<ConsumeItemResult> onSuccess, ErrorHandler onError,
                             CallbackOwner owner = {}) = 0;
    virtual void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                    ResultHandler<ExecuteCloudScriptResult> onSuccess,
                                    ErrorHandler onError, CallbackOwner owner = {}) = 0;
    virtual void ValidateGooglePlayPurchase(
        const ValidateGooglePlayPurchaseRequest& request,
        ResultHandler<ValidateGooglePlayPurchaseResult> onSuccess, ErrorHandler onError,
        CallbackOwner owner = {}) = 0;
    virtual void AndroidDevicePushNotificationRegistration(
        const AndroidDevicePushNotificationRegistrationRequest& request,
        ResultHandler<AndroidDevicePushNotificationRegistrationResult> onSuccess,
        ErrorHandler onError, CallbackOwner owner = {}) = 0;

    // Drops the session ticket; calls that need it fail with NotAuthenticated until the next
    // successful login. Answers already on their way are still delivered.
    virtual void ForgetAllCredentials() = 0;
    // A successful login's session ticket is held.
    virtual bool IsClientLoggedIn() const = 0;
    // Runs the handlers of every answer that has arrived. Call once per frame.
    virtual void Pump() = 0;
};

}  // namespace orvane::backend
