/*
 * Serves a fixed list of client calls over JSON and turns each result into a success or error
 * envelope. Handle is the way in: it picks the handler by path and, for everything but login,
 * first resolves the session ticket to a player, so handlers act for that player rather than one
 * named in the body. Handlers read fields through a RequestReader, return on its error before
 * using the values, then apply their own rules and go to the store. They return either JSON or an
 * ApiError, and Handle alone builds the HTTP status and envelope. Login gives the store a hash of
 * the ticket, and Handle must hash the presented ticket the same way to find it.
 */
#include "server/ClientApi.h"

#include <chrono>
#include <limits>
#include <map>

#include "server/Catalog.h"
#include "server/CloudScripts.h"
#include "server/Crypto.h"
#include "server/DateTime.h"
#include "server/RequestReader.h"
#include "server/Store.h"

namespace orvane::server {

namespace {

using nlohmann::json;

constexpr const char* kLoginPath = "/Client/LoginWithAndroidDeviceID";
// Top of the range for request integers that belong in an int32_t; ConsumeItem relies on it to
// narrow its count without loss.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Gives 401 for a missing ticket as well as for one that is too long, unknown or expired, leaving
// just the message to differ.
ApiError NotAuthenticated(const std::string& message) {
    return ApiError::Make(ErrorCode::NotAuthenticated, message, 401);
}

// Strips blanks from both ends; user-data keys are compared, measured and stored in this form.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    // Text of nothing but blanks has to leave here, because substr with npos as its start would
    // throw.
    if (first == std::string::npos) {
        return {};
    }
    // For " project1 " the first kept index is 1 and the last is 8, so the length is 8 - 1 + 1 =
    // 8.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Raises ASCII letters only and ignores the locale, so digits and the bytes of multi-byte
// characters pass through unchanged.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

// Shared by the inventory, purchase and receipt replies so that an item looks the same in each.
// The first five fields are present in every result, while the rest are left out when the instance
// has no value for them.
json ItemInstanceToWire(const ItemInstance& item) {
    json wire = {
        {"ItemId", item.itemId},
        {"ItemInstanceId", item.itemInstanceId},
        {"CatalogVersion", item.catalogVersion},
        {"PurchaseDate", FormatDateTime(item.purchaseDateMs)},
        {"UnitPrice", item.unitPrice},
    };
    if (!item.itemClass.empty()) {
        wire["ItemClass"] = item.itemClass;
    }
    if (!item.displayName.empty()) {
        wire["DisplayName"] = item.displayName;
    }
    // Tests whether a count exists, not whether it is above zero: a stored 0 is still written, and
    // an item that is never consumed has no field.
    if (item.remainingUses) {
        wire["RemainingUses"] = *item.remainingUses;
    }
    if (item.usesIncrementedBy) {
        wire["UsesIncrementedBy"] = *item.usesIncrementedBy;
    }
    if (!item.unitCurrency.empty()) {
        wire["UnitCurrency"] = item.unitCurrency;
    }
    return wire;
}

// The store, catalogue and tables are held by reference and the key by pointer, so all of them
// must outlive this object. A null key is allowed and makes receipt validation answer with an
// error; an empty log function is allowed too.
ClientApi::ClientApi(Store& store, const Catalog& catalog, const DisasterRewardTables& tables,
                     const GooglePlayKey* googlePlayKey, ClientApiConfig config, LogFn log)
    : store_(store),
      catalog_(catalog),
      tables_(tables),
      googlePlayKey_(googlePlayKey),
      config_(std::move(config)),
      log_(std::move(log)) {}

// Matches the whole path, case included. A path added here also needs its own branch in Handle,
// since the last branch there takes whatever is left over and treats it as a push registration.
bool ClientApi::Serves(const std::string& path) {
    static const char* const kPaths[] = {
        kLoginPath,
        "/Client/GetTime",
        "/Client/GetUserData",
        "/Client/UpdateUserData",
        "/Client/GetUserInventory",
        "/Client/GetCatalogItems",
        "/Client/PurchaseItem",
        "/Client/ConsumeItem",
        "/Client/ExecuteCloudScript",
        "/Client/ValidateGooglePlayPurchase",
        "/Client/AndroidDevicePushNotificationRegistration",
    };
    for (const char* known : kPaths) {
        if (path == known) {
            return true;
        }
    }
    return false;
}

// The body's shape is checked first, then the path, then the ticket. A non-object body is
// therefore refused as InvalidRequest even on an unknown path, and an unknown path gets 404
// without a ticket lookup.
ApiResponse ClientApi::Handle(const std::string& path, const std::string& sessionTicket,
                              const json& body) {
    // Stays in place when no branch below matches, which makes 404 the answer for unlisted paths.
    Answer answer = ApiError::Make(ErrorCode::InvalidAPIEndpoint, "No such API: " + path, 404);
    // An exception from a handler, the store or the JSON library ends here as a 500. Its text goes
    // to the log, while the caller gets a fixed message.
    try {
        if (!body.is_object()) {
            answer = ApiError::Make(ErrorCode::InvalidRequest, "The request must be a JSON object");
        } else if (path == kLoginPath) {
            // Runs without a ticket, because this is the call that issues one.
            answer = Login(body);
        } else if (Serves(path)) {
            // Filled inside the condition below; the branches after it dereference it, so they
            // must stay behind that test.
            std::optional<std::string> player;
            if (sessionTicket.empty()) {
                // The length limit comes first and short-circuits, so an oversized header is
                // neither hashed nor looked up. The current time goes with the hash so that the
                // lookup can take expiry into account.
                answer = NotAuthenticated("This API method does not allow anonymous callers.");
            } else if (sessionTicket.size() > 256 ||
                       !(player = store_.PlayerForTicket(Sha256Hex(sessionTicket), NowMs()))) {
                answer = NotAuthenticated("The session ticket is not valid or has expired.");
            } else if (path == "/Client/GetTime") {
                answer = GetTime(*player, body);
            } else if (path == "/Client/GetUserData") {
                answer = GetUserData(*player, body);
            } else if (path == "/Client/UpdateUserData") {
                answer = UpdateUserData(*player, body);
            } else if (path == "/Client/GetUserInventory") {
                answer = GetUserInventory(*player, body);
            } else if (path == "/Client/GetCatalogItems") {
                answer = GetCatalogItems(*player, body);
            } else if (path == "/Client/PurchaseItem") {
                answer = PurchaseItem(*player, body);
            } else if (path == "/Client/ConsumeItem") {
                answer = ConsumeItem(*player, body);
            } else if (path == "/Client/ExecuteCloudScript") {
                answer = ExecuteCloudScript(*player, body);
            } else if (path == "/Client/ValidateGooglePlayPurchase") {
                answer = ValidateGooglePlayPurchase(*player, body);
            } else {
                // What remains of the Serves list at this point is the push registration path.
                answer = RegisterPush(*player, body);
            }
        }
    } catch (const std::exception& e) {
        if (log_) {
            log_("error: " + path + ": " + e.what());
        }
        answer = ApiError::Make(ErrorCode::InternalServerError, "Internal server error", 500);
    }
    if (auto* error = std::get_if<ApiError>(&answer)) {
        return ApiResponse{error->httpStatus, ErrorEnvelope(*error)};
    }
    return ApiResponse{200, SuccessEnvelope(std::move(std::get<json>(answer)))};
}

// Returns nothing when the request may go on. A missing or empty version means the loaded
// catalogue, and any other value must equal its version exactly.
std::optional<ApiError> ClientApi::CheckCatalogVersion(const json& body) const {
    RequestReader reader(body);
    const auto version = reader.String("CatalogVersion", false, 64);
    if (!reader.ok()) {
        return reader.error();
    }
    if (version && !version->empty() && *version != catalog_.version()) {
        return ApiError::BadField("CatalogVersion", "Unknown catalog version " + *version);
    }
    return std::nullopt;
}

// Logs a device in, creating its account if asked, and opens a session of kSessionMs. The plain
// ticket appears in this reply and nowhere else, since the store is handed only its hash.
ClientApi::Answer ClientApi::Login(const json& body) {
    RequestReader reader(body);
    const auto titleId = reader.String("TitleId", true, 64);
    const auto deviceId = reader.String("AndroidDeviceId", true, 256);
    // A missing flag counts as false, so an unknown device gets AccountNotFound unless the caller
    // asked for an account.
    const bool create = reader.Bool("CreateAccount").value_or(false);
    // The required ids are dereferenced below, so a failed read has to return here first.
    if (!reader.ok()) {
        return reader.error();
    }
    // Letter case is ignored, so "a1b2c" matches a configured "A1B2C". With no title configured,
    // any title id is accepted.
    if (!config_.titleId.empty() && Upper(*titleId) != Upper(config_.titleId)) {
        return ApiError::Make(ErrorCode::InvalidTitleId, "Invalid title ID " + *titleId);
    }
    // Read once, so that the session's expiry in the store and the TokenExpiration sent to the
    // client are the same moment.
    const int64_t now = NowMs();
    const std::string ticket = RandomHex(32);
    // The device id is all it takes to log in, so like the ticket it is kept only hashed.
    const LoginOutcome outcome = store_.LoginWithDevice(Sha256Hex(*deviceId), create,
                                                        Sha256Hex(ticket), now, now + kSessionMs);
    if (!outcome.found) {
        return ApiError::Make(ErrorCode::AccountNotFound, "User not found");
    }
    // The entity token is fresh random data that is not passed to the store; later calls are
    // recognised by SessionTicket alone.
    json data = {
        {"PlayFabId", outcome.playFabId},
        {"SessionTicket", ticket},
        {"NewlyCreated", outcome.newlyCreated},
        {"EntityToken",
         {{"EntityToken", Base64Encode(RandomHex(32))},
          {"TokenExpiration", FormatDateTime(now + kSessionMs)},
          {"Entity",
           {{"Id", outcome.entityId},
            {"Type", "title_player_account"},
            {"TypeString", "title_player_account"}}}}},
        // All false: SDKs answer true flags with telemetry calls this server does not serve.
        {"SettingsForUser",
         {{"GatherDeviceInfo", false}, {"GatherFocusInfo", false}, {"NeedsAttribution", false}}},
    };
    // Left out when the store reports no earlier login, rather than sent as a zero date.
    if (outcome.lastLoginMs) {
        data["LastLoginTime"] = FormatDateTime(*outcome.lastLoginMs);
    }
    return data;
}

// Uses neither argument, but Handle still demands a valid ticket before it gets here.
ClientApi::Answer ClientApi::GetTime(const std::string&, const json&) {
    return json{{"Time", FormatDateTime(NowMs())}};
}

// Reads the caller's own records in full, or just the public ones of another player. DataVersion
// is returned even when the records themselves are held back.
ClientApi::Answer ClientApi::GetUserData(const std::string& player, const json& body) {
    RequestReader reader(body);
    const auto keys = reader.StringList("Keys", 1000);
    const auto other = reader.String("PlayFabId", false, 64);
    const auto ifChanged =
        reader.Integer("IfChangedFromDataVersion", false, 0, std::numeric_limits<uint32_t>::max());
    if (!reader.ok()) {
        return reader.error();
    }
    std::string target = player;
    bool publicOnly = false;
    // An empty id or the caller's own id counts as the caller, which keeps private records visible
    // to their owner.
    if (other && !other->empty() && *other != player) {
        // Without this check an unknown id could not be told from a player who has no public data.
        if (!store_.AccountExists(*other)) {
            return ApiError::Make(ErrorCode::AccountNotFound, "User not found");
        }
        target = *other;
        publicOnly = true;
    }
    std::map<std::string, UserDataRecord> records;
    // An absent key list goes to the store as a null pointer, which keeps it distinct from a list
    // that is present but empty.
    const uint32_t version =
        store_.GetUserData(target, keys ? &*keys : nullptr, publicOnly, records);
    json data = json::object();
    // With version 3 stored, a caller naming 3 gets an empty Data, while one naming 2 gets all the
    // records it selected, not just those changed since.
    if (!ifChanged || version > *ifChanged) {
        for (const auto& [key, record] : records) {
            data[key] = {{"Value", record.value},
                         {"LastUpdated", FormatDateTime(record.lastUpdatedMs)},
                         {"Permission", record.isPublic ? "Public" : "Private"}};
        }
    }
    return json{{"Data", std::move(data)}, {"DataVersion", version}};
}

// Collects and checks the whole request in memory before a single store call, so an error in the
// last key leaves the earlier ones unwritten.
ClientApi::Answer ClientApi::UpdateUserData(const std::string& player, const json& body) {
    RequestReader reader(body);
    const json* data = reader.Value("Data");
    // Asks for up to 11 entries, one over the limit, so that a list which is too long can still
    // reach the TooManyKeys check below with all its keys.
    const auto removals = reader.StringList("KeysToRemove", kMaxKeysPerUpdate + 1);
    const auto permission = reader.String("Permission", false, 16);
    if (!reader.ok()) {
        return reader.error();
    }
    if (data != nullptr && !data->is_object()) {
        return ApiError::BadField("Data", "The Data field must be an object of key to text.");
    }
    if (permission && *permission != "Private" && *permission != "Public") {
        return ApiError::BadField("Permission", "Permission must be Private or Public.");
    }
    // Maps each trimmed key to its new text, or to nothing for a removal. Spellings that differ
    // only in outer blanks fall together into one change.
    std::map<std::string, std::optional<std::string>> changes;
    // Hands the trimmed key back through its second argument, so that Data and KeysToRemove obey
    // the same naming rules.
    auto checkKey = [](const std::string& raw, std::string& key) -> std::optional<ApiError> {
        key = Trim(raw);
        if (key.empty() || key[0] == '!') {
            return ApiError::BadField("Data", "Keys may not be empty or start with '!'.");
        }
        // Measured after trimming, so outer blanks do not count: a size of 100 passes and 101 is
        // refused.
        if (key.size() > kMaxKeyLength) {
            return ApiError::Make(
                ErrorCode::KeyLengthExceeded,
                "Keys may be at most " + std::to_string(kMaxKeyLength) + " characters long");
        }
        return std::nullopt;
    };
    if (data != nullptr) {
        for (const auto& [raw, value] : data->items()) {
            std::string key;
            if (auto error = checkKey(raw, key)) {
                return *error;
            }
            // A null value asks for removal, just like naming the key in KeysToRemove.
            if (value.is_null()) {
                changes[key] = std::nullopt;
                continue;
            }
            if (!value.is_string()) {
                return ApiError::BadField("Data", "The value of " + key + " must be text.");
            }
            // Takes a reference to measure the text, so an oversized value is refused without
            // first being copied.
            if (value.get_ref<const std::string&>().size() > kMaxValueBytes) {
                return ApiError::Make(ErrorCode::DataLengthExceeded,
                                      "The value of " + key + " is longer than " +
                                          std::to_string(kMaxValueBytes) + " bytes");
            }
            changes[key] = value.get<std::string>();
        }
    }
    // Runs after Data, so a key named in both places ends up removed.
    for (const std::string& raw : removals.value_or(std::vector<std::string>{})) {
        std::string key;
        if (auto error = checkKey(raw, key)) {
            return *error;
        }
        changes[key] = std::nullopt;
    }
    // Counts merged changes, not entries. Six values and five removals of other keys make 11 and
    // are refused; if one removal names a key from Data, they make 10 and pass.
    if (changes.size() > kMaxKeysPerUpdate) {
        return ApiError::Make(
            ErrorCode::TooManyKeys,
            "At most " + std::to_string(kMaxKeysPerUpdate) + " keys may be changed in one request");
    }
    uint32_t version = 0;
    // One permission covers the whole request, and a missing one compares unequal to "Public",
    // which means private. A false result is reported as the limit on keys per player.
    if (!store_.UpdateUserData(player, changes, permission == "Public", NowMs(), kMaxKeysPerPlayer,
                               version)) {
        return ApiError::Make(
            ErrorCode::TooManyKeys,
            "A player may hold at most " + std::to_string(kMaxKeysPerPlayer) + " keys");
    }
    return json{{"DataVersion", version}};
}

// Takes items and balance from a single store call, so the reply is not pieced together from two
// separate reads.
ClientApi::Answer ClientApi::GetUserInventory(const std::string& player, const json&) {
    int32_t balance = 0;
    json items = json::array();
    // The call in the loop header runs once and fills balance before the first pass, so balance
    // may be read only after this point.
    for (const ItemInstance& item : store_.Inventory(player, &balance)) {
        items.push_back(ItemInstanceToWire(item));
    }
    return json{{"Inventory", std::move(items)},
                {"VirtualCurrency", {{"SC", balance}}},
                {"VirtualCurrencyRechargeTimes", json::object()}};
}

// Sends the whole catalogue, the same for each player; just the version is checked.
ClientApi::Answer ClientApi::GetCatalogItems(const std::string&, const json& body) {
    if (auto error = CheckCatalogVersion(body)) {
        return *error;
    }
    return json{{"Catalog", catalog_.ToWire()}};
}

// Goes from the shape of the request to the catalogue and then the price, and calls the store
// last. The client's price serves only as a check: the amount passed on for charging is the
// catalogue's.
ClientApi::Answer ClientApi::PurchaseItem(const std::string& player, const json& body) {
    RequestReader reader(body);
    const auto itemId = reader.String("ItemId", true, 128);
    const auto currency = reader.String("VirtualCurrency", true, 16);
    // Negative numbers are within the range read here, so they are answered further down as a
    // wrong price and not as a malformed field.
    const auto price =
        reader.Integer("Price", true, std::numeric_limits<int32_t>::min(), kInt32Max);
    const auto storeId = reader.String("StoreId", false, 128);
    const auto characterId = reader.String("CharacterId", false, 128);
    if (!reader.ok()) {
        return reader.error();
    }
    if (auto error = CheckCatalogVersion(body)) {
        return *error;
    }
    // There are no stores or characters to buy from or for, so a name is refused; an empty string
    // counts as not given.
    if (storeId && !storeId->empty()) {
        return ApiError::Make(ErrorCode::StoreNotFound, "No such store: " + *storeId);
    }
    if (characterId && !characterId->empty()) {
        return ApiError::Make(ErrorCode::CharacterNotFound, "No such character");
    }
    const CatalogItem* item = catalog_.Find(*itemId);
    if (item == nullptr) {
        return ApiError::Make(ErrorCode::ItemNotFound, "No such item: " + *itemId);
    }
    if (*currency != "SC" && *currency != "RM") {
        return ApiError::Make(ErrorCode::InvalidVirtualCurrency, "No such currency: " + *currency);
    }
    const auto listed = item->PriceIn(*currency);
    // RM is refused even when the item lists such a price, because real-money packs are credited
    // through ValidateGooglePlayPurchase.
    if (*currency == "RM" || !listed) {
        return ApiError::Make(ErrorCode::WrongVirtualCurrency,
                              *itemId + " is not sold for " + *currency);
    }
    // Catches a client with an outdated catalogue: 19 sent for an item listed at 20 is refused,
    // and the message carries the current price.
    if (*price != static_cast<int64_t>(*listed)) {
        return ApiError::Make(ErrorCode::WrongPrice,
                              "The price of " + *itemId + " is " + std::to_string(*listed));
    }
    ItemInstance bought;
    // The bought instance is read only after Ok; the other outcomes return from inside the switch.
    switch (
        store_.Purchase(player, *item, catalog_.version(), *currency, *listed, NowMs(), bought)) {
        case PurchaseStatus::Ok:
            break;
        case PurchaseStatus::InsufficientFunds:
            return ApiError::Make(ErrorCode::InsufficientFunds, "Insufficient funds");
        case PurchaseStatus::AlreadyOwned:
            return ApiError::Make(ErrorCode::LimitedEditionItemUnavailable,
                                  *itemId + " is unique and already owned");
        case PurchaseStatus::OverLimit:
            return ApiError::Make(ErrorCode::OverLimit, "The purchase would exceed a limit");
    }
    return json{{"Items", json::array({ItemInstanceToWire(bought)})}};
}

// Uses up part of one instance, which the store looks up together with the ticket's player.
ClientApi::Answer ClientApi::ConsumeItem(const std::string& player, const json& body) {
    RequestReader reader(body);
    const auto instanceId = reader.String("ItemInstanceId", true, 128);
    // Starting the range at 1 keeps a zero or negative count from reaching the store, where it
    // could leave uses unchanged or add to them.
    const auto count = reader.Integer("ConsumeCount", true, 1, kInt32Max);
    const auto characterId = reader.String("CharacterId", false, 128);
    if (!reader.ok()) {
        return reader.error();
    }
    if (characterId && !characterId->empty()) {
        return ApiError::Make(ErrorCode::CharacterNotFound, "No such character");
    }
    int32_t remaining = 0;
    switch (store_.Consume(player, *instanceId, static_cast<int32_t>(*count), remaining)) {
        case ConsumeStatus::Ok:
            break;
        case ConsumeStatus::NotFound:
            return ApiError::Make(ErrorCode::ItemNotFound, "No such item instance");
        case ConsumeStatus::NotConsumable:
            return ApiError::Make(ErrorCode::InvalidItemProperties, "The item has no uses");
        case ConsumeStatus::NotEnoughUses:
            return ApiError::Make(ErrorCode::NoRemainingUses, "Not enough uses remain");
    }
    return json{{"ItemInstanceId", *instanceId}, {"RemainingUses", remaining}};
}

// Runs a named script for the ticket's player and wraps its outcome with run statistics. An
// unknown script name is still a successful call.
ClientApi::Answer ClientApi::ExecuteCloudScript(const std::string& player, const json& body) {
    RequestReader reader(body);
    const auto name = reader.String("FunctionName", true, 128);
    const auto revisionSelection = reader.String("RevisionSelection", false, 16);
    // The values read here and on the next line are dropped; the reads are there so that a
    // malformed one is refused with the other fields.
    reader.Integer("SpecificRevision", false, 0, kInt32Max);
    reader.Bool("GeneratePlayStreamEvent");
    if (!reader.ok()) {
        return reader.error();
    }
    // The choice is checked but does not affect which script runs: the reply names revision 1 in
    // each case.
    if (revisionSelection && *revisionSelection != "Live" && *revisionSelection != "Latest" &&
        *revisionSelection != "Specific") {
        return ApiError::BadField("RevisionSelection", "Must be Live, Latest or Specific.");
    }
    // May be JSON of any type, with null standing in when it is absent, so each script has to
    // check its own arguments.
    const json* parameter = reader.Value("FunctionParameter");
    const json args = parameter != nullptr ? *parameter : json();

    // A steady clock keeps the measured time from jumping or going negative when the system time
    // is adjusted.
    const auto started = std::chrono::steady_clock::now();
    ScriptContext context{store_, catalog_, tables_, player, NowMs()};
    const std::optional<ScriptRun> run = RunCloudScript(*name, args, context);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Both time fields carry the same elapsed time, and the memory and HTTP figures are fixed at
    // 0. Without a run, the request count is 0 and the log list empty.
    json data = {
        {"FunctionName", *name},           {"Revision", 1},
        {"ExecutionTimeSeconds", seconds}, {"ProcessorTimeSeconds", seconds},
        {"MemoryConsumedBytes", 0},        {"APIRequestsIssued", run ? run->apiRequestsIssued : 0},
        {"HttpRequestsIssued", 0},         {"Logs", run ? run->logs : json::array()},
    };
    if (run) {
        data["FunctionResult"] = run->functionResult;
    } else {
        // As the service does: a script failure is a successful call carrying Error.
        data["Error"] = {{"Error", "CloudScriptNotFound"},
                         {"Message", "No function named " + *name + " was found to execute"},
                         {"StackTrace", ""}};
    }
    return data;
}

// Checks the signature, then the record, then the catalogue, and credits the gems last. A receipt
// refused by any of these checks never reaches the store, so it is not marked as used.
ClientApi::Answer ClientApi::ValidateGooglePlayPurchase(const std::string& player,
                                                        const json& body) {
    RequestReader reader(body);
    const auto receiptJson = reader.String("ReceiptJson", true, 16384);
    const auto signature = reader.String("Signature", true, 4096);
    const auto currencyCode = reader.String("CurrencyCode", false, 8);
    const auto purchasePrice =
        reader.Integer("PurchasePrice", false, 0, std::numeric_limits<uint32_t>::max());
    if (!reader.ok()) {
        return reader.error();
    }
    if (auto error = CheckCatalogVersion(body)) {
        return *error;
    }
    if (googlePlayKey_ == nullptr) {
        return ApiError::Make(ErrorCode::MissingTitleGoogleProperties,
                              "Google Play receipts cannot be validated: no public key is set");
    }
    // Verifies the text exactly as received. It must not be parsed and written out again first,
    // since a change in spacing or key order would break the signature.
    if (!googlePlayKey_->Verify(*receiptJson, *signature)) {
        return ApiError::Make(ErrorCode::InvalidReceipt, "The receipt signature does not verify");
    }
    json receipt;
    // The parser's result is empty on success, hence the negation. Valid JSON that is not an
    // object, such as a number, does not count as a record.
    const bool isRecord =
        !ParseRequestBody(*receiptJson, receiptJson->size(), receipt) && receipt.is_object();
    // An empty object stands in so that the reader below has something to read; the isRecord test
    // after it still refuses the receipt.
    if (!isRecord) {
        receipt = json::object();
    }
    RequestReader fields(receipt);
    const auto productId = fields.String("productId", true, 128);
    const auto token = fields.String("purchaseToken", true, 4096);
    const auto orderId = fields.String("orderId", false, 256);
    const auto packageName = fields.String("packageName", false, 256);
    const auto state = fields.Integer("purchaseState", false, 0, kInt32Max);
    if (!isRecord || !fields.ok()) {
        return ApiError::Make(ErrorCode::InvalidReceipt, "The receipt is not a purchase record");
    }
    // A receipt without a package name compares as empty text, so it fails once a package is
    // configured.
    if (!config_.googlePlayPackageName.empty() &&
        packageName.value_or("") != config_.googlePlayPackageName) {
        return ApiError::Make(ErrorCode::InvalidBundleID, "The receipt is for another app");
    }
    // A state of 1 gets its own error and other non-zero values, such as 2, count as incomplete. A
    // receipt with no state at all goes on.
    if (state && *state == 1) {
        return ApiError::Make(ErrorCode::ReceiptCancelled, "The purchase was cancelled");
    }
    if (state && *state != 0) {
        return ApiError::Make(ErrorCode::InvalidReceipt, "The purchase is not complete");
    }
    // The product id in the receipt doubles as the catalogue's item id, so the two must be spelled
    // alike.
    const CatalogItem* pack = catalog_.Find(*productId);
    if (pack == nullptr) {
        return ApiError::Make(ErrorCode::NoMatchingCatalogItemForReceipt,
                              "No catalogue item for " + *productId);
    }
    const auto listPrice = pack->PriceIn("RM");
    const auto gems = pack->bundledVirtualCurrencies.find("SC");
    // Tested before the gems, so an ordinary item such as a boost is reported as having no
    // real-money price.
    if (!listPrice) {
        return ApiError::Make(ErrorCode::NoRealMoneyPriceForCatalogItem,
                              *productId + " has no real-money price");
    }
    // The comparison with end() has to come first, since it guards the access to gems->second.
    if (gems == pack->bundledVirtualCurrencies.end() || gems->second == 0) {
        return ApiError::Make(ErrorCode::NoMatchingCatalogItemForReceipt,
                              *productId + " is not a gem pack");
    }
    const int64_t now = NowMs();
    std::string receiptId;
    // The purchase token, stored as a hash, identifies the receipt. The number of gems comes from
    // the catalogue, not from the request.
    switch (store_.RedeemReceipt(player, Sha256Hex(*token), orderId.value_or(""), *productId,
                                 static_cast<int32_t>(gems->second), now, receiptId)) {
        case GrantStatus::Ok:
            break;
        case GrantStatus::AlreadyClaimed:
            return ApiError::Make(ErrorCode::ReceiptAlreadyUsed, "The receipt was already used");
        case GrantStatus::OverLimit:
            return ApiError::Make(ErrorCode::OverLimit, "The balance would exceed its limit");
    }
    // The client's figures are used only as a pair: "EUR" with 499 is echoed back, while "EUR"
    // without a price falls back to the list price in USD. They do not affect the gems credited.
    const bool fromRequest = currencyCode && !currencyCode->empty() && purchasePrice;
    // A pack holds only gems: they go to the balance, so no instance stays in the inventory.
    ItemInstance fulfilled;
    fulfilled.itemInstanceId = Upper(receiptId);
    fulfilled.itemId = pack->itemId;
    fulfilled.itemClass = pack->itemClass;
    fulfilled.catalogVersion = catalog_.version();
    fulfilled.displayName = pack->displayName;
    fulfilled.purchaseDateMs = now;
    fulfilled.unitCurrency = "RM";
    fulfilled.unitPrice = *listPrice;
    return json{
        {"Fulfillments", json::array({{
                             {"FulfilledItems", json::array({ItemInstanceToWire(fulfilled)})},
                             {"RecordedPriceSource", fromRequest ? "Request" : "Catalog"},
                             {"RecordedTransactionCurrency", fromRequest ? *currencyCode : "USD"},
                             {"RecordedTransactionTotal",
                              fromRequest ? static_cast<uint32_t>(*purchasePrice) : *listPrice},
                         }})}};
}

// Stores the device's push token for the player and answers with an empty object.
ClientApi::Answer ClientApi::RegisterPush(const std::string& player, const json& body) {
    RequestReader reader(body);
    const auto token = reader.String("DeviceToken", true, 4096);
    const bool confirm = reader.Bool("SendPushNotificationConfirmation").value_or(false);
    reader.String("ConfirmationMessage", false, 1024);
    if (!reader.ok()) {
        return reader.error();
    }
    if (confirm) {
        // This server sends no pushes; refusing is honest, pretending to send is not.
        return ApiError::Make(ErrorCode::NoPushNotificationARNForTitle,
                              "Push notifications are not set up for this title");
    }
    // Comes after the refusal above, so a request that asks for a confirmation leaves no token
    // stored.
    store_.SetPushToken(player, *token, NowMs());
    return json::object();
}

}  // namespace orvane::server
