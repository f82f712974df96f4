/*
 * Each kind of call has its own queue, so answering one kind leaves the others waiting. Handlers
 * do not run inside the call that brought them; they run inside the test's Succeed() or Fail(),
 * which lets a test look at the state in between. The login flag is separate from the queues: the
 * test sets it, and the calls do not consult it.
 */
#pragma once

// A backend client for tests: every call is recorded with its request and its two handlers
// are held until the test decides how the call ends (Succeed or Fail, oldest first).

#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/BackendClient.h"

namespace orvane::backend::testing {

// The two containers part ways as calls are answered: requests keeps growing as the record, while
// calls holds just those still open. After two calls and one answer there are two requests and one
// waiting pair.
template <class Request, class Result>
struct HeldCalls {
    std::vector<Request> requests;
    std::deque<std::pair<ResultHandler<Result>, ErrorHandler>> calls;

    void Add(const Request& request, ResultHandler<Result> ok, ErrorHandler fail) {
        // The request is copied, so the test can read it after the caller's own object is gone.
        requests.push_back(request);
        calls.emplace_back(std::move(ok), std::move(fail));
    }
    void Succeed(const Result& result) {
        // On failure the ASSERT returns from this function, so front() is not reached on an empty
        // queue; the calling test itself carries on.
        ASSERT_FALSE(calls.empty()) << "no call is waiting for an answer";
        auto call = std::move(calls.front());
        // The pair leaves the queue before its handler runs. A handler that issues the same call
        // again, or answers another one, then finds a queue that no longer contains this call.
        calls.pop_front();
        call.first(result);
    }
    // Takes from the same queue as Succeed(): with A and B waiting, Fail() followed by Succeed()
    // fails A and answers B.
    void Fail(const PlayFabError& error) {
        ASSERT_FALSE(calls.empty()) << "no call is waiting for an answer";
        auto call = std::move(calls.front());
        calls.pop_front();
        call.second(error);
    }
};

class FakeBackendClient final : public BackendClient {
public:
    // The owner is ignored here and in the calls below, so a handler runs when the test answers
    // even if its scope is gone. Dropping handlers of a dead scope cannot be tested through this
    // client.
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  ResultHandler<LoginResult> ok, ErrorHandler fail,
                                  CallbackOwner) override {
        login.Add(request, std::move(ok), std::move(fail));
    }
    void GetTime(const GetTimeRequest& request, ResultHandler<GetTimeResult> ok, ErrorHandler fail,
                 CallbackOwner) override {
        time.Add(request, std::move(ok), std::move(fail));
    }
    void GetUserData(const GetUserDataRequest& request, ResultHandler<GetUserDataResult> ok,
                     ErrorHandler fail, CallbackOwner) override {
        userData.Add(request, std::move(ok), std::move(fail));
    }
    void UpdateUserData(const UpdateUserDataRequest& request,
                        ResultHandler<UpdateUserDataResult> ok, ErrorHandler fail,
                        CallbackOwner) override {
        update.Add(request, std::move(ok), std::move(fail));
    }
    void GetUserInventory(const GetUserInventoryRequest& request,
                          ResultHandler<GetUserInventoryResult> ok, ErrorHandler fail,
                          CallbackOwner) override {
        inventory.Add(request, std::move(ok), std::move(fail));
    }
    void GetCatalogItems(const GetCatalogItemsRequest& request,
                         ResultHandler<GetCatalogItemsResult> ok, ErrorHandler fail,
                         CallbackOwner) override {
        catalog.Add(request, std::move(ok), std::move(fail));
    }
    void PurchaseItem(const PurchaseItemRequest& request, ResultHandler<PurchaseItemResult> ok,
                      ErrorHandler fail, CallbackOwner) override {
        purchase.Add(request, std::move(ok), std::move(fail));
    }
    void ConsumeItem(const ConsumeItemRequest& request, ResultHandler<ConsumeItemResult> ok,
                     ErrorHandler fail, CallbackOwner) override {
        consume.Add(request, std::move(ok), std::move(fail));
    }
    // Script calls share one queue whatever they ask for, so a test has to answer them in the
    // order they were issued.
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            ResultHandler<ExecuteCloudScriptResult> ok, ErrorHandler fail,
                            CallbackOwner) override {
        script.Add(request, std::move(ok), std::move(fail));
    }
    // These calls wait in receipt; purchase holds the PurchaseItem calls.
    void ValidateGooglePlayPurchase(const ValidateGooglePlayPurchaseRequest& request,
                                    ResultHandler<ValidateGooglePlayPurchaseResult> ok,
                                    ErrorHandler fail, CallbackOwner) override {
        receipt.Add(request, std::move(ok), std::move(fail));
    }
    void AndroidDevicePushNotificationRegistration(
        const AndroidDevicePushNotificationRegistrationRequest& request,
        ResultHandler<AndroidDevicePushNotificationRegistrationResult> ok, ErrorHandler fail,
        CallbackOwner) override {
        push.Add(request, std::move(ok), std::move(fail));
    }
    // Only the flag changes. Calls already waiting stay queued and can still be answered, as when
    // an answer arrives after a logout.
    void ForgetAllCredentials() override { loggedIn = false; }
    bool IsClientLoggedIn() const override { return loggedIn; }
    // There is nothing to deliver here, since Succeed() and Fail() run the handlers directly.
    void Pump() override {}

    // Starts out true so that tests can skip the login. Answering a login call does not touch it,
    // so a test that begins logged out must set it back to true itself.
    bool loggedIn = true;
    HeldCalls<LoginWithAndroidDeviceIDRequest, LoginResult> login;
    HeldCalls<GetTimeRequest, GetTimeResult> time;
    HeldCalls<GetUserDataRequest, GetUserDataResult> userData;
    HeldCalls<UpdateUserDataRequest, UpdateUserDataResult> update;
    HeldCalls<GetUserInventoryRequest, GetUserInventoryResult> inventory;
    HeldCalls<GetCatalogItemsRequest, GetCatalogItemsResult> catalog;
    HeldCalls<PurchaseItemRequest, PurchaseItemResult> purchase;
    HeldCalls<ConsumeItemRequest, ConsumeItemResult> consume;
    HeldCalls<ExecuteCloudScriptRequest, ExecuteCloudScriptResult> script;
    HeldCalls<ValidateGooglePlayPurchaseRequest, ValidateGooglePlayPurchaseResult> receipt;
    HeldCalls<AndroidDevicePushNotificationRegistrationRequest,
              AndroidDevicePushNotificationRegistrationResult>
        push;
};

}  // namespace orvane::backend::testing
