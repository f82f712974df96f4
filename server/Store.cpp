/*
 * Keeps accounts, sessions, user data, items, receipts and claims in an SQLite database, over one
 * connection per Store. Reads lock mutex_ directly, while writes go through a Transaction, which
 * holds the same mutex and gives the request its own savepoint. SQL runs through cached statements
 * that calls share, so each use must end in a reset, from Run() or from a StatementUse. AddGems
 * and AddItem take no lock and depend on the caller's open Transaction. A writing method that
 * returns or throws before Commit() has its changes rolled back.
 */
#include "server/Store.h"

#include <cctype>
#include <functional>
#include <limits>

#include <sqlite3.h>

#include "server/Catalog.h"
#include "server/Crypto.h"

namespace orvane::server {

namespace {

// Runs at every open, so each statement must be harmless when its table is already there. IF NOT
// EXISTS also means that a column added here does not reach a table that exists. A NULL in
// items.remaining_uses marks an item that cannot be consumed, and the primary keys of receipts and
// claims are what keep a second row for the same token or claim out.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    playfab_id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    last_login_ms INTEGER,
    data_version INTEGER NOT NULL DEFAULT 0,
    balance_sc INTEGER NOT NULL DEFAULT 0,
    push_token TEXT,
    push_token_ms INTEGER
);
CREATE TABLE IF NOT EXISTS devices (
    device_hash TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id)
);
CREATE TABLE IF NOT EXISTS sessions (
    ticket_hash TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
    expires_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions(playfab_id);
CREATE TABLE IF NOT EXISTS user_data (
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
    data_key TEXT NOT NULL,
    value TEXT NOT NULL,
    is_public INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, data_key)
);
CREATE TABLE IF NOT EXISTS items (
    instance_id TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
    item_id TEXT NOT NULL,
    item_class TEXT NOT NULL,
    catalog_version TEXT NOT NULL,
    display_name TEXT NOT NULL,
    purchase_ms INTEGER NOT NULL,
    remaining_uses INTEGER,
    unit_currency TEXT NOT NULL,
    unit_price INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS items_by_player ON items(playfab_id, item_id);
CREATE TABLE IF NOT EXISTS receipts (
    token_hash TEXT PRIMARY KEY,
    receipt_id TEXT NOT NULL,
    order_id TEXT NOT NULL,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
    product_id TEXT NOT NULL,
    redeemed_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS claims (
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id),
    claim TEXT NOT NULL,
    claimed_ms INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, claim)
);
)sql";

// sqlite3_errmsg describes the latest call on the connection, so this has to run before any other
// SQLite call, a reset included.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + sqlite3_errmsg(db));
}

}  // namespace

// A cached prepared statement; parameters are always bound, never spliced into the SQL.
class Store::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            Fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement runs. Indexes start at 1, matching ?1 in the SQL, while the column numbers of the
    // readers below start at 0.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& BindNull(int index) {
        Check(sqlite3_bind_null(stmt_, index));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }
    // For writes, which finish in a single step and return no rows. The statement is reset on
    // failure as well, because it stays in the cache and the next caller must be able to bind to
    // it.
    void Run() {
        try {
            Step();
        } catch (...) {
            Reset();
            throw;
        }
        Reset();
    }
    // sqlite3_reset repeats the error of the last step, which Step() has already thrown, so its
    // result is not used. Clearing the bindings keeps one request's values from showing up in the
    // next use; a parameter left unbound is NULL.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // The text is fetched before its byte count, because fetching it may convert the value and
    // change the size. Using the count keeps any NUL bytes inside the value. SQL NULL reads as an
    // empty string.
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(text),
                                 static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    // SQL NULL reads as 0, so a column that may be NULL needs IsNull() first.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail(db_, "bind");
        }
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement however its use ends, so a throw never leaves it mid-step.
class StatementUse {
public:
    // Declare it after the Transaction in a method: locals are destroyed in reverse order, so the
    // statement is reset before the savepoint is rolled back or released. The guard keeps a
    // reference, which stays valid because the cache holds its statements until the Store is
    // destroyed.
    template <typename S>
    explicit StatementUse(S& s) : reset_([&s] { s.Reset(); }) {}
    ~StatementUse() { reset_(); }

private:
    std::function<void()> reset_;
};

// One request's writes: a savepoint inside the current batch transaction. Requests that
// arrive while one is being written join the same batch, and the last of them commits it, so
// concurrent writers share one fsync instead of queueing for one each. Commit() answers only
// once the batch is on disk; without Commit() the request's writes are rolled back.
class Store::Transaction {
public:
    // The counter goes up before the lock is requested, so the writer holding the mutex can see in
    // Finish() that someone is waiting. It goes down once the lock is held, since this request
    // then belongs to the batch and nobody should wait for it to join.
    explicit Transaction(Store& store) : store_(store), lock_(store.mutex_, std::defer_lock) {
        ++store_.pendingWriters_;
        lock_.lock();
        --store_.pendingWriters_;
        // BEGIN IMMEDIATE takes the database's write lock at once rather than at the first write.
        // If it throws, batchOpen_ is still false, so the next writer tries again, and lock_
        // releases the mutex as the exception leaves.
        if (!store_.batchOpen_) {
            store_.Exec("BEGIN IMMEDIATE");
            store_.batchOpen_ = true;
            ++store_.batchId_;
        }
        batch_ = store_.batchId_;
        try {
            store_.Exec("SAVEPOINT request");
        } catch (...) {
            // The destructor does not run when a constructor throws, so the batch has to be
            // finished here. Otherwise earlier requests waiting on it might never be woken.
            Finish();
            throw;
        }
    }
    // Plain sqlite3_exec is used because Exec() can throw, which a destructor must not do.
    // ROLLBACK TO undoes the writes but leaves the savepoint in place, so RELEASE has to follow.
    // Finish() is needed even for a request that failed: it may be the last of its batch, and then
    // it commits the work of the others.
    ~Transaction() {
        if (!finished_) {
            sqlite3_exec(store_.db_, "ROLLBACK TO request", nullptr, nullptr, nullptr);
            sqlite3_exec(store_.db_, "RELEASE request", nullptr, nullptr, nullptr);
            Finish();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        // If this throws, finished_ is still false and the destructor rolls the request back.
        store_.Exec("RELEASE request");
        if (!Finish()) {
            throw StoreError("the database could not commit");
        }
    }

private:
    // Commits the batch when no other request waits to join it, else waits for the request
    // that does. Answers whether the batch reached the disk.
    bool Finish() {
        finished_ = true;
        // Say request A finishes while B waits for the mutex: the count is 1, so A sleeps and
        // gives up the mutex. B joins the same batch, the count drops to 0, and B finishes and
        // commits for both. Plain readers are not counted, as they never commit.
        if (store_.pendingWriters_.load() == 0) {
            const bool ok =
                sqlite3_exec(store_.db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok) {
                sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
                // The other requests of this batch are asleep in the wait below, and this entry is
                // how they learn that their writes were lost.
                store_.failedBatches_.insert(batch_);
            }
            store_.batchOpen_ = false;
            // Set for failed batches too: it says that the batch is over, not that it succeeded.
            store_.committedBatch_ = batch_;
            store_.batchCommitted_.notify_all();
            return ok;
        }
        // Waiting releases the mutex, which is what lets the next writer in. The test uses >=
        // because a later batch may have ended before this thread wakes: a request of batch 7 may
        // find 8 here. Its own result is then looked up by batch number.
        store_.batchCommitted_.wait(lock_, [this] { return store_.committedBatch_ >= batch_; });
        return store_.failedBatches_.count(batch_) == 0;
    }

    Store& store_;
    std::unique_lock<std::mutex> lock_;
    uint64_t batch_ = 0;
    bool finished_ = false;
};

std::unique_ptr<Store> Store::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so every use of it
    // after opening must hold mutex_. A failed open can still hand back a handle, which supplies
    // the message and must be closed.
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = path + ": cannot open the database: " +
                (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(db));
    try {
        // Waits up to five seconds for a lock held by another connection, such as a grant command
        // run on the same file, before a statement fails as busy.
        sqlite3_busy_timeout(db, 5000);
        store->Exec("PRAGMA journal_mode=WAL");
        // FULL: a granted purchase survives a power cut once the client has its answer.
        store->Exec("PRAGMA synchronous=FULL");
        // SQLite applies foreign keys per connection, so this is needed at each open. With it,
        // rows for an unknown account are refused.
        store->Exec("PRAGMA foreign_keys=ON");
        store->Exec(kSchema);
        // An intact database gives the single row "ok". The statement is local and is destroyed
        // before store on every path, so the connection has no open statement left when it closes.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Step() || check.Text(0) != "ok") {
            error = path + ": the database is damaged (" + check.Text(0) + ")";
            return nullptr;
        }
    } catch (const StoreError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
    return store;
}

Store::Store(sqlite3* db) : db_(db) {}

Store::~Store() {
    // The statements must go first, because sqlite3_close refuses to close a connection that still
    // has unfinalized ones.
    statements_.clear();
    sqlite3_close(db_);
}

// Compiles the SQL on first use and returns the same object afterwards, so two overlapping uses of
// one text would disturb each other. Callers hold mutex_. If compiling throws, the slot stays
// empty and the next call tries again.
Store::Statement& Store::Prepare(const char* sql) {
    auto& slot = statements_[sql];
    if (!slot) {
        slot = std::make_unique<Statement>(db_, sql);
    }
    return *slot;
}

void Store::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(text);
    }
}

// Finds the account of a device, or makes one when create is set, and opens a session for it. All
// of it is one transaction, so a failure cannot leave an account without its device or its
// session. With create false and an unknown device, nothing is written and found stays false.
LoginOutcome Store::LoginWithDevice(const std::string& deviceHash, bool create,
                                    const std::string& ticketHash, int64_t nowMs,
                                    int64_t expiresMs) {
    Transaction tx(*this);
    LoginOutcome outcome;
    {
        auto& find = Prepare(
            "SELECT a.playfab_id, a.entity_id, a.last_login_ms FROM devices d "
            "JOIN accounts a ON a.playfab_id = d.playfab_id WHERE d.device_hash = ?1");
        StatementUse use(find);
        find.Bind(1, deviceHash);
        if (find.Step()) {
            outcome.found = true;
            outcome.playFabId = find.Text(0);
            outcome.entityId = find.Text(1);
            // Read before the update below, so the caller gets the time of the previous login. It
            // stays unset when the account has none.
            if (!find.IsNull(2)) {
                outcome.lastLoginMs = find.Int(2);
            }
        }
    }
    if (!outcome.found) {
        if (!create) {
            return outcome;
        }
        // 64 random bits: a clash is practically impossible, and the primary key refuses one.
        outcome.found = true;
        outcome.newlyCreated = true;
        outcome.playFabId = RandomHex(8);
        for (char& c : outcome.playFabId) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        outcome.entityId = RandomHex(8);
        for (char& c : outcome.entityId) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        Prepare("INSERT INTO accounts (playfab_id, entity_id, created_ms) VALUES (?1, ?2, ?3)")
            .Bind(1, outcome.playFabId)
            .Bind(2, outcome.entityId)
            .Bind(3, nowMs)
            .Run();
        Prepare("INSERT INTO devices (device_hash, playfab_id) VALUES (?1, ?2)")
            .Bind(1, deviceHash)
            .Bind(2, outcome.playFabId)
            .Run();
    }
    Prepare("UPDATE accounts SET last_login_ms = ?2 WHERE playfab_id = ?1")
        .Bind(1, outcome.playFabId)
        .Bind(2, nowMs)
        .Run();
    // Only this player's expired sessions are removed; live ones stay, so a new login does not end
    // the others. The test mirrors the one in PlayerForTicket: a session with expires_ms 5000
    // works at 4999 and is dead at 5000.
    Prepare("DELETE FROM sessions WHERE playfab_id = ?1 AND expires_ms <= ?2")
        .Bind(1, outcome.playFabId)
        .Bind(2, nowMs)
        .Run();
    Prepare("INSERT INTO sessions (ticket_hash, playfab_id, expires_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, ticketHash)
        .Bind(2, outcome.playFabId)
        .Bind(3, expiresMs)
        .Run();
    tx.Commit();
    return outcome;
}

std::optional<std::string> Store::PlayerForTicket(const std::string& ticketHash, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto& find =
        Prepare("SELECT playfab_id FROM sessions WHERE ticket_hash = ?1 AND expires_ms > ?2");
    StatementUse use(find);
    find.Bind(1, ticketHash).Bind(2, nowMs);
    if (find.Step()) {
        return find.Text(0);
    }
    return std::nullopt;
}

bool Store::AccountExists(const std::string& playFabId) {
    std::lock_guard lock(mutex_);
    auto& find = Prepare("SELECT 1 FROM accounts WHERE playfab_id = ?1");
    StatementUse use(find);
    find.Bind(1, playFabId);
    return find.Step();
}

uint32_t Store::GetUserData(const std::string& playFabId, const std::vector<std::string>* keys,
                            bool publicOnly, std::map<std::string, UserDataRecord>& out) {
    // One connection behind one lock: the reads below see one consistent state.
    std::lock_guard lock(mutex_);
    // Stays 0 for an unknown player, who gets no records either.
    uint32_t version = 0;
    {
        auto& v = Prepare("SELECT data_version FROM accounts WHERE playfab_id = ?1");
        StatementUse use(v);
        v.Bind(1, playFabId);
        if (v.Step()) {
            version = static_cast<uint32_t>(v.Int(0));
        }
    }
    auto read = [&](Statement& s) {
        while (s.Step()) {
            // Private records are skipped without a sign, so the caller cannot tell them from keys
            // that do not exist.
            if (publicOnly && s.Int(3) == 0) {
                continue;
            }
            out[s.Text(0)] = UserDataRecord{s.Text(1), s.Int(2), s.Int(3) != 0};
        }
    };
    if (keys == nullptr) {
        auto& all = Prepare(
            "SELECT data_key, value, updated_ms, is_public FROM user_data WHERE playfab_id = ?1");
        StatementUse use(all);
        all.Bind(1, playFabId);
        read(all);
    } else {
        auto& one = Prepare(
            "SELECT data_key, value, updated_ms, is_public FROM user_data "
            "WHERE playfab_id = ?1 AND data_key = ?2");
        for (const std::string& key : *keys) {
            // The guard lives for one pass of the loop, because SQLite refuses new bindings on a
            // statement that has been stepped and not reset.
            StatementUse use(one);
            one.Bind(1, playFabId).Bind(2, key);
            read(one);
        }
    }
    return version;
}

// Applies all changes or none: a key with a value is inserted or overwritten, and a key without
// one is deleted. An overwrite also replaces the key's public flag with the one given here. The
// data version goes up by one per call, however many keys change.
bool Store::UpdateUserData(const std::string& playFabId,
                           const std::map<std::string, std::optional<std::string>>& changes,
                           bool isPublic, int64_t nowMs, size_t maxKeys, uint32_t& dataVersion) {
    Transaction tx(*this);
    for (const auto& [key, value] : changes) {
        if (value) {
            Prepare(
                "INSERT INTO user_data (playfab_id, data_key, value, is_public, updated_ms) "
                "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (playfab_id, data_key) DO UPDATE SET "
                "value = excluded.value, is_public = excluded.is_public, "
                "updated_ms = excluded.updated_ms")
                .Bind(1, playFabId)
                .Bind(2, key)
                .Bind(3, *value)
                .Bind(4, int64_t{isPublic ? 1 : 0})
                .Bind(5, nowMs)
                .Run();
        } else {
            Prepare("DELETE FROM user_data WHERE playfab_id = ?1 AND data_key = ?2")
                .Bind(1, playFabId)
                .Bind(2, key)
                .Run();
        }
    }
    {
        // Counted after the changes, so deletions make room for additions in the same call. With
        // maxKeys 10 and 10 keys stored, deleting one and adding one passes, while adding one
        // alone gives 11 and is refused.
        auto& count = Prepare("SELECT COUNT(*) FROM user_data WHERE playfab_id = ?1");
        StatementUse use(count);
        count.Bind(1, playFabId);
        count.Step();
        if (static_cast<size_t>(count.Int(0)) > maxKeys) {
            return false;  // rolled back by the transaction
        }
    }
    Prepare("UPDATE accounts SET data_version = data_version + 1 WHERE playfab_id = ?1")
        .Bind(1, playFabId)
        .Run();
    {
        auto& v = Prepare("SELECT data_version FROM accounts WHERE playfab_id = ?1");
        StatementUse use(v);
        v.Bind(1, playFabId);
        v.Step();
        dataVersion = static_cast<uint32_t>(v.Int(0));
    }
    tx.Commit();
    return true;
}

int32_t Store::Balance(const std::string& playFabId) {
    std::lock_guard lock(mutex_);
    auto& b = Prepare("SELECT balance_sc FROM accounts WHERE playfab_id = ?1");
    StatementUse use(b);
    b.Bind(1, playFabId);
    return b.Step() ? static_cast<int32_t>(b.Int(0)) : 0;
}

std::vector<ItemInstance> Store::Inventory(const std::string& playFabId, int32_t* balance) {
    std::lock_guard lock(mutex_);
    if (balance != nullptr) {
        auto& b = Prepare("SELECT balance_sc FROM accounts WHERE playfab_id = ?1");
        StatementUse use(b);
        b.Bind(1, playFabId);
        *balance = b.Step() ? static_cast<int32_t>(b.Int(0)) : 0;
    }
    // Items bought in the same millisecond, such as the copies of one grant, are ordered by rowid,
    // so the order is the same at each read.
    auto& list = Prepare(
        "SELECT instance_id, item_id, item_class, catalog_version, display_name, purchase_ms, "
        "remaining_uses, unit_currency, unit_price FROM items WHERE playfab_id = ?1 "
        "ORDER BY purchase_ms, rowid");
    StatementUse use(list);
    list.Bind(1, playFabId);
    std::vector<ItemInstance> items;
    while (list.Step()) {
        ItemInstance item;
        item.itemInstanceId = list.Text(0);
        item.itemId = list.Text(1);
        item.itemClass = list.Text(2);
        item.catalogVersion = list.Text(3);
        item.displayName = list.Text(4);
        item.purchaseDateMs = list.Int(5);
        if (!list.IsNull(6)) {
            item.remainingUses = static_cast<int32_t>(list.Int(6));
        }
        item.unitCurrency = list.Text(7);
        item.unitPrice = static_cast<uint32_t>(list.Int(8));
        items.push_back(std::move(item));
    }
    return items;
}

// Adds to the balance, or takes from it when gems is negative. Returns false, writing nothing, for
// an unknown account or a result outside 0 to 2147483647, the range that Balance() can return.
// With 100 gems, -150 gives -50 and is refused. The caller's Transaction must be open, and since
// it holds mutex_, a call to Balance() from here would deadlock.
bool Store::AddGems(const std::string& playFabId, int64_t gems) {
    auto& b = Prepare("SELECT balance_sc FROM accounts WHERE playfab_id = ?1");
    int64_t balance = 0;
    {
        StatementUse use(b);
        b.Bind(1, playFabId);
        if (!b.Step()) {
            return false;
        }
        balance = b.Int(0);
    }
    // The sum is made in 64 bits, so it cannot wrap before the check: two 32-bit amounts fit
    // easily.
    const int64_t next = balance + gems;
    if (next < 0 || next > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    Prepare("UPDATE accounts SET balance_sc = ?2 WHERE playfab_id = ?1")
        .Bind(1, playFabId)
        .Bind(2, next)
        .Run();
    return true;
}

// Adds one copy of an item and returns the instance as it now stands. An item that does not stack,
// or the first copy of one that does, gets a new row. The caller must have an open Transaction,
// which keeps the read of the old uses and the write of the new ones together.
ItemInstance Store::AddItem(const std::string& playFabId, const CatalogItem& item,
                            const std::string& catalogVersion, const std::string& currency,
                            uint32_t price, int64_t nowMs) {
    // A stackable consumable grows the uses of the instance already owned.
    if (item.isStackable && item.usageCount) {
        auto& find = Prepare(
            "SELECT instance_id, remaining_uses, purchase_ms, unit_currency, unit_price "
            "FROM items WHERE playfab_id = ?1 AND item_id = ?2 AND remaining_uses IS NOT NULL "
            "ORDER BY rowid LIMIT 1");
        std::optional<ItemInstance> existing;
        {
            StatementUse use(find);
            find.Bind(1, playFabId).Bind(2, item.itemId);
            if (find.Step()) {
                ItemInstance found;
                found.itemInstanceId = find.Text(0);
                // With 3 uses left and a usageCount of 5, the instance goes to 8. The sum is made
                // in 64 bits and capped at the int32 maximum, so a very large stack stays at the
                // limit instead of turning negative.
                const int64_t uses = find.Int(1) + *item.usageCount;
                found.remainingUses = static_cast<int32_t>(
                    std::min<int64_t>(uses, std::numeric_limits<int32_t>::max()));
                found.usesIncrementedBy = *item.usageCount;
                found.purchaseDateMs = find.Int(2);
                found.unitCurrency = currency;
                found.unitPrice = price;
                existing = std::move(found);
            }
        }
        if (existing) {
            Prepare("UPDATE items SET remaining_uses = ?2 WHERE instance_id = ?1")
                .Bind(1, existing->itemInstanceId)
                .Bind(2, int64_t{*existing->remainingUses})
                .Run();
            existing->itemId = item.itemId;
            existing->itemClass = item.itemClass;
            existing->catalogVersion = catalogVersion;
            existing->displayName = item.displayName;
            return *existing;
        }
    }
    ItemInstance added;
    added.itemInstanceId = RandomHex(8);
    for (char& c : added.itemInstanceId) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    added.itemId = item.itemId;
    added.itemClass = item.itemClass;
    added.catalogVersion = catalogVersion;
    added.displayName = item.displayName;
    added.purchaseDateMs = nowMs;
    added.remainingUses = item.usageCount;
    added.usesIncrementedBy = item.usageCount;
    added.unitCurrency = currency;
    added.unitPrice = price;
    auto& insert = Prepare(
        "INSERT INTO items (instance_id, playfab_id, item_id, item_class, catalog_version, "
        "display_name, purchase_ms, remaining_uses, unit_currency, unit_price) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, added.itemInstanceId)
        .Bind(2, playFabId)
        .Bind(3, added.itemId)
        .Bind(4, added.itemClass)
        .Bind(5, catalogVersion)
        .Bind(6, added.displayName)
        .Bind(7, nowMs);
    // Items without a usage count store NULL, which Consume() reports as NotConsumable.
    if (added.remainingUses) {
        insert.Bind(8, int64_t{*added.remainingUses});
    } else {
        insert.BindNull(8);
    }
    insert.Bind(9, currency).Bind(10, int64_t{price}).Run();
    return added;
}

// Checks ownership, takes the price and adds the item in one transaction, so two purchases at once
// cannot both pass the unique check or spend the same gems. An unknown account is reported as
// InsufficientFunds, because AddGems refuses it.
PurchaseStatus Store::Purchase(const std::string& playFabId, const CatalogItem& item,
                               const std::string& catalogVersion, const std::string& currency,
                               uint32_t price, int64_t nowMs, ItemInstance& out) {
    Transaction tx(*this);
    if (item.HasTag("unique")) {
        auto& owned = Prepare("SELECT 1 FROM items WHERE playfab_id = ?1 AND item_id = ?2");
        StatementUse use(owned);
        owned.Bind(1, playFabId).Bind(2, item.itemId);
        if (owned.Step()) {
            return PurchaseStatus::AlreadyOwned;
        }
    }
    // The price is widened before it is negated; negating a uint32_t would wrap to a large
    // positive number.
    if (!AddGems(playFabId, -static_cast<int64_t>(price))) {
        return PurchaseStatus::InsufficientFunds;
    }
    out = AddItem(playFabId, item, catalogVersion, currency, price, nowMs);
    tx.Commit();
    return PurchaseStatus::Ok;
}

ConsumeStatus Store::Consume(const std::string& playFabId, const std::string& instanceId,
                             int32_t count, int32_t& remaining) {
    Transaction tx(*this);
    // The player is part of the search, so another player's instance reads as NotFound. The writes
    // below can then go by instance id alone, as nothing can change the row's owner while the
    // transaction is open.
    auto& find =
        Prepare("SELECT remaining_uses FROM items WHERE instance_id = ?1 AND playfab_id = ?2");
    std::optional<int64_t> uses;
    {
        StatementUse use(find);
        find.Bind(1, instanceId).Bind(2, playFabId);
        if (!find.Step()) {
            return ConsumeStatus::NotFound;
        }
        if (find.IsNull(0)) {
            return ConsumeStatus::NotConsumable;
        }
        uses = find.Int(0);
    }
    if (*uses < count) {
        return ConsumeStatus::NotEnoughUses;
    }
    remaining = static_cast<int32_t>(*uses - count);
    // An instance with no uses left is removed, not kept at 0. From 3 uses, consuming 1 leaves 2,
    // consuming 3 deletes the row, and asking for 4 is refused above with nothing changed.
    if (remaining == 0) {
        Prepare("DELETE FROM items WHERE instance_id = ?1").Bind(1, instanceId).Run();
    } else {
        Prepare("UPDATE items SET remaining_uses = ?2 WHERE instance_id = ?1")
            .Bind(1, instanceId)
            .Bind(2, int64_t{remaining})
            .Run();
    }
    tx.Commit();
    return ConsumeStatus::Ok;
}

// Gives gems and items together, at most once per window when a claim is passed. Without a claim
// nothing limits repeats. The items are not checked for the "unique" tag.
GrantStatus Store::Grant(const std::string& playFabId, int32_t gems,
                         const std::vector<const CatalogItem*>& items,
                         const std::string& catalogVersion, const std::optional<Claim>& claim,
                         int64_t nowMs, std::vector<ItemInstance>& out) {
    Transaction tx(*this);
    if (claim) {
        auto& seen = Prepare("SELECT claimed_ms FROM claims WHERE playfab_id = ?1 AND claim = ?2");
        {
            StatementUse use(seen);
            seen.Bind(1, playFabId).Bind(2, claim->key);
            // A claim from the future (the clock was set back) still blocks.
            if (seen.Step() && nowMs - seen.Int(0) < claim->windowMs) {
                return GrantStatus::AlreadyClaimed;
            }
        }
        // Recorded before the gems are added; if AddGems then refuses, the rollback removes the
        // claim too and the player can try again. A repeat after the window overwrites the old
        // time.
        Prepare(
            "INSERT INTO claims (playfab_id, claim, claimed_ms) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (playfab_id, claim) DO UPDATE SET claimed_ms = excluded.claimed_ms")
            .Bind(1, playFabId)
            .Bind(2, claim->key)
            .Bind(3, nowMs)
            .Run();
    }
    // Runs even for 0 gems, and so also refuses an account that does not exist, as OverLimit.
    if (!AddGems(playFabId, gems)) {
        return GrantStatus::OverLimit;
    }
    std::vector<ItemInstance> granted;
    for (const CatalogItem* item : items) {
        granted.push_back(AddItem(playFabId, *item, catalogVersion, "", 0, nowMs));
    }
    tx.Commit();
    // Set only after the commit, so when the grant fails the caller's list is left as it was.
    out = std::move(granted);
    return GrantStatus::Ok;
}

// Credits a purchase once per token. The receipt row and the gems are saved together, so a token
// is never marked as used without its gems. The caller must have checked the receipt, as nothing
// here does.
GrantStatus Store::RedeemReceipt(const std::string& playFabId, const std::string& tokenHash,
                                 const std::string& orderId, const std::string& productId,
                                 int32_t gems, int64_t nowMs, std::string& receiptId) {
    Transaction tx(*this);
    {
        // The search leaves out the player, so a token redeemed by one account is refused for
        // every other account as well.
        auto& seen = Prepare("SELECT 1 FROM receipts WHERE token_hash = ?1");
        StatementUse use(seen);
        seen.Bind(1, tokenHash);
        if (seen.Step()) {
            return GrantStatus::AlreadyClaimed;
        }
    }
    const std::string id = RandomHex(8);
    Prepare(
        "INSERT INTO receipts (token_hash, receipt_id, order_id, playfab_id, product_id, "
        "redeemed_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, tokenHash)
        .Bind(2, id)
        .Bind(3, orderId)
        .Bind(4, playFabId)
        .Bind(5, productId)
        .Bind(6, nowMs)
        .Run();
    // When the balance would pass its limit, the receipt row is rolled back with the rest, so the
    // same token can be redeemed later.
    if (!AddGems(playFabId, gems)) {
        return GrantStatus::OverLimit;
    }
    tx.Commit();
    receiptId = id;
    return GrantStatus::Ok;
}

// Each account keeps one push token, and a new one replaces the old. For an unknown player the
// update matches no row and nothing is reported.
void Store::SetPushToken(const std::string& playFabId, const std::string& deviceToken,
                         int64_t nowMs) {
    Transaction tx(*this);
    Prepare("UPDATE accounts SET push_token = ?2, push_token_ms = ?3 WHERE playfab_id = ?1")
        .Bind(1, playFabId)
        .Bind(2, deviceToken)
        .Bind(3, nowMs)
        .Run();
    tx.Commit();
}

std::optional<std::string> Store::PushToken(const std::string& playFabId) {
    std::lock_guard lock(mutex_);
    auto& find = Prepare("SELECT push_token FROM accounts WHERE playfab_id = ?1");
    StatementUse use(find);
    find.Bind(1, playFabId);
    // An account without a token and an unknown account both give nullopt.
    if (find.Step() && !find.IsNull(0)) {
        return find.Text(0);
    }
    return std::nullopt;
}

}  // namespace orvane::server
