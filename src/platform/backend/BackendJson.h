#pragma once

// The wire form of the backend records. Internal to the client and its tests: it brings in
// nlohmann::json, which the public headers keep out.

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendModels.h"
#include "platform/backend/PlayFabError.h"

namespace orvane::backend::wire {

// A request or result that does not have the shape the API gives it.
class ShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json ToJson(const LoginWithAndroidDeviceIDRequest& request);
nlohmann::json ToJson(const GetTimeRequest& request);
nlohmann::json ToJson(const GetUserDataRequest& request);
nlohmann::json ToJson(const UpdateUserDataRequest& request);
nlohmann::json ToJson(const GetUserInventoryRequest& request);
nlohmann::json ToJson(const GetCatalogItemsRequest& request);
nlohmann::json ToJson(const PurchaseItemRequest& request);
nlohmann::json ToJson(const ConsumeItemRequest& request);
// Throws ShapeError when FunctionParameter is not JSON text.
nlohmann::json ToJson(const ExecuteCloudScriptRequest& request);
nlohmann::json ToJson(const ValidateGooglePlayPurchaseRequest& request);
nlohmann::json ToJson(const AndroidDevicePushNotificationRegistrationRequest& request);

// Each reads a result from the envelope's `data`; throws ShapeError naming the bad field.
void FromJson(const nlohmann::json& data, LoginResult& out);
void FromJson(const nlohmann::json& data, GetTimeResult& out);
void FromJson(const nlohmann::json& data, GetUserDataResult& out);
void FromJson(const nlohmann::json& data, UpdateUserDataResult& out);
void FromJson(const nlohmann::json& data, GetUserInventoryResult& out);
void FromJson(const nlohmann::json& data, GetCatalogItemsResult& out);
void FromJson(const nlohmann::json& data, PurchaseItemResult& out);
void FromJson(const nlohmann::json& data, ConsumeItemResult& out);
void FromJson(const nlohmann::json& data, ExecuteCloudScriptResult& out);
void FromJson(const nlohmann::json& data, ValidateGooglePlayPurchaseResult& out);
void FromJson(const nlohmann::json& data, AndroidDevicePushNotificationRegistrationResult& out);

// Reads an answer body. On success (`code` 200) returns none and sets `data` (an empty
// object when the service sent none); otherwise returns the error the answer stands for:
// the service's error envelope, or JsonParseError for a body that is not JSON or not an
// envelope. `httpStatus` is the HTTP status line's code.
std::optional<PlayFabError> ReadEnvelope(long httpStatus, const std::string& body,
                                         const std::string& requestId, nlohmann::json& data);

}  // namespace orvane::backend::wire
