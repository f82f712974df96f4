// orvane-store-buy: buys one product from the desktop test store of a data folder and prints
// what the game would send the backend to validate it, as one JSON object:
//   {"ReceiptJson": ..., "Signature": ..., "CurrencyCode": ..., "PurchasePrice": ...}
//   orvane-store-buy --data-dir DIR --product ID
// DIR holds test-store.json (its "outcome" must be "buy": there is no one to ask) and gets the
// store's folder test-store/ with the signing key, made on first use. The purchase stays pending
// in the store, as a bought pack does until the game has its receipt accepted.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backend/JsonLimits.h"
#include "platform/store/DesktopTestStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace orvane::store;

int Usage(const char* error) {
    std::fprintf(stderr, "orvane-store-buy: %s\n", error);
    std::fprintf(stderr, "usage: orvane-store-buy --data-dir DIR --product ID\n");
    return 2;
}

std::optional<json> ParseReceiptPart(const std::string& text) {
    if (text.size() > 65536 || !orvane::backend::JsonDepthWithin(text, 8)) {
        return std::nullopt;
    }
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// Hears the store out: the one purchase this run started, or why it did not happen.
class Buyer : public StoreListener {
public:
    explicit Buyer(std::string productId) : productId_(std::move(productId)) {}

    void OnInitialized() override { initialised = true; }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        error = std::string("the store did not start: ") + ToString(reason);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        if (!started || product.id != productId_) {
            // Left unconfirmed by an earlier run: still pending, not this run's purchase.
            std::fprintf(stderr, "orvane-store-buy: %s is pending from before (order %s)\n",
                         product.id.c_str(), product.transactionID.c_str());
            return PurchaseProcessingResult::Pending;
        }
        const auto receipt = ParseReceiptPart(product.receipt);
        const auto payload = receipt && (*receipt)["Payload"].is_string()
                                 ? ParseReceiptPart((*receipt)["Payload"].get<std::string>())
                                 : std::nullopt;
        if (!payload || !(*payload)["json"].is_string() || !(*payload)["signature"].is_string()) {
            error = "the store's receipt is not a Google Play receipt";
        } else {
            output = json{{"ReceiptJson", (*payload)["json"]},
                          {"Signature", (*payload)["signature"]},
                          {"CurrencyCode", product.metadata.isoCurrencyCode},
                          {"PurchasePrice", PriceInCents(product.metadata.localizedPrice)}}
                         .dump();
        }
        done = true;
        return PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        if (product.id == productId_) {
            error = std::string("the purchase failed: ") + ToString(reason);
            if (reason == PurchaseFailureReason::PurchasingUnavailable) {
                error += " (the store's \"outcome\" must be \"buy\": there is no one to ask)";
            }
            done = true;
        }
    }

    bool initialised = false;
    bool started = false;
    bool done = false;
    std::string error;
    std::string output;

private:
    std::string productId_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string productId;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage("buys one product from the desktop test store");
            return 0;
        }
        if ((arg != "--data-dir" && arg != "--product") || i + 1 >= argc) {
            return Usage(("not an option or missing its value: " + std::string(arg)).c_str());
        }
        (arg == "--data-dir" ? dataDir : productId) = argv[++i];
    }
    if (dataDir.empty() || productId.empty()) {
        return Usage("--data-dir and --product are required");
    }
    const fs::path folder = fs::path(dataDir) / "test-store";
    std::string keyError;
    if (DesktopTestStore::EnsureSigningKey(folder, keyError).empty()) {
        std::fprintf(stderr, "orvane-store-buy: %s\n", keyError.c_str());
        return 1;
    }

    DesktopTestStore store(fs::path(dataDir) / "test-store.json", folder);
    Buyer buyer(productId);
    store.Initialize(&buyer, {{"gems50"}, {"gems275"}, {"gems600"}, {"gems3250"}, {productId}});
    // The first pump answers the initialisation, the second hands over older pending purchases.
    store.Pump();
    store.Pump();
    if (buyer.initialised) {
        buyer.started = true;
        store.InitiatePurchase(productId);
        // The store answers a purchase within a few pumps; the bound only stops a runaway.
        for (int pump = 0; pump < 16 && !buyer.done; ++pump) {
            store.Pump();
        }
        if (!buyer.done) {
            buyer.error = "the store never answered";
        }
    }
    if (!buyer.error.empty() || buyer.output.empty()) {
        std::fprintf(stderr, "orvane-store-buy: %s\n",
                     buyer.error.empty() ? "the store did not start" : buyer.error.c_str());
        return 1;
    }
    std::printf("%s\n", buyer.output.c_str());
    return 0;
}
