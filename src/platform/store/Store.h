#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::store {

// The in-app purchasing seam: what the game needs of an app store. A phone build puts in its
// platform's billing library; the desktop has DesktopTestStore. Every call returns at once and
// the listener hears back later, on the main thread, from Pump().

enum class ProductType { Consumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// What the store tells about a product in the player's own currency.
struct ProductMetadata {
    // Ready to show: "$4.99", "4,99 €".
    std::string localizedPriceString;
    // The price as the store's decimal text ("4.99"), never a binary fraction, so cents come
    // out exactly.
    std::string localizedPrice;
    // ISO 4217.
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
};

struct Product {
    std::string id;
    std::string storeSpecificId;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set while the product has a purchase the store reports: the receipt text (a JSON record
    // with Store, TransactionID and Payload) and the transaction's id.
    std::string receipt;
    std::string transactionID;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// Whether the game is done with a reported purchase or will confirm it later.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// Cents from the store's decimal price text, truncated ("19.99" gives 1999, "0.999" gives
// 99); 0 for text that is not a plain non-negative decimal or does not fit.
uint32_t PriceInCents(const std::string& decimalPrice);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase made now or left unconfirmed by an earlier run.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class Store {
public:
    virtual ~Store() = default;
    // Registers the products and reports to the listener, which replaces any earlier one.
    // Purchases still pending from before are reported again once initialised.
    virtual void Initialize(StoreListener* listener,
                            const std::vector<ProductDefinition>& products) = 0;
    // Stops reporting to the listener if it is the current one (it is going away).
    virtual void RemoveListener(StoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The registered product with that id; nullptr before initialisation or when unknown.
    virtual const Product* WithID(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // The game is done with a purchase it answered Pending (a consumable is consumed).
    virtual void ConfirmPendingPurchase(const std::string& productId,
                                        const std::string& transactionID) = 0;
    // Delivers the answers that are due. Call once per frame on the main thread.
    virtual void Pump() = 0;
};

}  // namespace orvane::store
