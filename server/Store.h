#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvane::server {

struct CatalogItem;

// SQLite itself failed (disk full, corrupt file); the request answers InternalServerError.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An owned item, in the fields PlayFab's ItemInstance carries.
struct ItemInstance {
    std::string itemInstanceId;
    std::string itemId;
    std::string itemClass;
    std::string catalogVersion;
    std::string displayName;
    int64_t purchaseDateMs = 0;
    std::optional<int32_t> remainingUses;
    std::optional<int32_t> usesIncrementedBy;
    std::string unitCurrency;
    uint32_t unitPrice = 0;
};

struct UserDataRecord {
    std::string value;
    int64_t lastUpdatedMs = 0;
    bool isPublic = false;
};

struct LoginOutcome {
    bool found = false;
    bool newlyCreated = false;
    std::string playFabId;
    std::string entityId;
    std::optional<int64_t> lastLoginMs;
};

enum class PurchaseStatus { Ok, InsufficientFunds, AlreadyOwned, OverLimit };
enum class ConsumeStatus { Ok, NotFound, NotConsumable, NotEnoughUses };
enum class GrantStatus { Ok, AlreadyClaimed, OverLimit };

// The server's durable state in one SQLite file (WAL mode). Every method is atomic and all of
// them are serialised on one connection, so concurrent requests cannot interleave a read and
// a write of the same balance; a writing method returns once its change is on disk. Readers
// may already see a batch that is still being committed. Failures of SQLite itself throw
// StoreError.
class Store {
public:
    static std::unique_ptr<Store> Open(const std::string& path, std::string& error);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Finds (or, when create is set, makes) the account of a device (by the hash of its id)
    // and opens a session whose ticket has the given hash.
    LoginOutcome LoginWithDevice(const std::string& deviceHash, bool create,
                                 const std::string& ticketHash, int64_t nowMs, int64_t expiresMs);
    std::optional<std::string> PlayerForTicket(const std::string& ticketHash, int64_t nowMs);
    bool AccountExists(const std::string& playFabId);

    uint32_t GetUserData(const std::string& playFabId, const std::vector<std::string>* keys,
                         bool publicOnly, std::map<std::string, UserDataRecord>& out);
    // Values of nullopt delete their key. Returns false (and changes nothing) when the player
    // would hold more than maxKeys keys.
    bool UpdateUserData(const std::string& playFabId,
                        const std::map<std::string, std::optional<std::string>>& changes,
                        bool isPublic, int64_t nowMs, size_t maxKeys, uint32_t& dataVersion);

    int32_t Balance(const std::string& playFabId);
    // The items, and with balance set the gem balance read at the same moment.
    std::vector<ItemInstance> Inventory(const std::string& playFabId, int32_t* balance = nullptr);

    PurchaseStatus Purchase(const std::string& playFabId, const CatalogItem& item,
                            const std::string& catalogVersion, const std::string& currency,
                            uint32_t price, int64_t nowMs, ItemInstance& out);
    ConsumeStatus Consume(const std::string& playFabId, const std::string& instanceId,
                          int32_t count, int32_t& remaining);

    // A claim key with the time within which it may not be claimed again.
    struct Claim {
        std::string key;
        int64_t windowMs = 0;
    };
    // Adds gems and items at once. With a claim, the grant happens at most once per player
    // and key within the claim's window; a repeat inside it grants nothing and answers
    // AlreadyClaimed, one after it is granted and starts a new window.
    GrantStatus Grant(const std::string& playFabId, int32_t gems,
                      const std::vector<const CatalogItem*>& items,
                      const std::string& catalogVersion, const std::optional<Claim>& claim,
                      int64_t nowMs, std::vector<ItemInstance>& out);

    // Records a store receipt by (the hash of) its purchase token and grants the gems; a
    // token already recorded, by anyone, grants nothing.
    GrantStatus RedeemReceipt(const std::string& playFabId, const std::string& tokenHash,
                              const std::string& orderId, const std::string& productId,
                              int32_t gems, int64_t nowMs, std::string& receiptId);

    void SetPushToken(const std::string& playFabId, const std::string& deviceToken, int64_t nowMs);
    std::optional<std::string> PushToken(const std::string& playFabId);

private:
    class Statement;
    class Transaction;
    explicit Store(sqlite3* db);
    Statement& Prepare(const char* sql);
    void Exec(const char* sql);
    bool AddGems(const std::string& playFabId, int64_t gems);
    ItemInstance AddItem(const std::string& playFabId, const CatalogItem& item,
                         const std::string& catalogVersion, const std::string& currency,
                         uint32_t price, int64_t nowMs);

    sqlite3* db_;
    std::mutex mutex_;
    // Group commit (see Transaction): writers waiting for the lock, the open batch, and the
    // last batch that was committed or failed.
    std::atomic<int> pendingWriters_{0};
    bool batchOpen_ = false;
    uint64_t batchId_ = 0;
    uint64_t committedBatch_ = 0;
    std::set<uint64_t> failedBatches_;
    std::condition_variable batchCommitted_;
    std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
};

}  // namespace orvane::server
