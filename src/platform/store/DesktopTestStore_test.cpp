/*
 * Drives DesktopTestStore end to end through its public interface and checks what a listener hears
 * and what stays on disk. Each test works in its own temporary folder holding a copy of the
 * shipped settings and a signing key. Open builds a store on that folder, answers its
 * confirmations at once and pumps the initialisation news out; the test then starts a purchase and
 * pumps again before looking at the recording Listener. Opening a second store on the same folder
 * stands for a restart.
 */
#include "platform/store/DesktopTestStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

namespace orvane::store {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Records what the store reports and answers purchases as told.
class Listener : public StoreListener {
public:
    void OnInitialized() override { ++initialised; }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        failures.push_back(ToString(reason));
    }
    // Copies the product, so receipt and transaction id can be examined after the callback. The
    // default answer is Pending, which leaves a purchase open until the test confirms it.
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        purchases.push_back(product);
        return answer;
    }
    // Joins product id and reason, as in "gems50:UserCancelled", while initialisation failures
    // record the reason alone. Comparing the whole vector then checks the kind, the order and the
    // number of failures together.
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failures.push_back(product.id + ":" + ToString(reason));
    }

    int initialised = 0;
    std::vector<std::string> failures;
    std::vector<Product> purchases;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
};

// Checks a base64 signature over the exact bytes of data with the PEM public key, as a backend
// holding the licence key would. An unreadable file or key gives false.
bool VerifiesWith(const fs::path& publicKey, const std::string& data, const std::string& sigB64) {
    std::FILE* file = std::fopen(publicKey.string().c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    EVP_PKEY* key = PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    // The encoded length is more than enough room, since base64 turns four characters into three
    // bytes.
    std::vector<unsigned char> sig(sigB64.size());
    const int decoded =
        EVP_DecodeBlock(sig.data(), reinterpret_cast<const unsigned char*>(sigB64.data()),
                        static_cast<int>(sigB64.size()));
    // A failed decode returns -1 and becomes length 0, which cannot verify. For "QQ==" the decoder
    // reports 3 bytes and the loop takes off two for the padding, leaving the 1 real byte.
    size_t size = decoded > 0 ? static_cast<size_t>(decoded) : 0;
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (size_t i = sigB64.size(); i > 0 && sigB64[i - 1] == '=' && size > 0; --i) {
        --size;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The null test comes first, so OpenSSL is not asked to verify without a key; both free calls
    // below accept null.
    const bool ok =
        key != nullptr && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestVerify(ctx, sig.data(), size, reinterpret_cast<const unsigned char*>(data.data()),
                         data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

class DesktopTestStoreTest : public ::testing::Test {
protected:
    DesktopTestStoreTest() {
        // Process id and test name keep tests that run in parallel out of each other's folders.
        // Anything left by an earlier process with the same id is removed first.
        dir = fs::temp_directory_path() /
              ("orvane-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A copy, because tests overwrite the settings.
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "assets/data/test-store.json",
                      dir / "test-store.json");
        std::string error;
        publicKey = DesktopTestStore::EnsureSigningKey(dir / "store", error);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that.
        EXPECT_FALSE(publicKey.empty()) << error;
    }
    ~DesktopTestStoreTest() override { fs::remove_all(dir); }

    // Replaces or adds one top-level string. The file is parsed completely before the output
    // stream truncates it. Call it before Open so the new store starts with the change.
    void SetSetting(const std::string& key, const std::string& value) {
        std::ifstream in(dir / "test-store.json");
        json settings = json::parse(in);
        settings[key] = value;
        std::ofstream(dir / "test-store.json") << settings.dump();
    }

    // The listener must outlive the store or be removed from it, so tests declare it before the
    // store. The prompt callback answers before it returns, and it records into the fixture.
    std::unique_ptr<DesktopTestStore> Open(Listener& listener, bool answerYes = true) {
        auto store = std::make_unique<DesktopTestStore>(dir / "test-store.json", dir / "store");
        store->askPlayer = [this, answerYes](const PurchasePrompt& prompt,
                                             std::function<void(bool)> answer) {
            prompts.push_back(prompt);
            answer(answerYes);
        };
        store->Initialize(&listener, {{"gems50"}, {"gems275"}, {"gems600"}, {"gems3250"}});
        store->Pump();
        return store;
    }

    fs::path dir;
    fs::path publicKey;
    std::vector<PurchasePrompt> prompts;
};

TEST_F(DesktopTestStoreTest, ListsProductsInTheChosenLocale) {
    for (const auto& [locale, code, text] :
         {std::tuple{"en-US", "USD", "$4.99"}, std::tuple{"de-DE", "EUR", "4,99 \xE2\x82\xAC"}}) {
        SetSetting("locale", locale);
        Listener listener;
        auto store = Open(listener);
        ASSERT_EQ(listener.initialised, 1) << locale;
        const Product* pack = store->WithID("gems275");
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->metadata.isoCurrencyCode, code);
        EXPECT_EQ(pack->metadata.localizedPriceString, text);
        // The decimal text keeps a point in both locales. Passing the display form "4,99" would
        // give 0, as a comma is not a digit.
        EXPECT_EQ(PriceInCents(pack->metadata.localizedPrice), 499u);
    }
}

TEST_F(DesktopTestStoreTest, BadSettingsFailTheInitialisation) {
    // An empty file, JSON of the wrong shape, a chosen locale that "locales" lacks, and malformed
    // JSON must all end in the same single failure.
    for (const char* text : {"", "[]", "{\"locale\":\"fr-FR\",\"locales\":{}}", "{{{{"}) {
        std::ofstream(dir / "test-store.json") << text;
        Listener listener;
        auto store = Open(listener);
        EXPECT_EQ(listener.initialised, 0) << text;
        EXPECT_EQ(listener.failures, std::vector<std::string>{"PurchasingUnavailable"}) << text;
        EXPECT_FALSE(store->IsInitialized());
    }
}

TEST_F(DesktopTestStoreTest, AReceiptIsGooglePlaysSignedPurchase) {
    Listener listener;
    auto store = Open(listener);
    store->InitiatePurchase("gems600");
    store->Pump();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].priceText, "$9.99");
    ASSERT_EQ(listener.purchases.size(), 1u);
    const Product& bought = listener.purchases[0];
    const json receipt = json::parse(bought.receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], bought.transactionID);
    const json payload = json::parse(receipt["Payload"].get<std::string>());
    // The signature covers this string as it stands. Parsing and dumping it again could change key
    // order or spacing and break verification, so the parsed form serves only for reading fields.
    const std::string data = payload["json"];
    const json purchase = json::parse(data);
    EXPECT_EQ(purchase["productId"], "gems600");
    EXPECT_EQ(purchase["packageName"], DesktopTestStore::kDefaultPackageName);
    EXPECT_EQ(purchase["purchaseState"], 0);
    EXPECT_EQ(purchase["orderId"], bought.transactionID);
    EXPECT_FALSE(purchase["purchaseToken"].get<std::string>().empty());
    EXPECT_TRUE(VerifiesWith(publicKey, data, payload["signature"]));
    // With a trailing space the text is still the same JSON, but the signed bytes differ, so the
    // signature must not match.
    EXPECT_FALSE(VerifiesWith(publicKey, data + " ", payload["signature"]));
    // The private half is the player's machine's alone.
    const auto perms = fs::status(dir / "store" / "play-signing-key.pem").permissions();
    // Mode 0600 masked with 0077 leaves nothing; 0640 would leave 0040 and fail.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(DesktopTestStoreTest, APendingPurchaseIsReportedAgainAfterARestartUntilConfirmed) {
    std::string transaction;
    {
        Listener listener;
        auto store = Open(listener);
        store->InitiatePurchase("gems50");
        store->Pump();
        ASSERT_EQ(listener.purchases.size(), 1u);
        transaction = listener.purchases[0].transactionID;
        // A second one of the same pack waits until the first is consumed.
        store->InitiatePurchase("gems50");
        store->Pump();
        EXPECT_EQ(listener.failures, std::vector<std::string>{"gems50:ExistingPurchasePending"});
    }
    {
        Listener listener;
        auto store = Open(listener);
        store->Pump();
        ASSERT_EQ(listener.purchases.size(), 1u);
        // The same transaction id proves this is the kept purchase and not a new one.
        EXPECT_EQ(listener.purchases[0].transactionID, transaction);
        store->ConfirmPendingPurchase("gems50", transaction);
        EXPECT_EQ(store->PendingCount(), 0u);
    }
    // A third store on the same folder shows that the confirmation reached the disk and not just
    // the second store's memory.
    Listener listener;
    auto store = Open(listener);
    store->Pump();
    EXPECT_TRUE(listener.purchases.empty());
}

TEST_F(DesktopTestStoreTest, ACompleteAnswerConsumesAtOnce) {
    Listener listener;
    listener.answer = PurchaseProcessingResult::Complete;
    auto store = Open(listener);
    store->InitiatePurchase("gems50");
    store->Pump();
    EXPECT_EQ(listener.purchases.size(), 1u);
    // The message indexes failures[0] only when the check fails, and then the vector has an
    // element.
    EXPECT_TRUE(listener.failures.empty()) << listener.failures[0];
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(DesktopTestStoreTest, CancelledAndFailedPurchasesChargeNothing) {
    {
        Listener listener;
        auto store = Open(listener, false);
        store->InitiatePurchase("gems275");
        store->Pump();
        EXPECT_EQ(listener.failures, std::vector<std::string>{"gems275:UserCancelled"});
    }
    for (const auto& [outcome, reason] : {std::pair{"fail", "gems275:PaymentDeclined"},
                                          std::pair{"cancel", "gems275:UserCancelled"}}) {
        SetSetting("outcome", outcome);
        // The declined purchase above left a prompt in the fixture, which would spoil the check
        // that these outcomes ask nothing.
        prompts.clear();
        Listener listener;
        auto store = Open(listener);
        store->InitiatePurchase("gems275");
        store->Pump();
        EXPECT_TRUE(prompts.empty()) << outcome;
        EXPECT_EQ(listener.failures, std::vector<std::string>{reason});
        EXPECT_TRUE(listener.purchases.empty());
        EXPECT_EQ(store->PendingCount(), 0u);
    }
    Listener listener;
    auto store = Open(listener);
    // The settings still say "cancel" here, yet an unregistered id reports ProductUnavailable: the
    // product is checked before the outcome applies.
    store->InitiatePurchase("gems1");
    store->Pump();
    EXPECT_EQ(listener.failures, std::vector<std::string>{"gems1:ProductUnavailable"});
}

TEST_F(DesktopTestStoreTest, TheBuyOutcomeSellsWithoutAskingAndStillSigns) {
    SetSetting("outcome", "buy");
    Listener listener;
    auto store = Open(listener);
    store->InitiatePurchase("gems3250");
    store->Pump();
    // Open installed a callback that would say yes, so an empty list shows it was not consulted.
    EXPECT_TRUE(prompts.empty());
    ASSERT_EQ(listener.purchases.size(), 1u);
    const json payload =
        json::parse(json::parse(listener.purchases[0].receipt)["Payload"].get<std::string>());
    EXPECT_EQ(json::parse(payload["json"].get<std::string>())["productId"], "gems3250");
    EXPECT_TRUE(VerifiesWith(publicKey, payload["json"], payload["signature"]));
    EXPECT_EQ(store->PendingCount(), 1u);
}

TEST_F(DesktopTestStoreTest, ANewListenerNeverHearsTheOldOnesNews) {
    Listener first;
    auto store = Open(first);
    // No Pump follows, so the news for the first listener is still waiting when the second one
    // takes over.
    store->InitiatePurchase("gems50");
    Listener second;
    store->Initialize(&second, {{"gems50"}});
    store->Pump();
    store->Pump();
    EXPECT_TRUE(first.purchases.empty());
    EXPECT_EQ(second.initialised, 1);
    // The purchase itself was made and kept; the new listener hears of it as pending.
    ASSERT_EQ(second.purchases.size(), 1u);
    // The second listener is declared after the store and destroyed before it, so it has to be
    // removed. The purchase that follows must not reach it, not even as a failure.
    store->RemoveListener(&second);
    store->InitiatePurchase("gems275");
    store->Pump();
    EXPECT_EQ(second.failures.size(), 0u);
}

}  // namespace
}  // namespace orvane::store
