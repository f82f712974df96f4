#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The error vocabulary of PlayFab's envelope; the client and the local server share it so
// both ends number and name every code alike.

namespace orvane::backend {

// PlayFab's error codes with their wire numbers. Codes 1 to 3 never come from a server: the
// client reports transport failures and unreadable answers with them. A server may send a
// number missing here; the enumeration still carries it and the error keeps the name the
// server sent.
enum class PlayFabErrorCode : int32_t {
    Success = 0,
    Unknown = 1,
    ConnectionError = 2,
    JsonParseError = 3,
    UnkownError = 500,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidUsernameOrPassword = 1003,
    InvalidTitleId = 1004,
    InvalidReceipt = 1021,
    ReceiptAlreadyUsed = 1022,
    ReceiptCancelled = 1023,
    UnknownError = 1039,
    ItemNotFound = 1047,
    ItemNotOwned = 1048,
    InvalidVirtualCurrency = 1051,
    WrongVirtualCurrency = 1052,
    WrongPrice = 1053,
    InsufficientFunds = 1059,
    InvalidDeviceID = 1060,
    NoRemainingUses = 1062,
    InvalidRequest = 1071,
    NotAuthenticated = 1074,
    InvalidPurchaseTransactionStatus = 1081,
    NoPushNotificationARNForTitle = 1083,
    NotAuthorized = 1089,
    MissingTitleGoogleProperties = 1090,
    InvalidItemProperties = 1091,
    PushServiceError = 1095,
    InvalidBundleID = 1098,
    JavascriptException = 1099,
    InvalidSessionTicket = 1100,
    InternalServerError = 1110,
    PublisherNotSet = 1122,
    ServiceUnavailable = 1123,
    DownstreamServiceUnavailable = 1127,
    InvalidAPIEndpoint = 1131,
    ConcurrentEditError = 1133,
    CharacterNotFound = 1135,
    CloudScriptNotFound = 1136,
    InvalidContentType = 1144,
    KeyLengthExceeded = 1145,
    DataLengthExceeded = 1146,
    TooManyKeys = 1147,
    NoMatchingCatalogItemForReceipt = 1178,
    NoRealMoneyPriceForCatalogItem = 1180,
    APIClientRequestRateLimitExceeded = 1199,
    CloudScriptExecutionTimeLimitExceeded = 1206,
    CloudScriptFunctionArgumentSizeExceeded = 1208,
    CloudScriptAPIRequestCountExceeded = 1209,
    CloudScriptAPIRequestError = 1210,
    CloudScriptHTTPRequestError = 1211,
    OverLimit = 1214,
    OperationNotSupportedForPlatform = 1219,
    StoreNotFound = 1221,
    LimitedEditionItemUnavailable = 1267,
    InvalidSignature = 1273,
    DataUpdateRateExceeded = 1287,
    EncryptionKeyMissing = 1290,
    PlayerSecretAlreadyConfigured = 1294,
    SignedRequestNotAllowed = 1302,
    RequestViewConstraintParamsNotAllowed = 1303,
    AccountDeleted = 1322,
    PlayerSecretNotConfigured = 1323,
    InvalidSignatureTime = 1324,
    GoogleServiceAccountInvalid = 1332,
    EntityTokenMissing = 1334,
    InvalidProductForSubscription = 1338,
    SubscriptionAlreadyTaken = 1340,
    APIConcurrentRequestLimitExceeded = 1342,
    TitleDeleted = 1347,
    EvaluationModePlayerCountExceeded = 1490,
    GoogleAPIServiceUnavailable = 1534,
    GoogleAPIServiceUnknownError = 1535,
    ProductDisabledForTitle = 1609,
};

// The code's name ("WrongPrice"), or none for a number without a name here.
std::optional<std::string_view> PlayFabErrorCodeName(PlayFabErrorCode code);
// The code for a name, or none when the name is unknown.
std::optional<PlayFabErrorCode> PlayFabErrorCodeFromName(std::string_view name);

// The status name PlayFab pairs with an HTTP code ("BadRequest" for 400), or "" if unknown.
std::string HttpStatusName(int32_t httpCode);

}  // namespace orvane::backend
