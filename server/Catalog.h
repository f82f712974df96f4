#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::server {

// One item of the title's catalogue, with the fields the server's rules read.
struct CatalogItem {
    std::string itemId;
    std::string itemClass;
    std::string displayName;
    std::vector<std::string> tags;
    std::map<std::string, uint32_t> virtualCurrencyPrices;
    std::map<std::string, uint32_t> bundledVirtualCurrencies;
    // Uses an instance gets; none for items that are never consumed.
    std::optional<int32_t> usageCount;
    bool isStackable = false;
    // The item as it goes out in GetCatalogItems.
    nlohmann::json wire;

    bool HasTag(const std::string& tag) const;
    std::optional<uint32_t> PriceIn(const std::string& currency) const;
};

// The catalogue, authored as {"CatalogVersion": ..., "Catalog": [CatalogItem...]} in PlayFab's
// own field names, so it could be uploaded to a real title unchanged.
class Catalog {
public:
    static std::optional<Catalog> Load(const std::string& path, std::string& error);
    static std::optional<Catalog> Parse(const std::string& text, const std::string& sourceName,
                                        std::string& error);

    const std::string& version() const { return version_; }
    const CatalogItem* Find(const std::string& itemId) const;
    nlohmann::json ToWire() const;

private:
    std::string version_;
    std::vector<CatalogItem> items_;
};

}  // namespace orvane::server
