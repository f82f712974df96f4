#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PurchasePrompt.h"
#include "platform/store/Store.h"

namespace orvane::store {

// The answer a purchase gets without asking: the failure paths, or a purchase made at once for
// tools and scripts that have no one to ask.
enum class PurchaseOutcome { Ask, Buy, Fail, Cancel };

// A desktop store that behaves like Google Play, so the whole purchase path runs on a
// developer's machine against the game's own backend: products priced in the locale the
// settings file chooses, a confirmation the player answers, receipts in Google Play's form
// signed SHA1withRSA with a key of this installation, and purchases that stay pending, across
// restarts too, until the game confirms them.
//
// The settings file (JSON): "locale", "outcome" ("ask", "buy", "fail" or "cancel"), "packageName",
// and "locales", each with "currency" (ISO 4217) and "products" (id to "price", the decimal text,
// "priceText", "title", "description").
class DesktopTestStore : public Store {
public:
    // `folder` holds the signing key and the pending purchases (created owner-only).
    DesktopTestStore(std::filesystem::path settingsFile, std::filesystem::path folder);
    ~DesktopTestStore() override;

    // Makes the signing key on first use and returns the path of its public half (PEM), the
    // licence key the backend checks receipts with; empty with the reason in error on failure.
    static std::filesystem::path EnsureSigningKey(const std::filesystem::path& folder,
                                                  std::string& error);
    // Where the signing key's public half is kept in `folder`.
    static std::filesystem::path PublicKeyPath(const std::filesystem::path& folder);
    // The package name receipts carry unless the settings give one.
    static constexpr const char* kDefaultPackageName = "org.orvane.game";

    // Shows the confirmation; the store carries on when `answer` is called (true: buy).
    // Without one, purchases fail as unavailable.
    std::function<void(const PurchasePrompt&, std::function<void(bool)>)> askPlayer;

    void Initialize(StoreListener* listener,
                    const std::vector<ProductDefinition>& products) override;
    void RemoveListener(StoreListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    const Product* WithID(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId,
                                const std::string& transactionID) override;
    void Pump() override;

    // The purchases not confirmed yet, as kept on disk.
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string productId;
        std::string transactionID;
        std::string json;
        std::string signature;
    };
    struct Settings;

    bool LoadSettings(Settings& settings, std::string& error) const;
    void LoadPending();
    bool SavePending();
    void Answer(const std::string& productId, bool buy, uint64_t generation);
    void Report(const Pending& purchase);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Queue(std::function<void(StoreListener&)> event);

    std::filesystem::path settingsFile_;
    std::filesystem::path folder_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::string packageName_ = kDefaultPackageName;
    PurchaseOutcome outcome_ = PurchaseOutcome::Ask;
    std::map<std::string, Product> products_;
    std::vector<Pending> pending_;
    // Answers wait for Pump, tagged with the initialisation they belong to: a listener that
    // initialised again never hears the old one's news.
    std::deque<std::pair<uint64_t, std::function<void(StoreListener&)>>> queue_;
    uint64_t generation_ = 0;
    // Lets a confirmation answered after the store has gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::store
