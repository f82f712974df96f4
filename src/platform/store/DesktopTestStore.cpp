/*
 * Plays the part of an app store on the desktop: it offers products from a settings file, signs
 * purchases with a local RSA key and keeps unconfirmed ones on disk. Results reach the listener
 * through queue_, which Pump empties, so a call such as InitiatePurchase does not call back into
 * its caller. generation_ rises when the listener is set or removed, and events or prompt answers
 * from an earlier generation are dropped. A purchase is signed, saved, reported and finally
 * confirmed, and until then it is reported again after each successful Initialize that lists its
 * product. EnsureSigningKey must have made the key before a purchase can succeed.
 */
#include "platform/store/DesktopTestStore.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include "core/Log.h"
#include "platform/backend/JsonLimits.h"

namespace orvane::store {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kPrivateKeyFile = "play-signing-key.pem";
constexpr const char* kPublicKeyFile = "play-signing-key.pub";
constexpr const char* kPendingFile = "pending-purchases.json";
// Settings and pending purchases are small; anything larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

bool ReadSmallFile(const fs::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Asks for the size first, so an oversized file is refused without being loaded. `text`
    // changes only on success.
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = path.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Copying through the stream buffer leaves the flags of `in` alone, so this catches a file
    // that would not open. An empty file passes and gives empty text, which ParseSmall then
    // refuses.
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

// Checks the nesting, at most 16 levels, before the parser sees the text. Exceptions are off, so
// bad JSON ends as a discarded value and false.
bool ParseSmall(const std::string& text, json& value) {
    if (!backend::JsonDepthWithin(text, 16)) {
        return false;
    }
    value = json::parse(text, nullptr, false);
    return !value.is_discarded();
}

// A missing member and one of another type both give "", so callers need a single test for empty.
std::string Text(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void MakeOwnerOnlyFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Runs for an existing folder too. Errors are not reported from here; a folder that could not
    // be made shows up when a file is written into it.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// Writes beside the target and renames over it, keeping the previous file as ".bak".
bool WriteOwnerOnly(const fs::path& path, const std::string& text, std::string& error) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes the buffered text out before the check, so a failed write is noticed while the
        // target is still untouched.
        out.flush();
        if (!out) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);
    if (fs::exists(path, ec)) {
        // Copied, not moved, so there is a file at `path` all the time until the rename replaces
        // it in one step.
        fs::copy_file(path, path.string() + ".bak", fs::copy_options::overwrite_existing, ec);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::string Base64(const unsigned char* data, size_t size) {
    // Four characters for every three bytes, rounded up: a 256-byte signature gives 4 * (258 / 3)
    // = 344. The encoder also writes a closing zero behind them, which lands on the string's own
    // terminator.
    std::string text(4 * ((size + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data,
                                        static_cast<int>(size));
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

std::string RandomDigits(size_t count) {
    std::vector<unsigned char> bytes(count);
    // On failure the result is empty, which Answer notices by the length of the order id.
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        return {};
    }
    std::string digits;
    for (unsigned char b : bytes) {
        digits.push_back(static_cast<char>('0' + b % 10));
    }
    return digits;
}

std::string RandomToken() {
    // 48 divides by 3, so the Base64 text is exactly 64 characters with no "=" at the end.
    unsigned char bytes[48];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    std::string token = Base64(bytes, sizeof bytes);
    for (char& c : token) {
        // Swaps the two characters that have a meaning in URLs for those of the URL-safe alphabet.
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return token;
}

// SHA1withRSA over the exact bytes, as Google Play signs a purchase.
std::string Sign(const fs::path& privateKey, const std::string& data, std::string& error) {
    std::FILE* file = std::fopen(privateKey.string().c_str(), "rb");
    if (file == nullptr) {
        error = privateKey.string() + ": cannot be opened";
        return {};
    }
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (key == nullptr) {
        error = privateKey.string() + ": not a PEM private key";
        return {};
    }
    std::string signature;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t size = 0;
    // Signing takes two calls: with no buffer the first only reports how much room is needed, and
    // the second fills it and sets the real size. A 2048-bit key gives 256 bytes.
    if (ctx != nullptr && EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) == 1) {
        std::vector<unsigned char> bytes(size);
        if (EVP_DigestSign(ctx, bytes.data(), &size,
                           reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1) {
            signature = Base64(bytes.data(), size);
        }
    }
    // Every failure since the key was read ends here with an empty signature, so the context and
    // the key are freed on one path.
    if (signature.empty()) {
        error = "signing the receipt failed";
    }
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return signature;
}

PurchaseOutcome OutcomeFromText(const std::string& text) {
    if (text == "buy") {
        return PurchaseOutcome::Buy;
    }
    if (text == "fail") {
        return PurchaseOutcome::Fail;
    }
    if (text == "cancel") {
        return PurchaseOutcome::Cancel;
    }
    // A missing or unknown word falls back to asking the player.
    return PurchaseOutcome::Ask;
}

}  // namespace

// Collects what LoadSettings reads, so a failed load can leave values in here without changing the
// store itself. `products` maps product ids to their listings.
struct DesktopTestStore::Settings {
    std::string packageName = kDefaultPackageName;
    PurchaseOutcome outcome = PurchaseOutcome::Ask;
    std::string currency;
    json products;
};

DesktopTestStore::DesktopTestStore(fs::path settingsFile, fs::path folder)
    : settingsFile_(std::move(settingsFile)), folder_(std::move(folder)) {
    // Purchases left from an earlier run must be in pending_ before Initialize, which hands them
    // to the listener.
    LoadPending();
}

// A prompt may still be open at this point. Its callback holds a weak reference to alive_, so a
// late answer finds the store gone and does nothing.
DesktopTestStore::~DesktopTestStore() {
    *alive_ = false;
}

fs::path DesktopTestStore::PublicKeyPath(const fs::path& folder) {
    return folder / kPublicKeyFile;
}

fs::path DesktopTestStore::EnsureSigningKey(const fs::path& folder, std::string& error) {
    const fs::path privatePath = folder / kPrivateKeyFile;
    const fs::path publicPath = folder / kPublicKeyFile;
    std::error_code ec;
    // Both halves must be there, since a signature can only be checked with the public key of the
    // same pair. If either is missing, a new pair is made.
    if (fs::exists(privatePath, ec) && fs::exists(publicPath, ec)) {
        return publicPath;
    }
    MakeOwnerOnlyFolder(folder);
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (key == nullptr) {
        error = "making the store's signing key failed";
        return {};
    }
    auto pem = [key](bool isPrivate) {
        std::string text;
        BIO* bio = BIO_new(BIO_s_mem());
        const int ok =
            isPrivate ? PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr)
                      : PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        if (ok == 1 && size > 0) {
            // The bytes belong to the BIO, so they are copied before it is freed.
            text.assign(data, static_cast<size_t>(size));
        }
        BIO_free(bio);
        return text;
    };
    const std::string privateText = pem(true);
    const std::string publicText = pem(false);
    // The lambda holds this pointer too and must not be called after this.
    EVP_PKEY_free(key);
    if (privateText.empty() || publicText.empty()) {
        error = "writing the store's signing key failed";
        return {};
    }
    if (!WriteOwnerOnly(privatePath, privateText, error) ||
        !WriteOwnerOnly(publicPath, publicText, error)) {
        return {};
    }
    Log::Info("Test store: made a new signing key in " + folder.string());
    return publicPath;
}

bool DesktopTestStore::LoadSettings(Settings& settings, std::string& error) const {
    std::string text;
    json root;
    if (!ReadSmallFile(settingsFile_, text, error)) {
        return false;
    }
    if (!ParseSmall(text, root) || !root.is_object()) {
        error = settingsFile_.string() + ": not a JSON object";
        return false;
    }
    // "locale" names the one entry of "locales" that is used: with "locale": "en", currency and
    // products come from locales.en.
    const std::string locale = Text(root, "locale");
    const auto locales = root.find("locales");
    // The contains test comes before the lookup because operator[] on this non-const object would
    // add a missing locale as null.
    if (locales == root.end() || !locales->is_object() || !locales->contains(locale) ||
        !(*locales)[locale].is_object()) {
        error = settingsFile_.string() + ": no listing for the locale \"" + locale + "\"";
        return false;
    }
    const json& listing = (*locales)[locale];
    settings.currency = Text(listing, "currency");
    // Only the length is tested: "EUR" passes, while "" from a missing member does not.
    if (settings.currency.size() != 3) {
        error = settingsFile_.string() + ": the locale " + locale + " has no ISO currency code";
        return false;
    }
    settings.products = listing.value("products", json::object());
    // A product list of the wrong type counts as empty, so Initialize reports that no products are
    // available rather than a failed load.
    if (!settings.products.is_object()) {
        settings.products = json::object();
    }
    if (const std::string name = Text(root, "packageName"); !name.empty()) {
        settings.packageName = name;
    }
    settings.outcome = OutcomeFromText(Text(root, "outcome"));
    return true;
}

void DesktopTestStore::Initialize(StoreListener* listener,
                                  const std::vector<ProductDefinition>& definitions) {
    listener_ = listener;
    // Must come before anything is queued, as Queue stamps events with the current value. Events
    // and prompts from an earlier Initialize are void from here on.
    ++generation_;
    initialized_ = false;
    products_.clear();
    Settings settings;
    std::string error;
    if (!LoadSettings(settings, error)) {
        Log::Warning("Test store: " + error);
        Queue([](StoreListener& l) {
            l.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    packageName_ = settings.packageName;
    outcome_ = settings.outcome;
    std::map<std::string, Product> products;
    for (const ProductDefinition& definition : definitions) {
        const auto listed = settings.products.find(definition.id);
        // A product the game asks for but the settings do not list is left out without failing the
        // rest.
        if (listed == settings.products.end() || !listed->is_object()) {
            continue;
        }
        Product product;
        product.id = definition.id;
        product.storeSpecificId = definition.id;
        product.availableToPurchase = true;
        product.metadata.isoCurrencyCode = settings.currency;
        product.metadata.localizedPrice = Text(*listed, "price");
        product.metadata.localizedPriceString = Text(*listed, "priceText");
        product.metadata.localizedTitle = Text(*listed, "title");
        product.metadata.localizedDescription = Text(*listed, "description");
        // A price that PriceInCents turns into 0 keeps the product off the list. If that happens
        // to all of them, initialization fails.
        if (PriceInCents(product.metadata.localizedPrice) == 0) {
            Log::Warning("Test store: " + definition.id + " has no usable price");
            continue;
        }
        products.emplace(definition.id, std::move(product));
    }
    // Worked out before the capture below moves the map away.
    const bool any = !products.empty();
    // The products go live inside the event, so until Pump has run it purchases fail as
    // unavailable. The lambda is mutable because it moves its captured map out.
    Queue([this, any, products = std::move(products)](StoreListener& l) mutable {
        if (!any) {
            l.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        products_ = std::move(products);
        initialized_ = true;
        l.OnInitialized();
        // Like Google Play: what was bought and never confirmed is handed over again.
        for (const Pending& purchase : std::vector<Pending>(pending_)) {
            Report(purchase);
        }
    });
}

void DesktopTestStore::RemoveListener(StoreListener* listener) {
    // A listener that has already been replaced cannot remove its successor.
    if (listener_ == listener) {
        listener_ = nullptr;
        ++generation_;
    }
}

// The pointer leads into products_ and is good only until the next Initialize clears the map.
const Product* DesktopTestStore::WithID(const std::string& productId) const {
    const auto it = products_.find(productId);
    return it != products_.end() ? &it->second : nullptr;
}

void DesktopTestStore::InitiatePurchase(const std::string& productId) {
    const Product* product = WithID(productId);
    if (!initialized_ || product == nullptr) {
        Fail(productId, initialized_ ? PurchaseFailureReason::ProductUnavailable
                                     : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Covers purchases from earlier runs as well: until one is confirmed, its product cannot be
    // bought again.
    for (const Pending& purchase : pending_) {
        if (purchase.productId == productId) {
            // Google Play refuses to sell a consumable again until the last one is consumed.
            Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
            return;
        }
    }
    switch (outcome_) {
        case PurchaseOutcome::Fail:
            Fail(productId, PurchaseFailureReason::PaymentDeclined);
            return;
        case PurchaseOutcome::Cancel:
            Fail(productId, PurchaseFailureReason::UserCancelled);
            return;
        case PurchaseOutcome::Buy:
            // No prompt here: the purchase is made and saved within this call, and just the report
            // waits for Pump.
            Answer(productId, true, generation_);
            return;
        case PurchaseOutcome::Ask:
            break;
    }
    if (!askPlayer) {
        Log::Warning("Test store: nothing can ask the player to confirm a purchase");
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    PurchasePrompt prompt{productId, product->metadata.localizedTitle,
                          product->metadata.localizedPriceString};
    // The answer may come much later. The weak reference covers a store destroyed in the meantime,
    // and the captured generation covers a listener that was changed or removed. The product id is
    // captured as a copy.
    askPlayer(prompt, [this, alive = std::weak_ptr<bool>(alive_), productId,
                       generation = generation_](bool buy) {
        if (const auto a = alive.lock(); a && *a) {
            Answer(productId, buy, generation);
        }
    });
}

void DesktopTestStore::Answer(const std::string& productId, bool buy, uint64_t generation) {
    // The listener that asked is no longer the current one, so neither a purchase nor a failure is
    // reported.
    if (generation != generation_) {
        return;
    }
    if (!buy) {
        Fail(productId, PurchaseFailureReason::UserCancelled);
        return;
    }
    const std::string orderId = "GPA." + RandomDigits(4) + "-" + RandomDigits(4) + "-" +
                                RandomDigits(4) + "-" + RandomDigits(5);
    const std::string token = RandomToken();
    // "GPA." and 4 + 1 + 4 + 1 + 4 + 1 + 5 more characters make 24. A group whose random source
    // failed is empty and makes the id shorter.
    if (orderId.size() != 24 || token.empty()) {
        Fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Member order as Google Play writes it; the server checks these exact bytes.
    json data = json::object();
    data["orderId"] = orderId;
    data["packageName"] = packageName_;
    data["productId"] = productId;
    data["purchaseTime"] = now;
    data["purchaseState"] = 0;
    data["purchaseToken"] = token;
    data["quantity"] = 1;
    data["acknowledged"] = false;
    Pending purchase;
    purchase.productId = productId;
    purchase.transactionID = orderId;
    // Dumped once and kept as text: the signature covers these exact bytes, so the same string is
    // signed, saved and reported.
    purchase.json = data.dump();
    std::string error;
    purchase.signature = Sign(folder_ / kPrivateKeyFile, purchase.json, error);
    if (purchase.signature.empty()) {
        Log::Error("Test store: " + error);
        Fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    // On disk before anyone hears of it, so a crash cannot lose a paid purchase.
    pending_.push_back(purchase);
    if (!SavePending()) {
        // SavePending writes the whole list, so the purchase had to be added first. Taking it back
        // keeps memory in step with the disk and lets the product be bought again.
        pending_.pop_back();
        Fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    Log::Info("Test store: bought " + productId + ", order " + orderId);
    Report(purchase);
}

void DesktopTestStore::Report(const Pending& purchase) {
    // The event owns a copy, because pending_ may change before Pump runs it.
    Queue([this, purchase](StoreListener& l) {
        auto it = products_.find(purchase.productId);
        // The product is not on offer in this run. The purchase stays in pending_ for a later
        // Initialize that lists it.
        if (it == products_.end()) {
            return;
        }
        // The receipt is nested text: the signed JSON is a string inside the payload, and the
        // payload is a string inside the receipt. Reading it back therefore restores the signed
        // bytes unchanged.
        json payload = {{"json", purchase.json}, {"signature", purchase.signature}};
        json receipt = {{"Store", "GooglePlay"},
                        {"TransactionID", purchase.transactionID},
                        {"Payload", payload.dump()}};
        it->second.receipt = receipt.dump();
        it->second.transactionID = purchase.transactionID;
        // A copy, because the listener may confirm from inside ProcessPurchase, which clears these
        // fields in products_.
        const Product reported = it->second;
        // Complete confirms at once. With another answer the purchase stays pending until
        // ConfirmPendingPurchase is called for it.
        if (l.ProcessPurchase(reported) == PurchaseProcessingResult::Complete) {
            ConfirmPendingPurchase(purchase.productId, purchase.transactionID);
        }
    });
}

void DesktopTestStore::ConfirmPendingPurchase(const std::string& productId,
                                              const std::string& transactionID) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->productId == productId && it->transactionID == transactionID) {
            // Erasing invalidates the iterator, so the loop must end in this branch. Confirming
            // the same order again finds no match and changes nothing on disk.
            pending_.erase(it);
            SavePending();
            Log::Info("Test store: confirmed " + productId + ", order " + transactionID);
            break;
        }
    }
    if (auto product = products_.find(productId);
        product != products_.end() && product->second.transactionID == transactionID) {
        product->second.receipt.clear();
        product->second.transactionID.clear();
    }
}

void DesktopTestStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    Queue([this, productId, reason](StoreListener& l) {
        // Looked up when the event runs, not when it is queued. For an unknown product the
        // listener gets one with just the ids filled in, so it can still tell which request
        // failed.
        const Product* known = WithID(productId);
        Product product = known != nullptr ? *known : Product{};
        if (known == nullptr) {
            product.id = productId;
            product.storeSpecificId = productId;
        }
        l.OnPurchaseFailed(product, reason);
    });
}

void DesktopTestStore::Queue(std::function<void(StoreListener&)> event) {
    // The stamp is the generation at the time of queuing; Pump compares it with the one current at
    // delivery.
    queue_.emplace_back(generation_, std::move(event));
}

void DesktopTestStore::Pump() {
    // Only what is due now: an answer may queue more for the next frame.
    auto due = std::move(queue_);
    // A moved-from container may hold anything, so it is emptied explicitly before events add to
    // it again.
    queue_.clear();
    for (auto& [generation, event] : due) {
        // Tested anew for each event, because an earlier one in this same pass may have removed
        // the listener or started a new Initialize.
        if (generation == generation_ && listener_ != nullptr) {
            event(*listener_);
        }
    }
}

void DesktopTestStore::LoadPending() {
    const fs::path path = folder_ / kPendingFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return;
    }
    // The backup is the save before the last one and is read only if the main file exists but
    // cannot be used.
    for (const fs::path& candidate : {path, fs::path(path.string() + ".bak")}) {
        std::string text;
        std::string error;
        json root;
        if (!ReadSmallFile(candidate, text, error) || !ParseSmall(text, root) || !root.is_array()) {
            Log::Warning("Test store: pending purchases unreadable in " + candidate.string());
            continue;
        }
        for (const json& entry : root) {
            if (!entry.is_object()) {
                continue;
            }
            Pending purchase{Text(entry, "productId"), Text(entry, "transactionID"),
                             Text(entry, "json"), Text(entry, "signature")};
            // An entry without a product or its signed text could not be reported, so it is
            // skipped and the rest are kept.
            if (!purchase.productId.empty() && !purchase.json.empty()) {
                pending_.push_back(std::move(purchase));
            }
        }
        // The first readable file settles it, even if its list is empty; the two are not merged,
        // which could bring back a confirmed purchase.
        return;
    }
}

bool DesktopTestStore::SavePending() {
    MakeOwnerOnlyFolder(folder_);
    // Starts as an array so that an empty list is saved as [], which LoadPending accepts; a
    // default json value would be written as null and refused.
    json root = json::array();
    for (const Pending& purchase : pending_) {
        root.push_back({{"productId", purchase.productId},
                        {"transactionID", purchase.transactionID},
                        {"json", purchase.json},
                        {"signature", purchase.signature}});
    }
    std::string error;
    if (!WriteOwnerOnly(folder_ / kPendingFile, root.dump(2), error)) {
        Log::Error("Test store: " + error);
        return false;
    }
    return true;
}

}  // namespace orvane::store
