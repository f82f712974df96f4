#pragma once

#include <functional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/rules/DisasterRewards.h"
#include "server/ApiError.h"

namespace orvane::server {

class Catalog;
class GooglePlayKey;
class Store;
struct ItemInstance;

struct ClientApiConfig {
    // When set, logins must name this title.
    std::string titleId;
    // When set, receipts must come from this app.
    std::string googlePlayPackageName;
};

struct ApiResponse {
    int httpStatus = 200;
    nlohmann::json body;
};

// The PlayFab Client API calls the game makes, over the server's store. Knows nothing of
// HTTP: the transport hands it the path, the X-Authorization header and the parsed body.
class ClientApi {
public:
    using LogFn = std::function<void(const std::string&)>;

    ClientApi(Store& store, const Catalog& catalog, const DisasterRewardTables& tables,
              const GooglePlayKey* googlePlayKey, ClientApiConfig config, LogFn log);

    static bool Serves(const std::string& path);
    ApiResponse Handle(const std::string& path, const std::string& sessionTicket,
                       const nlohmann::json& body);

    // How long a session ticket stays valid.
    static constexpr int64_t kSessionMs = 24LL * 60 * 60 * 1000;
    // PlayFab's per-request and per-player user-data limits (title defaults).
    static constexpr size_t kMaxKeysPerUpdate = 10;
    static constexpr size_t kMaxKeysPerPlayer = 200;
    static constexpr size_t kMaxKeyLength = 100;
    static constexpr size_t kMaxValueBytes = 300000;

private:
    using Answer = std::variant<nlohmann::json, ApiError>;

    Answer Login(const nlohmann::json& body);
    Answer GetTime(const std::string& player, const nlohmann::json& body);
    Answer GetUserData(const std::string& player, const nlohmann::json& body);
    Answer UpdateUserData(const std::string& player, const nlohmann::json& body);
    Answer GetUserInventory(const std::string& player, const nlohmann::json& body);
    Answer GetCatalogItems(const std::string& player, const nlohmann::json& body);
    Answer PurchaseItem(const std::string& player, const nlohmann::json& body);
    Answer ConsumeItem(const std::string& player, const nlohmann::json& body);
    Answer ExecuteCloudScript(const std::string& player, const nlohmann::json& body);
    Answer ValidateGooglePlayPurchase(const std::string& player, const nlohmann::json& body);
    Answer RegisterPush(const std::string& player, const nlohmann::json& body);

    std::optional<ApiError> CheckCatalogVersion(const nlohmann::json& body) const;

    Store& store_;
    const Catalog& catalog_;
    const DisasterRewardTables& tables_;
    const GooglePlayKey* googlePlayKey_;
    ClientApiConfig config_;
    LogFn log_;
};

nlohmann::json ItemInstanceToWire(const ItemInstance& item);

}  // namespace orvane::server
