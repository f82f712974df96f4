/*
 * Reads a JSON catalogue, checks it, and answers lookups from the result. Load passes the file's
 * text to Parse, which checks the root and then has a Reader check and fill each item in file
 * order. The first failure ends the parse with no catalogue and a message naming the source and
 * the place in the JSON. Each item is kept in two forms: typed fields for the lookups and a JSON
 * copy for ToWire.
 */
#include "server/Catalog.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace orvane::server {

namespace {

using nlohmann::json;

struct Reader {
    const std::string& source;
    std::string& error;

    // Returns false so that a check can report and leave in one statement. A message reads like
    // "items.json: /Catalog/2/ItemId: must be a non-empty string".
    bool Fail(const std::string& path, const std::string& what) {
        error = source + ": " + path + ": " + what;
        return false;
    }

    // A missing or null key is accepted and leaves out as it was; only a value of another type
    // fails.
    bool OptionalString(const json& item, const char* key, const std::string& path,
                        std::string& out) {
        const auto it = item.find(key);
        if (it == item.end() || it->is_null()) {
            return true;
        }
        if (!it->is_string()) {
            return Fail(path + "/" + key, "must be a string");
        }
        out = it->get<std::string>();
        return true;
    }

    bool AmountMap(const json& parent, const char* key, const std::string& path,
                   std::map<std::string, uint32_t>& out) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) {
            return true;
        }
        if (!it->is_object()) {
            return Fail(path + "/" + key, "must be an object of currency code to amount");
        }
        for (const auto& [code, amount] : it->items()) {
            // The type test comes first, as it rules out -1, 1.5 and "5" before the conversion.
            // The limit is that of a signed 32-bit number: 2147483647 passes, 2147483648 fails.
            if (!amount.is_number_unsigned() ||
                amount.get<uint64_t>() > std::numeric_limits<int32_t>::max()) {
                return Fail(path + "/" + key + "/" + code, "must be a whole number >= 0");
            }
            out[code] = amount.get<uint32_t>();
        }
        return true;
    }

    bool Item(const json& item, const std::string& path, CatalogItem& out) {
        if (!item.is_object()) {
            return Fail(path, "must be an object");
        }
        const auto id = item.find("ItemId");
        if (id == item.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            return Fail(path + "/ItemId", "must be a non-empty string");
        }
        out.itemId = id->get<std::string>();
        if (!OptionalString(item, "ItemClass", path, out.itemClass) ||
            !OptionalString(item, "DisplayName", path, out.displayName) ||
            !AmountMap(item, "VirtualCurrencyPrices", path, out.virtualCurrencyPrices)) {
            return false;
        }
        if (const auto tags = item.find("Tags"); tags != item.end() && !tags->is_null()) {
            // The elements are checked beforehand because converting a non-string element would
            // throw. An empty array passes.
            if (!tags->is_array() || !std::all_of(tags->begin(), tags->end(),
                                                  [](const json& t) { return t.is_string(); })) {
                return Fail(path + "/Tags", "must be an array of strings");
            }
            out.tags = tags->get<std::vector<std::string>>();
        }
        if (const auto bundle = item.find("Bundle"); bundle != item.end() && !bundle->is_null()) {
            if (!bundle->is_object() ||
                !AmountMap(*bundle, "BundledVirtualCurrencies", path + "/Bundle",
                           out.bundledVirtualCurrencies)) {
                // A message already set by AmountMap names the exact currency, so it is kept
                // instead of the general one.
                return error.empty() ? Fail(path + "/Bundle", "must be an object") : false;
            }
        }
        if (const auto consumable = item.find("Consumable");
            consumable != item.end() && !consumable->is_null()) {
            const auto count =
                consumable->is_object() ? consumable->find("UsageCount") : consumable->end();
            // A Consumable that is present must have a UsageCount from 1 to 2147483647; 0 is
            // refused. The is_object test must stay first, since count is meaningless without it.
            if (!consumable->is_object() || count == consumable->end() ||
                !count->is_number_unsigned() || count->get<uint64_t>() == 0 ||
                count->get<uint64_t>() > std::numeric_limits<int32_t>::max()) {
                return Fail(path + "/Consumable/UsageCount", "must be a whole number >= 1");
            }
            out.usageCount = count->get<int32_t>();
        }
        // Unlike the optional fields above, an explicit null is refused here.
        if (const auto stackable = item.find("IsStackable"); stackable != item.end()) {
            if (!stackable->is_boolean()) {
                return Fail(path + "/IsStackable", "must be true or false");
            }
            out.isStackable = stackable->get<bool>();
        }
        // Copies the whole item, so keys that are not checked here are sent on unchanged. The
        // defaults below fill only missing keys.
        out.wire = item;
        // The SDK models have non-nullable fields for these: always send them.
        for (const char* flag :
             {"CanBecomeCharacter", "IsStackable", "IsTradable", "IsLimitedEdition"}) {
            if (!out.wire.contains(flag)) {
                out.wire[flag] = false;
            }
        }
        if (!out.wire.contains("InitialLimitedEditionCount")) {
            out.wire["InitialLimitedEditionCount"] = 0;
        }
        return true;
    }
};

}  // namespace

bool CatalogItem::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// No value means the item has no price in this currency, which differs from a price of 0.
std::optional<uint32_t> CatalogItem::PriceIn(const std::string& currency) const {
    const auto it = virtualCurrencyPrices.find(currency);
    if (it == virtualCurrencyPrices.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<Catalog> Catalog::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    // An empty file gives empty text, which Parse then refuses as not being a JSON object.
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<Catalog> Catalog::Parse(const std::string& text, const std::string& sourceName,
                                      std::string& error) {
    Reader reader{sourceName, error};
    // With exceptions turned off, malformed text gives a discarded value, which gets the same
    // message as a root that is not an object.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Fail("/", "must be a JSON object");
        return std::nullopt;
    }
    Catalog catalog;
    const auto version = root.find("CatalogVersion");
    if (version == root.end() || !version->is_string() ||
        version->get_ref<const std::string&>().empty()) {
        reader.Fail("/CatalogVersion", "must be a non-empty string");
        return std::nullopt;
    }
    catalog.version_ = version->get<std::string>();
    const auto items = root.find("Catalog");
    if (items == root.end() || !items->is_array()) {
        reader.Fail("/Catalog", "must be an array of catalogue items");
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < items->size(); ++i) {
        const std::string path = "/Catalog/" + std::to_string(i);
        CatalogItem item;
        if (!reader.Item((*items)[i], path, item)) {
            return std::nullopt;
        }
        // The later item is the one reported: if items 0 and 3 are both "sword", the path is
        // /Catalog/3/ItemId. Find relies on ids being unique.
        if (!seen.insert(item.itemId).second) {
            reader.Fail(path + "/ItemId", "duplicates " + item.itemId);
            return std::nullopt;
        }
        // Replaces any version the item itself carried, so every item is sent with the root's
        // version.
        item.wire["CatalogVersion"] = catalog.version_;
        catalog.items_.push_back(std::move(item));
    }
    return catalog;
}

// Scans the items in order and returns null for an unknown id. The pointer refers to the
// catalogue's own item, so it must not outlive the catalogue.
const CatalogItem* Catalog::Find(const std::string& itemId) const {
    for (const CatalogItem& item : items_) {
        if (item.itemId == itemId) {
            return &item;
        }
    }
    return nullptr;
}

nlohmann::json Catalog::ToWire() const {
    json list = json::array();
    for (const CatalogItem& item : items_) {
        list.push_back(item.wire);
    }
    return list;
}

}  // namespace orvane::server
