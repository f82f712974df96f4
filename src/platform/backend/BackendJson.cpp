/*
 * Converts between the backend's JSON and the request and result structs. ToJson builds a request
 * body through Put and Value. An answer goes first to ReadEnvelope, which either hands out its
 * data member or turns the answer into a PlayFabError; on success FromJson fills a result from
 * that data through Fields and the Read overloads. A mismatch is thrown as ShapeError with the
 * path of the member, so callers must catch it and drop the result, which may be half filled by
 * then.
 */
#include "platform/backend/BackendJson.h"

#include <limits>

#include "platform/backend/IsoDateTime.h"
#include "platform/backend/JsonLimits.h"

namespace orvane::backend::wire {

using nlohmann::json;

namespace {

// Being noreturn, it lets the readers go on after a failed check without an else or a return. A
// message reads like "data.Time: expected an ISO 8601 date-time".
[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw ShapeError(path + ": expected " + expected);
}

// --- Reading. Scalars and records first, so the container templates below find them. ---

void Read(const json& v, const std::string& path, std::string& out);
// A reader for a new type has to be declared in this list too. Neither the built-in types nor
// records from the enclosing namespace lead argument-dependent lookup into this one, so a template
// below would not find an overload that is declared after it.
void Read(const json& v, const std::string& path, bool& out);
void Read(const json& v, const std::string& path, int32_t& out);
void Read(const json& v, const std::string& path, uint32_t& out);
void Read(const json& v, const std::string& path, double& out);
void Read(const json& v, const std::string& path, DateTime& out);
void Read(const json& v, const std::string& path, JsonText& out);
void Read(const json& v, const std::string& path, UserDataPermission& out);
void Read(const json& v, const std::string& path, ItemInstance& out);
void Read(const json& v, const std::string& path, CatalogItemConsumableInfo& out);
void Read(const json& v, const std::string& path, CatalogItemBundleInfo& out);
void Read(const json& v, const std::string& path, CatalogItemContainerInfo& out);
void Read(const json& v, const std::string& path, CatalogItem& out);
void Read(const json& v, const std::string& path, EntityKey& out);
void Read(const json& v, const std::string& path, EntityTokenResponse& out);
void Read(const json& v, const std::string& path, UserSettings& out);
void Read(const json& v, const std::string& path, TreatmentVariable& out);
void Read(const json& v, const std::string& path, TreatmentAssignmentInfo& out);
void Read(const json& v, const std::string& path, UserDataRecord& out);
void Read(const json& v, const std::string& path, VirtualCurrencyRechargeTime& out);
void Read(const json& v, const std::string& path, LogStatement& out);
void Read(const json& v, const std::string& path, ScriptExecutionError& out);
void Read(const json& v, const std::string& path, PurchaseReceiptFulfillment& out);

// The containers can nest in one another, such as an optional list or a map of lists, so all three
// are declared before the first one is defined.
template <class T>
void Read(const json& v, const std::string& path, std::optional<T>& out);
template <class T>
void Read(const json& v, const std::string& path, std::vector<T>& out);
template <class T>
void Read(const json& v, const std::string& path, std::map<std::string, T>& out);

// The value is read into a local first, so a failed read leaves the optional as it was. A null
// member does not get here from Fields, which treats it as absent.
template <class T>
void Read(const json& v, const std::string& path, std::optional<T>& out) {
    T value{};
    Read(v, path, value);
    out = std::move(value);
}

// Elements do not get the null handling of Fields: a null in a list of texts is refused with
// "expected a text". The path grows by the position counted from 0, as in data.Items[2]. If a
// later element fails, the earlier ones are already in the list.
template <class T>
void Read(const json& v, const std::string& path, std::vector<T>& out) {
    if (!v.is_array()) {
        Fail(path, "a list");
    }
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        // A fresh value for each element keeps members that one record leaves out from taking over
        // those of the record before it.
        T value{};
        Read(v[i], path + "[" + std::to_string(i) + "]", value);
        out.push_back(std::move(value));
    }
}

// Reads an object with free keys, where each key becomes part of the path: a wrong value under
// "GM" in data.VirtualCurrency is reported as data.VirtualCurrency.GM.
template <class T>
void Read(const json& v, const std::string& path, std::map<std::string, T>& out) {
    if (!v.is_object()) {
        Fail(path, "an object");
    }
    out.clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        T value{};
        Read(it.value(), path + "." + it.key(), value);
        out.emplace(it.key(), std::move(value));
    }
}

// The members of one object; null members count as absent, as the SDKs send them.
class Fields {
public:
    // Keeps a reference to the JSON value, so an instance must not outlive it. The readers here
    // use it as a local or a temporary within one call.
    Fields(const json& v, std::string path) : v_(v), path_(std::move(path)) {
        // By now the path parameter has been moved from, so the message has to use the member.
        if (!v.is_object()) {
            Fail(path_, "an object");
        }
    }
    // Optional is about presence only: a member of the wrong type still throws. When the member is
    // absent, the target keeps what it held, so results should start out with their defaults.
    template <class T>
    void Optional(const char* key, T& out) const {
        if (const json* member = Find(key)) {
            Read(*member, path_ + "." + key, out);
        }
    }
    // For members without which the result has no meaning. A null counts as missing here too and
    // gives a message such as "data.DataVersion: missing".
    template <class T>
    void Required(const char* key, T& out) const {
        const json* member = Find(key);
        if (!member) {
            throw ShapeError(path_ + "." + key + ": missing");
        }
        Read(*member, path_ + "." + key, out);
    }

private:
    // The pointer leads into the JSON value itself and stays valid only as long as that value is
    // unchanged.
    const json* Find(const char* key) const {
        const auto it = v_.find(key);
        return it == v_.end() || it->is_null() ? nullptr : &*it;
    }
    const json& v_;
    std::string path_;
};

void Read(const json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) {
        Fail(path, "a text");
    }
    out = v.get<std::string>();
}

void Read(const json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) {
        Fail(path, "true or false");
    }
    out = v.get<bool>();
}

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer is true for both, so the unsigned test must come first. For int32_t,
// 3000000000 is above 2147483647 and falls through to Fail, while uint32_t accepts it. For
// uint32_t, -1 takes the signed branch and is below the minimum of 0. A number written as 1.0 is a
// float, matches neither branch and is refused.
template <class Int>
void ReadInteger(const json& v, const std::string& path, Int& out) {
    if (v.is_number_unsigned()) {
        const auto value = v.get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            out = static_cast<Int>(value);
            return;
        }
    } else if (v.is_number_integer()) {
        const auto value = v.get<int64_t>();
        if (value >= static_cast<int64_t>(std::numeric_limits<Int>::min()) &&
            value <= static_cast<int64_t>(std::numeric_limits<Int>::max())) {
            out = static_cast<Int>(value);
            return;
        }
    }
    Fail(path,
         std::numeric_limits<Int>::is_signed ? "a 32-bit integer" : "an unsigned 32-bit integer");
}

void Read(const json& v, const std::string& path, int32_t& out) {
    ReadInteger(v, path, out);
}
void Read(const json& v, const std::string& path, uint32_t& out) {
    ReadInteger(v, path, out);
}

// Integers are accepted too, so 5 and 5.0 read the same.
void Read(const json& v, const std::string& path, double& out) {
    if (!v.is_number()) {
        Fail(path, "a number");
    }
    out = v.get<double>();
}

// Has two refusals, so the message tells a value that is not a text from a text that does not
// parse as a date-time.
void Read(const json& v, const std::string& path, DateTime& out) {
    if (!v.is_string()) {
        Fail(path, "a date-time text");
    }
    const auto parsed = ParseIsoDateTime(v.get_ref<const std::string&>());
    if (!parsed) {
        Fail(path, "an ISO 8601 date-time");
    }
    out = *parsed;
}

// Takes a value of any kind and keeps it as text, so there is no mismatch to report and no use for
// the path. The text is written anew: whitespace is gone, object keys are sorted, and a JSON
// string keeps its quotes. Dumping recurses once per level, which is why ReadEnvelope limits the
// depth beforehand.
void Read(const json& v, const std::string&, JsonText& out) {
    out.text = v.dump();
}

// Comparing a JSON value with a text is false for any other type, so a number or a list ends in
// Fail as well. Upper and lower case matter.
void Read(const json& v, const std::string& path, UserDataPermission& out) {
    if (v == "Private") {
        out = UserDataPermission::Private;
    } else if (v == "Public") {
        out = UserDataPermission::Public;
    } else {
        Fail(path, "\"Private\" or \"Public\"");
    }
}

// No member is required, so an item without an ID is still accepted and keeps the default there.
// As in the other records, members that are not named here are ignored.
void Read(const json& v, const std::string& path, ItemInstance& out) {
    const Fields f(v, path);
    f.Optional("ItemId", out.ItemId);
    f.Optional("ItemInstanceId", out.ItemInstanceId);
    f.Optional("ItemClass", out.ItemClass);
    f.Optional("CatalogVersion", out.CatalogVersion);
    f.Optional("DisplayName", out.DisplayName);
    f.Optional("PurchaseDate", out.PurchaseDate);
    f.Optional("Expiration", out.Expiration);
    f.Optional("RemainingUses", out.RemainingUses);
    f.Optional("UsesIncrementedBy", out.UsesIncrementedBy);
    f.Optional("UnitCurrency", out.UnitCurrency);
    f.Optional("UnitPrice", out.UnitPrice);
    f.Optional("BundleParent", out.BundleParent);
    f.Optional("BundleContents", out.BundleContents);
    f.Optional("Annotation", out.Annotation);
    f.Optional("CustomData", out.CustomData);
}

void Read(const json& v, const std::string& path, CatalogItemConsumableInfo& out) {
    const Fields f(v, path);
    f.Optional("UsageCount", out.UsageCount);
    f.Optional("UsagePeriod", out.UsagePeriod);
    f.Optional("UsagePeriodGroup", out.UsagePeriodGroup);
}

void Read(const json& v, const std::string& path, CatalogItemBundleInfo& out) {
    const Fields f(v, path);
    f.Optional("BundledItems", out.BundledItems);
    f.Optional("BundledResultTables", out.BundledResultTables);
    f.Optional("BundledVirtualCurrencies", out.BundledVirtualCurrencies);
}

void Read(const json& v, const std::string& path, CatalogItemContainerInfo& out) {
    const Fields f(v, path);
    f.Optional("KeyItemId", out.KeyItemId);
    f.Optional("ItemContents", out.ItemContents);
    f.Optional("ResultTableContents", out.ResultTableContents);
    f.Optional("VirtualCurrencyContents", out.VirtualCurrencyContents);
}

// The ID is the one member an entry must have. The exception leaves the surrounding list as well,
// so a single entry without it fails the whole catalog.
void Read(const json& v, const std::string& path, CatalogItem& out) {
    const Fields f(v, path);
    f.Required("ItemId", out.ItemId);
    f.Optional("ItemClass", out.ItemClass);
    f.Optional("CatalogVersion", out.CatalogVersion);
    f.Optional("DisplayName", out.DisplayName);
    f.Optional("Description", out.Description);
    f.Optional("ItemImageUrl", out.ItemImageUrl);
    f.Optional("VirtualCurrencyPrices", out.VirtualCurrencyPrices);
    f.Optional("RealCurrencyPrices", out.RealCurrencyPrices);
    f.Optional("Tags", out.Tags);
    f.Optional("CustomData", out.CustomData);
    f.Optional("Consumable", out.Consumable);
    f.Optional("Bundle", out.Bundle);
    f.Optional("Container", out.Container);
    f.Optional("CanBecomeCharacter", out.CanBecomeCharacter);
    f.Optional("IsStackable", out.IsStackable);
    f.Optional("IsTradable", out.IsTradable);
    f.Optional("IsLimitedEdition", out.IsLimitedEdition);
    f.Optional("InitialLimitedEditionCount", out.InitialLimitedEditionCount);
}

void Read(const json& v, const std::string& path, EntityKey& out) {
    const Fields f(v, path);
    f.Optional("Id", out.Id);
    f.Optional("Type", out.Type);
}

// Nested records extend the path, so a wrong type deep inside a login answer is reported as
// data.EntityToken.Entity.Id.
void Read(const json& v, const std::string& path, EntityTokenResponse& out) {
    const Fields f(v, path);
    f.Optional("EntityToken", out.EntityToken);
    f.Optional("TokenExpiration", out.TokenExpiration);
    f.Optional("Entity", out.Entity);
}

void Read(const json& v, const std::string& path, UserSettings& out) {
    const Fields f(v, path);
    f.Optional("GatherDeviceInfo", out.GatherDeviceInfo);
    f.Optional("GatherFocusInfo", out.GatherFocusInfo);
    f.Optional("NeedsAttribution", out.NeedsAttribution);
}

void Read(const json& v, const std::string& path, TreatmentVariable& out) {
    const Fields f(v, path);
    f.Optional("Name", out.Name);
    f.Optional("Value", out.Value);
}

void Read(const json& v, const std::string& path, TreatmentAssignmentInfo& out) {
    const Fields f(v, path);
    f.Optional("Variants", out.Variants);
    f.Optional("Variables", out.Variables);
}

// An absent permission keeps the default, but a name other than the two known ones refuses the
// whole answer and not just this record.
void Read(const json& v, const std::string& path, UserDataRecord& out) {
    const Fields f(v, path);
    f.Optional("Value", out.Value);
    f.Optional("LastUpdated", out.LastUpdated);
    f.Optional("Permission", out.Permission);
}

void Read(const json& v, const std::string& path, VirtualCurrencyRechargeTime& out) {
    const Fields f(v, path);
    f.Optional("SecondsToRecharge", out.SecondsToRecharge);
    f.Optional("RechargeTime", out.RechargeTime);
    f.Optional("RechargeMax", out.RechargeMax);
}

void Read(const json& v, const std::string& path, LogStatement& out) {
    const Fields f(v, path);
    f.Optional("Level", out.Level);
    f.Optional("Message", out.Message);
    f.Optional("Data", out.Data);
}

void Read(const json& v, const std::string& path, ScriptExecutionError& out) {
    const Fields f(v, path);
    f.Optional("Error", out.Error);
    f.Optional("Message", out.Message);
    f.Optional("StackTrace", out.StackTrace);
}

void Read(const json& v, const std::string& path, PurchaseReceiptFulfillment& out) {
    const Fields f(v, path);
    f.Optional("FulfilledItems", out.FulfilledItems);
    f.Optional("RecordedPriceSource", out.RecordedPriceSource);
    f.Optional("RecordedTransactionCurrency", out.RecordedTransactionCurrency);
    f.Optional("RecordedTransactionTotal", out.RecordedTransactionTotal);
}

// --- Writing: only fields that are set go on the wire. ---

json Value(const std::string& v) {
    return v;
}
// A string literal passed to Value would pick this overload, because pointer to bool is a built-in
// conversion and ranks above building a std::string. Pass texts as std::string.
json Value(bool v) {
    return v;
}
json Value(int32_t v) {
    return v;
}
json Value(uint32_t v) {
    return v;
}
json Value(const StringMap& v) {
    return json(v);
}
json Value(const std::vector<std::string>& v) {
    return json(v);
}
// Whatever is not Public is written as Private, so an unexpected value never widens access.
json Value(UserDataPermission v) {
    return v == UserDataPermission::Public ? "Public" : "Private";
}
// Live leaves the switch and shares the final return with values outside the enum. With no default
// label, compilers can warn when a new enumerator is not handled.
json Value(CloudScriptRevisionOption v) {
    switch (v) {
        case CloudScriptRevisionOption::Latest:
            return "Latest";
        case CloudScriptRevisionOption::Specific:
            return "Specific";
        case CloudScriptRevisionOption::Live:
            break;
    }
    return "Live";
}
// Each inner pair starts with a text, which makes the JSON library build an object from the list
// and not an array. The flags are written whether they are true or false.
json Value(const GetPlayerCombinedInfoRequestParams& v) {
    return {{"GetCharacterInventories", v.GetCharacterInventories},
            {"GetCharacterList", v.GetCharacterList},
            {"GetPlayerProfile", v.GetPlayerProfile},
            {"GetPlayerStatistics", v.GetPlayerStatistics},
            {"GetTitleData", v.GetTitleData},
            {"GetUserAccountInfo", v.GetUserAccountInfo},
            {"GetUserData", v.GetUserData},
            {"GetUserInventory", v.GetUserInventory},
            {"GetUserReadOnlyData", v.GetUserReadOnlyData},
            {"GetUserVirtualCurrency", v.GetUserVirtualCurrency}};
}
// Embeds the text as a JSON value and not as a quoted string: the text {"a":1} goes out as an
// object with the member a. No path is passed in, so the messages name the request field
// themselves.
json Value(const JsonText& v) {
    if (!JsonDepthWithin(v.text)) {
        throw ShapeError("FunctionParameter: nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels");
    }
    // With exceptions turned off, a text that does not parse comes back as a discarded value,
    // which the next check turns into a ShapeError.
    json parsed = json::parse(v.text, nullptr, false);
    if (parsed.is_discarded()) {
        throw ShapeError("FunctionParameter: not JSON text");
    }
    return parsed;
}
// An entry without a value is written as an explicit null and keeps its key: "a" set to "1" and
// "b" unset give {"a":"1","b":null}. This differs from an unset field, which Put leaves out of the
// request.
json Value(const std::map<std::string, std::optional<std::string>>& v) {
    json out = json::object();
    for (const auto& [key, value] : v) {
        out[key] = value ? json(*value) : json(nullptr);
    }
    return out;
}

// Chosen over the plain version below for optional fields, since it is the more specialised
// template. Only an unset value is skipped; an empty text or a zero that was set is still sent.
template <class T>
void Put(json& j, const char* key, const std::optional<T>& value) {
    if (value) {
        j[key] = Value(*value);
    }
}

// Fields that are not optional are always written, even when they hold an empty text or their
// default.
template <class T>
void Put(json& j, const char* key, const T& value) {
    j[key] = Value(value);
}

}  // namespace

json ToJson(const LoginWithAndroidDeviceIDRequest& r) {
    // Starting from an object matters when no field is set: a default-constructed json would be
    // written as null and not as {}.
    json j = json::object();
    Put(j, "TitleId", r.TitleId);
    Put(j, "AndroidDeviceId", r.AndroidDeviceId);
    Put(j, "AndroidDevice", r.AndroidDevice);
    Put(j, "OS", r.OS);
    Put(j, "CreateAccount", r.CreateAccount);
    Put(j, "InfoRequestParameters", r.InfoRequestParameters);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const GetTimeRequest&) {
    return json::object();
}

json ToJson(const GetUserDataRequest& r) {
    json j = json::object();
    Put(j, "Keys", r.Keys);
    Put(j, "PlayFabId", r.PlayFabId);
    Put(j, "IfChangedFromDataVersion", r.IfChangedFromDataVersion);
    return j;
}

json ToJson(const UpdateUserDataRequest& r) {
    json j = json::object();
    Put(j, "Data", r.Data);
    Put(j, "KeysToRemove", r.KeysToRemove);
    Put(j, "Permission", r.Permission);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const GetUserInventoryRequest& r) {
    json j = json::object();
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const GetCatalogItemsRequest& r) {
    json j = json::object();
    Put(j, "CatalogVersion", r.CatalogVersion);
    return j;
}

json ToJson(const PurchaseItemRequest& r) {
    json j = json::object();
    Put(j, "ItemId", r.ItemId);
    Put(j, "VirtualCurrency", r.VirtualCurrency);
    Put(j, "Price", r.Price);
    Put(j, "CatalogVersion", r.CatalogVersion);
    Put(j, "StoreId", r.StoreId);
    Put(j, "CharacterId", r.CharacterId);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const ConsumeItemRequest& r) {
    json j = json::object();
    Put(j, "ItemInstanceId", r.ItemInstanceId);
    Put(j, "ConsumeCount", r.ConsumeCount);
    Put(j, "CharacterId", r.CharacterId);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

// Can throw ShapeError before anything is sent, because the function parameter is parsed while the
// body is built.
json ToJson(const ExecuteCloudScriptRequest& r) {
    json j = json::object();
    Put(j, "FunctionName", r.FunctionName);
    Put(j, "FunctionParameter", r.FunctionParameter);
    Put(j, "GeneratePlayStreamEvent", r.GeneratePlayStreamEvent);
    Put(j, "RevisionSelection", r.RevisionSelection);
    Put(j, "SpecificRevision", r.SpecificRevision);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const ValidateGooglePlayPurchaseRequest& r) {
    json j = json::object();
    Put(j, "ReceiptJson", r.ReceiptJson);
    Put(j, "Signature", r.Signature);
    Put(j, "CurrencyCode", r.CurrencyCode);
    Put(j, "PurchasePrice", r.PurchasePrice);
    Put(j, "CatalogVersion", r.CatalogVersion);
    Put(j, "CustomTags", r.CustomTags);
    return j;
}

json ToJson(const AndroidDevicePushNotificationRegistrationRequest& r) {
    json j = json::object();
    Put(j, "DeviceToken", r.DeviceToken);
    Put(j, "SendPushNotificationConfirmation", r.SendPushNotificationConfirmation);
    Put(j, "ConfirmationMessage", r.ConfirmationMessage);
    return j;
}

// The ticket is the only member a login cannot do without, so an answer that lacks the others
// still counts as a login.
void FromJson(const json& data, LoginResult& out) {
    const Fields f(data, "data");
    f.Optional("PlayFabId", out.PlayFabId);
    f.Required("SessionTicket", out.SessionTicket);
    f.Optional("NewlyCreated", out.NewlyCreated);
    f.Optional("EntityToken", out.EntityToken);
    f.Optional("LastLoginTime", out.LastLoginTime);
    f.Optional("SettingsForUser", out.SettingsForUser);
    f.Optional("TreatmentAssignment", out.TreatmentAssignment);
    f.Optional("InfoResultPayload", out.InfoResultPayload);
    // An empty text passes Required, which checks only presence and type. Without this check a
    // login could be reported as successful with no usable ticket.
    if (out.SessionTicket.empty()) {
        throw ShapeError("data.SessionTicket: empty");
    }
}

void FromJson(const json& data, GetTimeResult& out) {
    // The root of the path is the name of the envelope's member, so messages show where in the
    // whole answer the value sits.
    Fields(data, "data").Required("Time", out.Time);
}

// Without a Data member the map stays as it was, so no stored data is not an error. The version
// must be there.
void FromJson(const json& data, GetUserDataResult& out) {
    const Fields f(data, "data");
    f.Optional("Data", out.Data);
    f.Required("DataVersion", out.DataVersion);
}

void FromJson(const json& data, UpdateUserDataResult& out) {
    Fields(data, "data").Required("DataVersion", out.DataVersion);
}

void FromJson(const json& data, GetUserInventoryResult& out) {
    const Fields f(data, "data");
    f.Optional("Inventory", out.Inventory);
    f.Optional("VirtualCurrency", out.VirtualCurrency);
    f.Optional("VirtualCurrencyRechargeTimes", out.VirtualCurrencyRechargeTimes);
}

void FromJson(const json& data, GetCatalogItemsResult& out) {
    Fields(data, "data").Optional("Catalog", out.Catalog);
}

void FromJson(const json& data, PurchaseItemResult& out) {
    Fields(data, "data").Optional("Items", out.Items);
}

// The remaining count is required because a missing one could not be told from a default, and the
// caller would take it for the real number of uses left.
void FromJson(const json& data, ConsumeItemResult& out) {
    const Fields f(data, "data");
    f.Optional("ItemInstanceId", out.ItemInstanceId);
    f.Required("RemainingUses", out.RemainingUses);
}

// A failure inside the script is read into Error as part of a successful answer and does not
// become a PlayFabError, so callers have to check that field themselves.
void FromJson(const json& data, ExecuteCloudScriptResult& out) {
    const Fields f(data, "data");
    f.Optional("FunctionName", out.FunctionName);
    f.Optional("Revision", out.Revision);
    f.Optional("FunctionResult", out.FunctionResult);
    f.Optional("FunctionResultTooLarge", out.FunctionResultTooLarge);
    f.Optional("Logs", out.Logs);
    f.Optional("LogsTooLarge", out.LogsTooLarge);
    f.Optional("ExecutionTimeSeconds", out.ExecutionTimeSeconds);
    f.Optional("ProcessorTimeSeconds", out.ProcessorTimeSeconds);
    f.Optional("MemoryConsumedBytes", out.MemoryConsumedBytes);
    f.Optional("APIRequestsIssued", out.APIRequestsIssued);
    f.Optional("HttpRequestsIssued", out.HttpRequestsIssued);
    f.Optional("Error", out.Error);
}

void FromJson(const json& data, ValidateGooglePlayPurchaseResult& out) {
    Fields(data, "data").Optional("Fulfillments", out.Fulfillments);
}

void FromJson(const json& data, AndroidDevicePushNotificationRegistrationResult&) {
    // The temporary exists for its constructor, which refuses data that is not an object. There
    // are no members to read.
    Fields(data, "data");
}

// Returns nothing on success and sets data; on any error data stays untouched. The body
// {"code":200,"data":{"DataVersion":3}} gives data {"DataVersion":3}.
std::optional<PlayFabError> ReadEnvelope(long httpStatus, const std::string& body,
                                         const std::string& requestId, json& data) {
    const auto status = static_cast<int32_t>(httpStatus);
    // Builds the error for an answer that cannot be understood. It carries the HTTP status of the
    // transport, as no code from the body can be relied on at that point.
    const auto unreadable = [&](const std::string& why) {
        PlayFabError error = PlayFabError::Local(PlayFabErrorCode::JsonParseError, status,
                                                 HttpStatusName(status), why);
        error.RequestId = requestId;
        return error;
    };
    // Refused before parsing: what follows copies and dumps the value, once per level.
    if (body.size() > kMaxAnswerBytes) {
        return unreadable("The backend's answer is larger than " + std::to_string(kMaxAnswerBytes) +
                          " bytes (HTTP " + std::to_string(status) + ")");
    }
    if (!JsonDepthWithin(body)) {
        return unreadable("The backend's answer nests deeper than " +
                          std::to_string(kMaxJsonDepth) + " levels (HTTP " +
                          std::to_string(status) + ")");
    }
    json envelope = json::parse(body, nullptr, false);
    if (envelope.is_discarded()) {
        return unreadable("The backend's answer is not JSON (HTTP " + std::to_string(status) + ")");
    }
    // An answer that is not an object has no members to look up, so code becomes the end iterator.
    // The tests below run from left to right, and the iterator is dereferenced only once it is
    // known to point at a member.
    const auto code = envelope.is_object() ? envelope.find("code") : envelope.end();
    if (!envelope.is_object() || code == envelope.end() || !code->is_number_integer()) {
        return unreadable("The backend's answer is not a PlayFab envelope (HTTP " +
                          std::to_string(status) + ")");
    }
    const int64_t codeValue = code->get<int64_t>();
    // The code in the body decides, not the HTTP status: an answer sent with HTTP 200 but with
    // code 400 inside is an error.
    if (codeValue == 200) {
        const auto found = envelope.find("data");
        // Missing or null data becomes an empty object, so FromJson can still run and will name
        // the required member that is missing. Otherwise the value is moved out of the envelope,
        // which saves copying a large tree.
        data = (found == envelope.end() || found->is_null()) ? json::object() : std::move(*found);
        return std::nullopt;
    }

    PlayFabError error;
    // A code from 0 to 999 is kept, so 400 stays 400. Anything else, such as 1234567 or a negative
    // number, gives way to the HTTP status, which also keeps the narrowing to 32 bits within
    // range.
    error.HttpCode = codeValue >= 0 && codeValue < 1000 ? static_cast<int32_t>(codeValue) : status;
    error.RequestId = requestId;
    try {
        const Fields f(envelope, "error");
        f.Optional("status", error.HttpStatus);
        // Set beforehand because Optional leaves its target alone: an answer without an errorCode
        // is reported as ServiceUnavailable.
        int32_t number = static_cast<int32_t>(PlayFabErrorCode::ServiceUnavailable);
        f.Optional("errorCode", number);
        error.Error = static_cast<PlayFabErrorCode>(number);
        f.Optional("error", error.ErrorName);
        f.Optional("errorMessage", error.ErrorMessage);
        // Details are read leniently, past Fields, so an odd entry does not cost the caller the
        // error itself. {"A":["x",3],"B":"y"} gives A the single message x and B the single
        // message y.
        if (const auto details = envelope.find("errorDetails");
            details != envelope.end() && details->is_object()) {
            for (auto it = details->begin(); it != details->end(); ++it) {
                // The lookup creates the entry, so a field's name is kept even when none of its
                // messages is usable.
                auto& messages = error.ErrorDetails[it.key()];
                if (it->is_array()) {
                    for (const auto& message : *it) {
                        if (message.is_string()) {
                            messages.push_back(message.get<std::string>());
                        }
                    }
                } else if (it->is_string()) {
                    messages.push_back(it->get<std::string>());
                }
            }
        }
        uint32_t retryAfter = 0;
        // Presence is tested separately because Optional does not report whether it found
        // anything. That way RetryAfterSeconds is assigned only when the answer names a delay, and
        // a delay of 0 differs from none.
        if (envelope.contains("retryAfterSeconds") && !envelope["retryAfterSeconds"].is_null()) {
            f.Optional("retryAfterSeconds", retryAfter);
            error.RetryAfterSeconds = retryAfter;
        }
    } catch (const ShapeError& shape) {
        // Fields read so far are dropped; the caller gets a parse error that names the malformed
        // member.
        return unreadable(std::string("The backend's error answer is malformed: ") + shape.what());
    }
    // The name known for the number wins over the one in the answer. An unknown number keeps the
    // name that was sent, and with no name at all the number itself is used, so 99999 would become
    // the text 99999.
    if (const auto name = PlayFabErrorCodeName(error.Error)) {
        error.ErrorName = std::string(*name);
    } else if (error.ErrorName.empty()) {
        error.ErrorName = std::to_string(static_cast<int32_t>(error.Error));
    }
    // Uses HttpCode, which may come from the body, so the name matches the code that is reported
    // with it.
    if (error.HttpStatus.empty()) {
        error.HttpStatus = HttpStatusName(error.HttpCode);
    }
    return error;
}

}  // namespace orvane::backend::wire
