/*
 * Runs MyIAPManager against a desktop test store and a fake backend, so that purchases go through
 * their whole course with the answers given by the test. Frames pumps the store so that its
 * reports reach the manager; backend answers come by Succeed or Fail on the fake. The outcome is
 * read from the store's pending count, the requests sent, the log lines and the overlay text. A
 * restart is played by dropping the manager and reopening the store on the same folder.
 */
#include "game/screens/shop/MyIAPManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/screens/shop/ShopFixture_test.h"

namespace orvane {
namespace {

using backend::PlayFabErrorCode;

class MyIAPManagerTest : public ShopFixture {
protected:
    // Watch comes before the first frame, so a purchase reported right after initialisation
    // already uses the test's overlay flag. The check is EXPECT because gtest's ASSERT macros only
    // work in functions returning void.
    std::unique_ptr<MyIAPManager> Ready() {
        auto manager = std::make_unique<MyIAPManager>(testStore.get());
        Watch(*manager);
        Frames(1);
        EXPECT_TRUE(manager->isInitialised());
        return manager;
    }
};

TEST_F(MyIAPManagerTest, AGemPackIsValidatedThenConfirmedAndTheOverlayWaitsForTheInventory) {
    // Each way the refresh after the validation ends takes the overlay down.
    for (const bool refreshArrives : {true, false}) {
        SCOPED_TRACE(refreshArrives);
        // With this locale the price of gems600 goes out below as 999 in EUR.
        SetStoreSetting("locale", "de-DE");
        auto manager = Ready();
        manager->AttemptPurchase("gems600");
        EXPECT_TRUE(OverlayShown());
        Frames(1);
        ASSERT_EQ(client.receipt.requests.size(), 1u);
        const auto& request = client.receipt.requests[0];
        EXPECT_EQ(request.CurrencyCode, "EUR");
        EXPECT_EQ(request.PurchasePrice, 999u);
        EXPECT_EQ(nlohmann::json::parse(request.ReceiptJson)["productId"], "gems600");
        EXPECT_FALSE(request.Signature.empty());
        // Still pending: the store may finish the purchase only after the backend's answer.
        EXPECT_EQ(testStore->PendingCount(), 1u);
        EXPECT_TRUE(Logged("Validating Google Play purchase"));

        client.receipt.Succeed({});
        EXPECT_TRUE(Logged("Receipt Validated successfully!"));
        EXPECT_EQ(testStore->PendingCount(), 0u);
        EXPECT_FALSE(manager->pendingPurchase);
        EXPECT_TRUE(OverlayShown()) << "the overlay waits for the new balance";
        if (refreshArrives) {
            client.inventory.Succeed(Inventory(600));
            EXPECT_EQ(PlayfabUtils::superCurrency, 600);
        } else {
            client.inventory.Fail(ErrorWith(PlayFabErrorCode::InternalServerError));
        }
        EXPECT_FALSE(OverlayShown());
        // The fake keeps answered requests, and the next pass again expects exactly one.
        client.receipt.requests.clear();
    }
}

TEST_F(MyIAPManagerTest, ARefusedReceiptStaysPendingUntilAValidationAcceptsIt) {
    auto manager = Ready();
    manager->AttemptPurchase("gems275");
    Frames(1);
    client.receipt.Fail(ErrorWith(PlayFabErrorCode::InvalidReceipt));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(testStore->PendingCount(), 1u);
    EXPECT_TRUE(client.inventory.calls.empty());

    // The next run: the store reports it again at initialisation and it is validated again,
    // behind the overlay. The backend had granted it already, so it is confirmed.
    manager.reset();
    // The old manager had to go first: its destructor calls RemoveListener on the store that is
    // replaced here.
    OpenStore();
    manager = Ready();
    Frames(1);
    ASSERT_EQ(client.receipt.requests.size(), 2u);
    EXPECT_EQ(client.receipt.requests[1].ReceiptJson, client.receipt.requests[0].ReceiptJson);
    EXPECT_TRUE(OverlayShown());
    client.receipt.Fail(ErrorWith(PlayFabErrorCode::ReceiptAlreadyUsed));
    EXPECT_EQ(testStore->PendingCount(), 0u);
    client.inventory.Succeed(Inventory(275));
    EXPECT_FALSE(OverlayShown());
}

TEST_F(MyIAPManagerTest, TwoPurchasesReportedTogetherAreBothConfirmed) {
    // Bought while the backend could not be reached: both wait in the store.
    client.loggedIn = false;
    auto manager = Ready();
    for (const char* pack : {"gems50", "gems275"}) {
        manager->AttemptPurchase(pack);
        Frames(1);
    }
    EXPECT_TRUE(client.receipt.requests.empty());
    EXPECT_EQ(testStore->PendingCount(), 2u);
    EXPECT_FALSE(OverlayShown()) << "nothing is validated, so nothing is waited for";

    client.loggedIn = true;
    manager.reset();
    OpenStore();
    manager = Ready();
    Frames(1);
    ASSERT_EQ(client.receipt.requests.size(), 2u);
    // Both requests went out before either answer, so pendingPurchase holds only the second by
    // now; each callback confirms the product it captured.
    client.receipt.Succeed({});
    client.receipt.Succeed({});
    EXPECT_EQ(testStore->PendingCount(), 0u);
    // 325 is 50 + 275. Two refreshes are answered because each validation starts one of its own.
    client.inventory.Succeed(Inventory(325));
    client.inventory.Succeed(Inventory(325));
    EXPECT_FALSE(OverlayShown());
}

TEST_F(MyIAPManagerTest, FailedAndCancelledPurchasesHideTheOverlayAndGrantNothing) {
    // The answer is what the player says to the store's sheet, the outcome a setting of the store:
    // the first case declines by hand, the other two agree and have the store end the purchase.
    const struct {
        const char* outcome;
        bool answer;
        const char* line;
    } cases[] = {
        {"ask", false,
         "OnPurchaseFailed: FAIL. Product: 'gems50', PurchaseFailureReason: UserCancelled"},
        {"cancel", true,
         "OnPurchaseFailed: FAIL. Product: 'gems50', PurchaseFailureReason: UserCancelled"},
        {"fail", true,
         "OnPurchaseFailed: FAIL. Product: 'gems50', PurchaseFailureReason: PaymentDeclined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        SetStoreSetting("outcome", c.outcome);
        answerSheet = c.answer;
        // The first two cases expect the same line, so one left over from the first would satisfy
        // the check in the second.
        log.clear();
        auto manager = Ready();
        manager->AttemptPurchase("gems50");
        EXPECT_TRUE(OverlayShown());
        Frames(2);
        EXPECT_TRUE(Logged(c.line)) << ::testing::PrintToString(log);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(client.receipt.requests.empty());
        EXPECT_EQ(testStore->PendingCount(), 0u);
    }
}

TEST_F(MyIAPManagerTest, ReceiptsWithoutProductOrTextAreAnsweredCompleteAndBadOnesKept) {
    auto manager = Ready();
    store::Product noProduct;
    // A receipt is set so that only the empty id can be the reason for Complete.
    noProduct.receipt = "{}";
    EXPECT_EQ(manager->ProcessPurchase(noProduct), store::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(Logged("Attempted to process purchase with unknown product. Ignoring"));
    store::Product noReceipt;
    noReceipt.id = "gems50";
    EXPECT_EQ(manager->ProcessPurchase(noReceipt), store::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(Logged("Attempted to process purchase with no receipt: Ignoring"));
    // A receipt that cannot be read is not thrown away: the player may have paid for it.
    for (const char* receipt : {"not json", R"({"Payload":"[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]"})",
                                R"({"Payload":"{\"json\":\"oops\",\"signature\":\"x\"}"})"}) {
        // The three are bad in different places: the receipt itself, a payload nested deeper than
        // kMaxReceiptDepth, and purchase data that is a bare word instead of a record.
        store::Product bad;
        bad.id = "gems50";
        bad.receipt = receipt;
        EXPECT_EQ(manager->ProcessPurchase(bad), store::PurchaseProcessingResult::Pending)
            << receipt;
    }
    // One error line for each unreadable receipt; the two Complete answers above log no error.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(client.receipt.requests.empty());
    errors.clear();
}

TEST_F(MyIAPManagerTest, WithoutAStoreOrBeforeItIsReadyNothingIsBought) {
    MyIAPManager none(nullptr);
    EXPECT_TRUE(none.hasFailed());
    EXPECT_FALSE(none.isInitialised());
    // No frame is run after this, so the store has not reported ready and controller is still
    // null.
    MyIAPManager early(testStore.get());
    Watch(early);
    early.AttemptPurchase("gems50");
    EXPECT_EQ(errors, std::vector<std::string>{"IAP Service is not initialized!"});
    EXPECT_FALSE(OverlayShown());
    errors.clear();
}

}  // namespace
}  // namespace orvane
