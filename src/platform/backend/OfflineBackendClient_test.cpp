/*
 * Drives the offline client through its public calls and checks when and how often the error
 * handlers run. The first test covers timing and content, the second covers owners that have gone,
 * missing handlers and calls made from inside a handler.
 */
#include "platform/backend/OfflineBackendClient.h"

#include <memory>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using namespace backend;

TEST(OfflineBackendClient, EveryCallFailsAsUnreachableFromTheNextPump) {
    OfflineBackendClient client;
    int failures = 0;
    int successes = 0;
    PlayFabError last;
    // Each failure overwrites `last`, so after the pump it holds the error delivered last.
    const auto onError = [&](const PlayFabError& e) {
        ++failures;
        last = e;
    };
    client.LoginWithAndroidDeviceID(
        {}, [&](const LoginResult&) { ++successes; }, onError);
    client.GetTime(
        {}, [&](const GetTimeResult&) { ++successes; }, onError);
    client.UpdateUserData(
        {}, [&](const UpdateUserDataResult&) { ++successes; }, onError);
    client.ExecuteCloudScript(
        {}, [&](const ExecuteCloudScriptResult&) { ++successes; }, onError);
    EXPECT_EQ(failures, 0) << "never from inside the call";
    EXPECT_EQ(client.PendingCount(), 4u);
    client.Pump();
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(last.Error, PlayFabErrorCode::ConnectionError);
    // ExecuteCloudScript was called last, so finding its name here also shows that failures arrive
    // in call order.
    EXPECT_NE(last.ErrorMessage.find("ExecuteCloudScript"), std::string::npos);
    EXPECT_FALSE(client.IsClientLoggedIn());
    client.Pump();
    EXPECT_EQ(failures, 4) << "each failure is delivered once";
}

TEST(OfflineBackendClient, AGoneOwnerHearsNothingAndRetriesWaitForTheNextPump) {
    OfflineBackendClient client;
    int failures = 0;
    {
        // The scope ends before the pump, so the owner is no longer alive when the failure comes
        // due.
        CallbackScope scope;
        client.GetUserData(
            {}, {}, [&](const PlayFabError&) { ++failures; }, scope.Owner());
    }
    client.GetCatalogItems({}, {}, {});  // no handlers at all
    // A failure handler that tries again, as the login prompt does.
    client.LoginWithAndroidDeviceID({}, {}, [&](const PlayFabError&) {
        ++failures;
        client.LoginWithAndroidDeviceID({}, {}, [&](const PlayFabError&) { ++failures; });
    });
    client.Pump();
    // Three failures were due, but only the login's handler could run; its retry is the one call
    // left pending.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(client.PendingCount(), 1u);
    client.Pump();
    EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace orvane
