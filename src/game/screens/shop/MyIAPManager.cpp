/*
 * Takes a gem pack purchase from the click to the store's confirmation, with the backend's check
 * of the receipt in between. AttemptPurchase only starts it; the store reports back through
 * ProcessPurchase, which unpacks the receipt, sends it to the backend and returns Pending. The
 * answer comes later in OnValidated or OnValidationFailed, and a success or an already used
 * receipt confirms the purchase and refreshes the inventory. The count validating_ ties these
 * steps together: it goes up with a request and down with its answer, and the manager leaves the
 * wait overlay up while it is above zero.
 */
#include "game/screens/shop/MyIAPManager.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/kit/Loading.h"
#include "game/session/PlayfabUtils.h"
#include "platform/backend/JsonLimits.h"

namespace orvane {

namespace {

using json = nlohmann::json;

constexpr const char* kProcessingText = "Processing purchase...";
// A Google Play receipt is a few hundred bytes; the backend takes 16 KB of purchase data.
constexpr size_t kMaxReceiptBytes = 32 * 1024;
constexpr size_t kMaxReceiptDepth = 8;

// Size and depth are checked before the parser runs, so an oversized or deeply nested text is not
// parsed at all. Exceptions are off in json::parse, so malformed text comes back as a discarded
// value and gives false. Arrays, strings and numbers fail too, because the callers look up keys.
bool ParseRecord(const std::string& text, json& value) {
    if (text.size() > kMaxReceiptBytes || !backend::JsonDepthWithin(text, kMaxReceiptDepth)) {
        return false;
    }
    value = json::parse(text, nullptr, false);
    return !value.is_discarded() && value.is_object();
}

std::string Text(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class Number>
Number NumberOf(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<Number>() : Number{};
}

}  // namespace

const char* const MyIAPManager::kProductIds[4] = {"gems50", "gems275", "gems600", "gems3250"};

// Each level is JSON text held as a string in the level above: receipt, then Payload, then json. A
// missing Payload or json reads as empty text, which does not parse, so it gives that level's
// error. Missing fields inside the purchase data are no error and stay empty or 0. On false,
// Store, TransactionID and Payload may already be filled.
bool Purchase::Read(const std::string& receipt, Purchase& purchase, std::string& error) {
    json root;
    if (!ParseRecord(receipt, root)) {
        error = "the receipt is not a record";
        return false;
    }
    purchase.Store = Text(root, "Store");
    purchase.TransactionID = Text(root, "TransactionID");
    purchase.Payload = Text(root, "Payload");
    json payload;
    if (!ParseRecord(purchase.Payload, payload)) {
        error = "the receipt's payload is not a record";
        return false;
    }
    orvane::PayloadData data;
    data.signature = Text(payload, "signature");
    data.json = Text(payload, "json");
    json purchaseData;
    if (!ParseRecord(data.json, purchaseData)) {
        error = "the receipt's purchase data is not a record";
        return false;
    }
    JsonData fields;
    fields.orderId = Text(purchaseData, "orderId");
    fields.packageName = Text(purchaseData, "packageName");
    fields.productId = Text(purchaseData, "productId");
    fields.purchaseTime = NumberOf<int64_t>(purchaseData, "purchaseTime");
    fields.purchaseState = NumberOf<int32_t>(purchaseData, "purchaseState");
    fields.purchaseToken = Text(purchaseData, "purchaseToken");
    data.JsonData = fields;
    // Set last, so a true result means PayloadData is present; ProcessPurchase dereferences it
    // without a check.
    purchase.PayloadData = std::move(data);
    return true;
}

MyIAPManager::MyIAPManager(store::Store* store)
    : showLoading([](const std::string& text) { Loading::Show(text); }),
      hideLoading([] { Loading::Hide(); }),
      store_(store) {
    Log::Info("Init IAP manager");
    if (store_ == nullptr) {
        Log::Info("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable");
        failed_ = true;
        return;
    }
    std::vector<store::ProductDefinition> products;
    for (const char* id : kProductIds) {
        products.push_back({id, store::ProductType::Consumable});
    }
    store_->Initialize(this, products);
}

MyIAPManager::~MyIAPManager() {
    *alive_ = false;
    if (store_ != nullptr) {
        store_->RemoveListener(this);
    }
}

const store::Product* MyIAPManager::GetItem(const std::string& itemId) const {
    return controller != nullptr ? controller->WithID(itemId) : nullptr;
}

void MyIAPManager::OnInitialized() {
    Log::Info("IAP manager is initialised");
    // Set before the signal, so a listener can already call GetItem and AttemptPurchase.
    controller = store_;
    OnInitialised.Emit();
}

void MyIAPManager::OnInitializeFailed(store::InitializationFailureReason reason) {
    Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
              store::ToString(reason));
    failed_ = true;
    OnFailed.Emit();
}

void MyIAPManager::AttemptPurchase(const std::string& itemId) {
    Log::Info("Attempting purchase: " + itemId);
    if (!isInitialised()) {
        Log::Error("IAP Service is not initialized!");
        return;
    }
    showLoading(kProcessingText);
    controller->InitiatePurchase(itemId);
}

// Complete lets the store finish a purchase at once; Pending keeps it open until
// ConfirmPendingPurchase is called. Sending a receipt also returns Pending, because the backend's
// answer comes later.
store::PurchaseProcessingResult MyIAPManager::ProcessPurchase(const store::Product& product) {
    if (!isInitialised()) {
        return store::PurchaseProcessingResult::Complete;
    }
    if (product.id.empty()) {
        Log::Info("Attempted to process purchase with unknown product. Ignoring");
        return store::PurchaseProcessingResult::Complete;
    }
    if (product.receipt.empty()) {
        Log::Info("Attempted to process purchase with no receipt: Ignoring");
        return store::PurchaseProcessingResult::Complete;
    }
    Log::Info("Processing purchase: " + product.transactionID);
    Purchase purchase;
    std::string error;
    if (!Purchase::Read(product.receipt, purchase, error)) {
        // Kept pending rather than confirmed: the player paid, and a confirmed purchase
        // could never be granted.
        Log::Error("Purchase " + product.transactionID + " not validated: " + error);
        // Another purchase may still be with the backend, and it needs the same overlay.
        if (validating_ == 0) {
            hideLoading();
        }
        return store::PurchaseProcessingResult::Pending;
    }
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr || !PlayfabUtils::loggedIn()) {
        Log::Warning("Purchase " + product.transactionID +
                     " waits for a backend login to be validated");
        if (validating_ == 0) {
            hideLoading();
        }
        return store::PurchaseProcessingResult::Pending;
    }
    // A purchase left from an earlier run arrives without AttemptPurchase, so the overlay is
    // raised here as well.
    showLoading(kProcessingText);
    pendingPurchase = product;
    Log::Info("Validating Google Play purchase");
    backend::ValidateGooglePlayPurchaseRequest request;
    request.CurrencyCode = product.metadata.isoCurrencyCode;
    request.PurchasePrice = store::PriceInCents(product.metadata.localizedPrice);
    // The text goes out exactly as received, not rebuilt from the parsed fields: Google Play's
    // signature covers that very string, and a changed space or key order would break it.
    request.ReceiptJson = purchase.PayloadData->json;
    request.Signature = purchase.PayloadData->signature;
    // Counted before sending, so an answer that came inside the call would still find its own
    // count to take off.
    ++validating_;
    // Each answer names the purchase it was sent for: two reported together are both
    // confirmed, whatever pendingPurchase says by then.
    client->ValidateGooglePlayPurchase(
        request,
        [this, alive = std::weak_ptr<bool>(alive_), store = store_,
         product](const backend::ValidateGooglePlayPurchaseResult&) {
            // The weak pointer expires with the manager, so members are touched only when lock
            // succeeds. The other branch works with the captured store and product instead.
            if (alive.lock()) {
                OnValidated(product);
            } else {
                // The shop has gone; the store has not, so the purchase is still finished.
                store->ConfirmPendingPurchase(product.id, product.transactionID);
                PlayfabUtils::RefreshUserInventory(
                    true, [] { Loading::Hide(); }, [] { Loading::Hide(); });
            }
        },
        [this, alive = std::weak_ptr<bool>(alive_), product](const backend::PlayFabError& e) {
            if (alive.lock()) {
                OnValidationFailed(product, e);
            } else {
                Loading::Hide();
            }
        });
    return store::PurchaseProcessingResult::Pending;
}

void MyIAPManager::OnValidated(const store::Product& product) {
    Log::Info("Receipt Validated successfully!");
    // Taken off first, so the hide below no longer waits for this purchase. With two in flight the
    // count goes 2, 1, 0: an inventory answer arriving at 1 leaves the overlay up, and the one for
    // the second purchase takes it down.
    --validating_;
    store_->ConfirmPendingPurchase(product.id, product.transactionID);
    // A later purchase may have replaced it: if A and then B are sent, A's answer leaves B in
    // place.
    if (pendingPurchase && pendingPurchase->transactionID == product.transactionID) {
        pendingPurchase.reset();
    }
    // The overlay goes whether the new balance arrives or not: the gems are granted either
    // way and show with the next refresh.
    auto hide = [alive = std::weak_ptr<bool>(alive_), this] {
        if (!alive.lock()) {
            Loading::Hide();
        } else if (validating_ == 0) {
            hideLoading();
        }
    };
    PlayfabUtils::RefreshUserInventory(true, hide, hide);
}

void MyIAPManager::OnValidationFailed(const store::Product& product,
                                      const backend::PlayFabError& error) {
    // OnValidated takes this answer off the count itself, hence the return: running on to the
    // decrement below would count one answer twice.
    if (error.Error == backend::PlayFabErrorCode::ReceiptAlreadyUsed) {
        // Granted by an earlier validation whose confirmation never reached the store.
        Log::Info("Receipt " + product.transactionID + " was validated before");
        OnValidated(product);
        return;
    }
    --validating_;
    Log::Info("Validation failed: " + error.GenerateErrorReport());
    if (pendingPurchase && pendingPurchase->transactionID == product.transactionID) {
        pendingPurchase.reset();
    }
    if (validating_ == 0) {
        hideLoading();
    }
}

void MyIAPManager::OnPurchaseFailed(const store::Product& product,
                                    store::PurchaseFailureReason reason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
              "', PurchaseFailureReason: " + store::ToString(reason));
    // A purchase that fails in the store was not sent for validation, so validating_ is read here
    // but not lowered.
    if (validating_ == 0) {
        hideLoading();
    }
}

}  // namespace orvane
