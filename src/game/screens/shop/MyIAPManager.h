#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "platform/backend/PlayFabError.h"
#include "platform/store/Store.h"

namespace orvane {

// The Google Play purchase data inside a receipt.
struct JsonData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    int64_t purchaseTime = 0;
    int32_t purchaseState = 0;
    std::string purchaseToken;
};

// The Google Play payload of a receipt: the purchase data and its signature.
struct PayloadData {
    std::optional<orvane::JsonData> JsonData;
    std::string signature;
    std::string json;
};

// The receipt the store hands over with a purchase.
struct Purchase {
    std::optional<orvane::PayloadData> PayloadData;
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    // Reads a receipt text and the payload and purchase data inside it; false when any of the
    // three is not the record it should be (or is too large or deep).
    static bool Read(const std::string& receipt, Purchase& purchase, std::string& error);
};

// Sells the real-money gem packs: registers them with the app store, reports when the store
// is ready or has failed, starts purchases, and has the backend validate every purchase the
// store reports before confirming it to the store, so the gems are granted exactly once and a
// purchase interrupted anywhere is finished at the next start.
class MyIAPManager : public store::StoreListener {
public:
    // Starts the store's initialisation; without a store it fails (OnFailed cannot be heard
    // yet, so hasFailed says so).
    explicit MyIAPManager(store::Store* store);
    ~MyIAPManager() override;
    MyIAPManager(const MyIAPManager&) = delete;
    MyIAPManager& operator=(const MyIAPManager&) = delete;

    // Present once initialised.
    store::Store* controller = nullptr;
    Signal<> OnInitialised;
    Signal<> OnFailed;
    // The product whose receipt was sent last and is not answered yet.
    std::optional<store::Product> pendingPurchase;

    // The blocking wait overlay (Loading); a test puts in its own.
    std::function<void(const std::string&)> showLoading;
    std::function<void()> hideLoading;

    bool isInitialised() const { return controller != nullptr; }
    bool hasFailed() const { return failed_; }
    const store::Product* GetItem(const std::string& itemId) const;
    void AttemptPurchase(const std::string& itemId);

    void OnInitialized() override;
    void OnInitializeFailed(store::InitializationFailureReason reason) override;
    store::PurchaseProcessingResult ProcessPurchase(const store::Product& product) override;
    void OnPurchaseFailed(const store::Product& product,
                          store::PurchaseFailureReason reason) override;

    // The products, each consumable.
    static const char* const kProductIds[4];

private:
    void OnValidated(const store::Product& product);
    void OnValidationFailed(const store::Product& product, const backend::PlayFabError& error);

    store::Store* store_ = nullptr;
    bool failed_ = false;
    // Validations sent and not answered; the overlay is the manager's while any are.
    int32_t validating_ = 0;
    // Answers that arrive after the manager has gone do nothing: the store reports the
    // purchase again at the next initialisation.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane
