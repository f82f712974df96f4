/*
 * Parses the options of the grant command and adds catalogue items to one player's inventory.
 * ParseGrantArguments checks only the shape of the input; RunGrant then checks the database file,
 * the catalogue item, the player and the rule for unique items before it writes. The write is a
 * single Store::Grant call, so either all the requested copies are added or none are.
 */
#include "server/GrantTool.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "server/Catalog.h"
#include "server/Store.h"

namespace orvane::server {

const char* const kGrantUsage =
    "usage: orvane-backend grant --db FILE --player ID --item ID [--count N] [--catalog FILE]\n";

namespace {

// Ids are plain words; anything else is a typo or an attempt to smuggle text in.
bool PlainId(const std::string& id) {
    // An id of 64 characters passes and one of 65 does not.
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::optional<GrantArguments> ParseGrantArguments(const std::vector<std::string>& args,
                                                  std::string& error) {
    GrantArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Every option takes a value, so a flag in last place is refused before its name is even
        // looked at.
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Stepping i here and again in the loop header moves on by one flag and value pair. When a
        // flag is repeated, the last value wins.
        const std::string& value = args[++i];
        if (flag == "--db") {
            parsed.databasePath = value;
        } else if (flag == "--player") {
            parsed.playerId = value;
        } else if (flag == "--item") {
            parsed.itemId = value;
        } else if (flag == "--catalog") {
            parsed.catalogPath = value;
        } else if (flag == "--count") {
            char* end = nullptr;
            const long count = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use: "12x" leaves end at the x and an
            // empty value leaves end at the start, and both are refused. A number too large for
            // long comes back clamped to the limit of long, so the range check catches it too.
            if (end == value.c_str() || *end != '\0' || count < 1 || count > kMaxGrantCount) {
                error = "--count must be from 1 to " + std::to_string(kMaxGrantCount);
                return std::nullopt;
            }
            parsed.count = static_cast<int32_t>(count);
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (parsed.databasePath.empty() || parsed.playerId.empty() || parsed.itemId.empty()) {
        error = "--db, --player and --item are required";
        return std::nullopt;
    }
    if (!PlainId(parsed.playerId) || !PlainId(parsed.itemId)) {
        error = "player and item ids are letters, digits, '_' and '-' (at most 64)";
        return std::nullopt;
    }
    return parsed;
}

int RunGrant(const GrantArguments& arguments, std::ostream& out, std::ostream& err) {
    // Opening would create an empty database; a mistyped path must not look like success.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arguments.databasePath, ec)) {
        err << "grant: no database at " << arguments.databasePath << '\n';
        return 1;
    }
    std::string error;
    const auto catalog = Catalog::Load(arguments.catalogPath, error);
    if (!catalog) {
        err << "grant: " << error << '\n';
        return 1;
    }
    const CatalogItem* item = catalog->Find(arguments.itemId);
    if (item == nullptr) {
        err << "grant: the catalogue has no item " << arguments.itemId << '\n';
        return 1;
    }
    auto store = Store::Open(arguments.databasePath, error);
    if (!store) {
        err << "grant: " << error << '\n';
        return 1;
    }
    try {
        if (!store->AccountExists(arguments.playerId)) {
            err << "grant: no player " << arguments.playerId << '\n';
            return 1;
        }
        // Store::Grant does not look at the "unique" tag, unlike Store::Purchase, so the rule has
        // to be applied here.
        const bool unique = item->HasTag("unique");
        if (unique) {
            for (const ItemInstance& owned : store->Inventory(arguments.playerId)) {
                if (owned.itemId == item->itemId) {
                    err << "grant: " << arguments.playerId << " already owns the unique item "
                        << item->itemId << '\n';
                    return 1;
                }
            }
            if (arguments.count > 1) {
                err << "grant: " << item->itemId << " is unique; grant it once\n";
                return 1;
            }
        }
        // The same pointer is repeated once per copy. With a count of 3, a stackable item of 5
        // uses gains 15 uses on one instance, while an item that does not stack gets 3 instances.
        const std::vector<const CatalogItem*> items(static_cast<size_t>(arguments.count), item);
        std::vector<ItemInstance> granted;
        // No gems and no claim are passed, so nothing marks the grant as done and running the
        // command again grants again.
        const GrantStatus status = store->Grant(arguments.playerId, 0, items, catalog->version(),
                                                std::nullopt, NowMs(), granted);
        if (status != GrantStatus::Ok || granted.empty()) {
            err << "grant: the store refused the grant\n";
            return 1;
        }
        // For a stackable item the last entry holds the total after all copies were added; the
        // earlier ones hold the steps on the way.
        const ItemInstance& last = granted.back();
        out << "granted " << arguments.count << " x " << item->itemId << " to "
            << arguments.playerId << " (instance " << last.itemInstanceId;
        if (last.remainingUses) {
            out << ", " << *last.remainingUses << " uses";
        }
        out << ")\n";
        return 0;
    } catch (const StoreError& e) {
        err << "grant: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace orvane::server
