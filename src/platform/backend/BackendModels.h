/*
 * Plain value types that carry backend calls and their answers between the game and the JSON code,
 * where ToJson reads a request and FromJson fills the matching result. In a request, optional
 * separates a field left unset from one set to false, zero or empty. In a result, it marks values
 * whose absence a caller may need to notice, so test those before reading them. ItemInstance is
 * shared by the inventory, purchase and receipt results, so a change to it reaches all three.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace orvane::backend {

// Request and result records of the PlayFab Client API calls the game makes, named as on the
// wire. In requests an unset optional field is not sent. In results a text the service left
// out (or sent as null) reads as empty, a missing list or map as empty.

using StringMap = std::map<std::string, std::string>;

// JSON text of an arbitrary value (script parameters and results travel as any JSON).
struct JsonText {
    // Embedded as a value, not quoted as a string: {"amount":10} is sent as an object. Sending a
    // plain text therefore needs its own quotes inside this string. Text that does not parse, or
    // nests too deeply, makes ToJson throw ShapeError.
    std::string text;
    // Compares characters, not JSON meaning, so {"a":1} and { "a": 1 } count as different.
    bool operator==(const JsonText&) const = default;
};

// Travels by name, not by number: Public is sent as "Public".
enum class UserDataPermission { Private, Public };
enum class CloudScriptRevisionOption { Live, Latest, Specific };

// --- Shared records ---

struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<DateTime> PurchaseDate;
    std::optional<DateTime> Expiration;
    // None when the service sends null, which is not the same as 0 uses left.
    std::optional<int32_t> RemainingUses;
    std::optional<int32_t> UsesIncrementedBy;
    std::string UnitCurrency;
    // Unsigned, so a negative price in an answer is refused with a ShapeError and not wrapped to a
    // huge number.
    uint32_t UnitPrice = 0;
    std::string BundleParent;
    std::vector<std::string> BundleContents;
    std::string Annotation;
    StringMap CustomData;
};

struct CatalogItemConsumableInfo {
    std::optional<uint32_t> UsageCount;
    std::optional<uint32_t> UsagePeriod;
    std::string UsagePeriodGroup;
};

struct CatalogItemBundleInfo {
    std::vector<std::string> BundledItems;
    std::vector<std::string> BundledResultTables;
    // Currency code to amount, such as SC to 50. The amounts are unsigned, while the player's
    // balances in GetUserInventoryResult are signed.
    std::map<std::string, uint32_t> BundledVirtualCurrencies;
};

struct CatalogItemContainerInfo {
    std::string KeyItemId;
    std::vector<std::string> ItemContents;
    std::vector<std::string> ResultTableContents;
    std::map<std::string, uint32_t> VirtualCurrencyContents;
};

struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::string Description;
    std::string ItemImageUrl;
    std::map<std::string, uint32_t> VirtualCurrencyPrices;
    std::map<std::string, uint32_t> RealCurrencyPrices;
    std::vector<std::string> Tags;
    // One text here, unlike the key and value map of the same name in ItemInstance.
    std::string CustomData;
    // These three parts do not exclude one another: a pack of gems can be consumable and a bundle
    // at once. Check each for a value before using it.
    std::optional<CatalogItemConsumableInfo> Consumable;
    std::optional<CatalogItemBundleInfo> Bundle;
    std::optional<CatalogItemContainerInfo> Container;
    bool CanBecomeCharacter = false;
    bool IsStackable = false;
    bool IsTradable = false;
    bool IsLimitedEdition = false;
    int32_t InitialLimitedEditionCount = 0;
};

// --- LoginWithAndroidDeviceID ---

// Which parts of the player's record a login should bring back in InfoResultPayload.
struct GetPlayerCombinedInfoRequestParams {
    // The flags start as false, so a caller turns on just the parts it wants.
    bool GetCharacterInventories = false;
    bool GetCharacterList = false;
    bool GetPlayerProfile = false;
    bool GetPlayerStatistics = false;
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetUserData = false;
    bool GetUserInventory = false;
    bool GetUserReadOnlyData = false;
    bool GetUserVirtualCurrency = false;
};

struct LoginWithAndroidDeviceIDRequest {
    // Filled from the client's settings when empty.
    std::string TitleId;
    std::optional<std::string> AndroidDeviceId;
    std::optional<std::string> AndroidDevice;
    std::optional<std::string> OS;
    // Has three states: unset leaves the field out of the request, while false is an explicit
    // choice that is sent.
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
    std::optional<StringMap> CustomTags;
};

struct EntityKey {
    std::string Id;
    std::string Type;
};

struct EntityTokenResponse {
    std::string EntityToken;
    std::optional<DateTime> TokenExpiration;
    std::optional<EntityKey> Entity;
};

struct UserSettings {
    bool GatherDeviceInfo = false;
    bool GatherFocusInfo = false;
    bool NeedsAttribution = false;
};

struct TreatmentVariable {
    std::string Name;
    std::string Value;
};

struct TreatmentAssignmentInfo {
    std::vector<std::string> Variants;
    std::vector<TreatmentVariable> Variables;
};

struct LoginResult {
    std::string PlayFabId;
    // Stands for the player's session to the service, so keep it out of logs and off unencrypted
    // connections.
    std::string SessionTicket;
    bool NewlyCreated = false;
    std::optional<EntityTokenResponse> EntityToken;
    std::optional<DateTime> LastLoginTime;
    std::optional<UserSettings> SettingsForUser;
    std::optional<TreatmentAssignmentInfo> TreatmentAssignment;
    // Only when asked for; kept as JSON, as the game reads none of it.
    std::optional<JsonText> InfoResultPayload;
};

// --- GetTime ---

struct GetTimeRequest {};

struct GetTimeResult {
    DateTime Time;
};

// --- GetUserData / UpdateUserData ---

struct GetUserDataRequest {
    // Unset leaves the field out, so a default request is an empty object. The optional keeps "no
    // list given" apart from "a list with no keys".
    std::optional<std::vector<std::string>> Keys;
    std::optional<std::string> PlayFabId;
    // Takes the DataVersion of an earlier GetUserDataResult, which has the same type, so that
    // unchanged data need not be sent again.
    std::optional<uint32_t> IfChangedFromDataVersion;
};

struct UserDataRecord {
    // Text even when it holds JSON, as with {"a":1} stored under project1; the reader has to parse
    // it as a further step.
    std::string Value;
    DateTime LastUpdated;
    std::optional<UserDataPermission> Permission;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    uint32_t DataVersion = 0;
};

struct UpdateUserDataRequest {
    // A key mapped to none is deleted (sent as null).
    std::optional<std::map<std::string, std::optional<std::string>>> Data;
    // A second way to delete, by naming keys, next to mapping a key to none in Data.
    std::optional<std::vector<std::string>> KeysToRemove;
    std::optional<UserDataPermission> Permission;
    std::optional<StringMap> CustomTags;
};

struct UpdateUserDataResult {
    uint32_t DataVersion = 0;
};

// --- GetUserInventory / GetCatalogItems ---

struct GetUserInventoryRequest {
    std::optional<StringMap> CustomTags;
};

struct VirtualCurrencyRechargeTime {
    int32_t SecondsToRecharge = 0;
    DateTime RechargeTime;
    int32_t RechargeMax = 0;
};

struct GetUserInventoryResult {
    std::vector<ItemInstance> Inventory;
    // Balances must fit in int32_t. An answer of 3000000000 is refused with an error naming
    // data.VirtualCurrency.SC, where a plain cast would typically give -1294967296.
    std::map<std::string, int32_t> VirtualCurrency;
    // Empty when the service sends null, so a currency with a balance may have no entry here; look
    // it up with find.
    std::map<std::string, VirtualCurrencyRechargeTime> VirtualCurrencyRechargeTimes;
};

struct GetCatalogItemsRequest {
    std::optional<std::string> CatalogVersion;
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> Catalog;
};

// --- PurchaseItem / ConsumeItem ---

struct PurchaseItemRequest {
    std::string ItemId;
    std::string VirtualCurrency;
    int32_t Price = 0;
    std::optional<std::string> CatalogVersion;
    std::optional<std::string> StoreId;
    std::optional<std::string> CharacterId;
    std::optional<StringMap> CustomTags;
};

struct PurchaseItemResult {
    std::vector<ItemInstance> Items;
};

struct ConsumeItemRequest {
    std::string ItemInstanceId;
    // Starts at 0 and is not optional, so a forgotten count cannot be told from a chosen one; the
    // caller has to set it.
    int32_t ConsumeCount = 0;
    std::optional<std::string> CharacterId;
    std::optional<StringMap> CustomTags;
};

struct ConsumeItemResult {
    std::string ItemInstanceId;
    int32_t RemainingUses = 0;
};

// --- ExecuteCloudScript ---

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    std::optional<JsonText> FunctionParameter;
    std::optional<bool> GeneratePlayStreamEvent;
    std::optional<CloudScriptRevisionOption> RevisionSelection;
    // Goes with RevisionSelection set to Specific. Nothing in the record ties the two together, so
    // the caller has to set both.
    std::optional<int32_t> SpecificRevision;
    std::optional<StringMap> CustomTags;
};

struct LogStatement {
    std::string Level;
    std::string Message;
    std::optional<JsonText> Data;
};

struct ScriptExecutionError {
    // The kind of failure, such as JavascriptException, with the details in Message.
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    int32_t Revision = 0;
    // The script's return value as compact JSON text ("true"); none when absent or null.
    std::optional<JsonText> FunctionResult;
    // Look here when FunctionResult is none: true means that the script did return a value, but
    // one too large to send back.
    std::optional<bool> FunctionResultTooLarge;
    std::vector<LogStatement> Logs;
    std::optional<bool> LogsTooLarge;
    double ExecutionTimeSeconds = 0;
    double ProcessorTimeSeconds = 0;
    uint32_t MemoryConsumedBytes = 0;
    int32_t APIRequestsIssued = 0;
    int32_t HttpRequestsIssued = 0;
    // Set when the script failed; the call itself still succeeds.
    std::optional<ScriptExecutionError> Error;
};

// --- ValidateGooglePlayPurchase ---

struct ValidateGooglePlayPurchaseRequest {
    // Pass the receipt exactly as Google Play delivered it. Signature covers these very
    // characters, so parsing and rewriting the JSON would break the check.
    std::string ReceiptJson;
    std::string Signature;
    std::optional<std::string> CurrencyCode;
    std::optional<uint32_t> PurchasePrice;
    std::optional<std::string> CatalogVersion;
    std::optional<StringMap> CustomTags;
};

struct PurchaseReceiptFulfillment {
    std::vector<ItemInstance> FulfilledItems;
    std::string RecordedPriceSource;
    std::string RecordedTransactionCurrency;
    std::optional<uint32_t> RecordedTransactionTotal;
};

struct ValidateGooglePlayPurchaseResult {
    std::vector<PurchaseReceiptFulfillment> Fulfillments;
};

// --- AndroidDevicePushNotificationRegistration ---

struct AndroidDevicePushNotificationRegistrationRequest {
    std::string DeviceToken;
    std::optional<bool> SendPushNotificationConfirmation;
    std::optional<std::string> ConfirmationMessage;
};

// Has no fields, but gives the call a result type of its own, so it fits the same FromJson
// overload pattern as the others.
struct AndroidDevicePushNotificationRegistrationResult {};

}  // namespace orvane::backend
