/*
 * Translates between error codes, their names and HTTP status names. One constant table serves
 * both directions of the code lookup, so a name and its number cannot disagree between them. The
 * HTTP names are a separate vocabulary in a switch of their own, although some words, such as
 * "InternalServerError", occur in both. Nothing here keeps state, and an unknown input is answered
 * with none or an empty string rather than an error.
 */
#include "platform/backend/PlayFabErrorCode.h"

#include <utility>

namespace orvane::backend {

namespace {

// Has an entry for each enumerator of PlayFabErrorCode, in the order of the enumeration. A new
// enumerator needs a line here as well: without one it still compiles, but PlayFabErrorCodeName
// returns none for it and its name cannot be turned back into the code. The strings are matched
// letter by letter, so "UnkownError" (500) and "UnknownError" (1039) are two separate entries, and
// "Unknown" (1) is a third. Codes and names are each unique, so the first match is the only one.
constexpr std::pair<PlayFabErrorCode, std::string_view> kNames[] = {
    {PlayFabErrorCode::Success, "Success"},
    {PlayFabErrorCode::Unknown, "Unknown"},
    {PlayFabErrorCode::ConnectionError, "ConnectionError"},
    {PlayFabErrorCode::JsonParseError, "JsonParseError"},
    {PlayFabErrorCode::UnkownError, "UnkownError"},
    {PlayFabErrorCode::InvalidParams, "InvalidParams"},
    {PlayFabErrorCode::AccountNotFound, "AccountNotFound"},
    {PlayFabErrorCode::AccountBanned, "AccountBanned"},
    {PlayFabErrorCode::InvalidUsernameOrPassword, "InvalidUsernameOrPassword"},
    {PlayFabErrorCode::InvalidTitleId, "InvalidTitleId"},
    {PlayFabErrorCode::InvalidReceipt, "InvalidReceipt"},
    {PlayFabErrorCode::ReceiptAlreadyUsed, "ReceiptAlreadyUsed"},
    {PlayFabErrorCode::ReceiptCancelled, "ReceiptCancelled"},
    {PlayFabErrorCode::UnknownError, "UnknownError"},
    {PlayFabErrorCode::ItemNotFound, "ItemNotFound"},
    {PlayFabErrorCode::ItemNotOwned, "ItemNotOwned"},
    {PlayFabErrorCode::InvalidVirtualCurrency, "InvalidVirtualCurrency"},
    {PlayFabErrorCode::WrongVirtualCurrency, "WrongVirtualCurrency"},
    {PlayFabErrorCode::WrongPrice, "WrongPrice"},
    {PlayFabErrorCode::InsufficientFunds, "InsufficientFunds"},
    {PlayFabErrorCode::InvalidDeviceID, "InvalidDeviceID"},
    {PlayFabErrorCode::NoRemainingUses, "NoRemainingUses"},
    {PlayFabErrorCode::InvalidRequest, "InvalidRequest"},
    {PlayFabErrorCode::NotAuthenticated, "NotAuthenticated"},
    {PlayFabErrorCode::InvalidPurchaseTransactionStatus, "InvalidPurchaseTransactionStatus"},
    {PlayFabErrorCode::NoPushNotificationARNForTitle, "NoPushNotificationARNForTitle"},
    {PlayFabErrorCode::NotAuthorized, "NotAuthorized"},
    {PlayFabErrorCode::MissingTitleGoogleProperties, "MissingTitleGoogleProperties"},
    {PlayFabErrorCode::InvalidItemProperties, "InvalidItemProperties"},
    {PlayFabErrorCode::PushServiceError, "PushServiceError"},
    {PlayFabErrorCode::InvalidBundleID, "InvalidBundleID"},
    {PlayFabErrorCode::JavascriptException, "JavascriptException"},
    {PlayFabErrorCode::InvalidSessionTicket, "InvalidSessionTicket"},
    {PlayFabErrorCode::InternalServerError, "InternalServerError"},
    {PlayFabErrorCode::PublisherNotSet, "PublisherNotSet"},
    {PlayFabErrorCode::ServiceUnavailable, "ServiceUnavailable"},
    {PlayFabErrorCode::DownstreamServiceUnavailable, "DownstreamServiceUnavailable"},
    {PlayFabErrorCode::InvalidAPIEndpoint, "InvalidAPIEndpoint"},
    {PlayFabErrorCode::ConcurrentEditError, "ConcurrentEditError"},
    {PlayFabErrorCode::CharacterNotFound, "CharacterNotFound"},
    {PlayFabErrorCode::CloudScriptNotFound, "CloudScriptNotFound"},
    {PlayFabErrorCode::InvalidContentType, "InvalidContentType"},
    {PlayFabErrorCode::KeyLengthExceeded, "KeyLengthExceeded"},
    {PlayFabErrorCode::DataLengthExceeded, "DataLengthExceeded"},
    {PlayFabErrorCode::TooManyKeys, "TooManyKeys"},
    {PlayFabErrorCode::NoMatchingCatalogItemForReceipt, "NoMatchingCatalogItemForReceipt"},
    {PlayFabErrorCode::NoRealMoneyPriceForCatalogItem, "NoRealMoneyPriceForCatalogItem"},
    {PlayFabErrorCode::APIClientRequestRateLimitExceeded, "APIClientRequestRateLimitExceeded"},
    {PlayFabErrorCode::CloudScriptExecutionTimeLimitExceeded,
     "CloudScriptExecutionTimeLimitExceeded"},
    {PlayFabErrorCode::CloudScriptFunctionArgumentSizeExceeded,
     "CloudScriptFunctionArgumentSizeExceeded"},
    {PlayFabErrorCode::CloudScriptAPIRequestCountExceeded, "CloudScriptAPIRequestCountExceeded"},
    {PlayFabErrorCode::CloudScriptAPIRequestError, "CloudScriptAPIRequestError"},
    {PlayFabErrorCode::CloudScriptHTTPRequestError, "CloudScriptHTTPRequestError"},
    {PlayFabErrorCode::OverLimit, "OverLimit"},
    {PlayFabErrorCode::OperationNotSupportedForPlatform, "OperationNotSupportedForPlatform"},
    {PlayFabErrorCode::StoreNotFound, "StoreNotFound"},
    {PlayFabErrorCode::LimitedEditionItemUnavailable, "LimitedEditionItemUnavailable"},
    {PlayFabErrorCode::InvalidSignature, "InvalidSignature"},
    {PlayFabErrorCode::DataUpdateRateExceeded, "DataUpdateRateExceeded"},
    {PlayFabErrorCode::EncryptionKeyMissing, "EncryptionKeyMissing"},
    {PlayFabErrorCode::PlayerSecretAlreadyConfigured, "PlayerSecretAlreadyConfigured"},
    {PlayFabErrorCode::SignedRequestNotAllowed, "SignedRequestNotAllowed"},
    {PlayFabErrorCode::RequestViewConstraintParamsNotAllowed,
     "RequestViewConstraintParamsNotAllowed"},
    {PlayFabErrorCode::AccountDeleted, "AccountDeleted"},
    {PlayFabErrorCode::PlayerSecretNotConfigured, "PlayerSecretNotConfigured"},
    {PlayFabErrorCode::InvalidSignatureTime, "InvalidSignatureTime"},
    {PlayFabErrorCode::GoogleServiceAccountInvalid, "GoogleServiceAccountInvalid"},
    {PlayFabErrorCode::EntityTokenMissing, "EntityTokenMissing"},
    {PlayFabErrorCode::InvalidProductForSubscription, "InvalidProductForSubscription"},
    {PlayFabErrorCode::SubscriptionAlreadyTaken, "SubscriptionAlreadyTaken"},
    {PlayFabErrorCode::APIConcurrentRequestLimitExceeded, "APIConcurrentRequestLimitExceeded"},
    {PlayFabErrorCode::TitleDeleted, "TitleDeleted"},
    {PlayFabErrorCode::EvaluationModePlayerCountExceeded, "EvaluationModePlayerCountExceeded"},
    {PlayFabErrorCode::GoogleAPIServiceUnavailable, "GoogleAPIServiceUnavailable"},
    {PlayFabErrorCode::GoogleAPIServiceUnknownError, "GoogleAPIServiceUnknownError"},
    {PlayFabErrorCode::ProductDisabledForTitle, "ProductDisabledForTitle"},
};

}  // namespace

// Walks the table from the start; it is short and needed only when a call has failed. The returned
// view points at a string literal, so it stays valid for the whole run and the caller has nothing
// to free. A number outside the enumeration, such as 4242 cast to the type, matches no entry and
// gives none, which PlayFabError::CodeName answers by printing the number.
std::optional<std::string_view> PlayFabErrorCodeName(PlayFabErrorCode code) {
    for (const auto& [value, name] : kNames) {
        if (value == code) {
            return name;
        }
    }
    return std::nullopt;
}

// The reverse lookup over the same table. The match is exact and case-sensitive: "WrongPrice"
// gives 1053, while "wrongprice" or an empty name gives none. None is distinct from the code
// Unknown, which has an entry of its own, so a caller can tell an unrecognised name from the name
// "Unknown".
std::optional<PlayFabErrorCode> PlayFabErrorCodeFromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The names are written without spaces, so 429 gives "TooManyRequests". They describe the HTTP
// status and not the service's error code: "InternalServerError" here belongs to status 500, while
// the error code of the same name is 1110. The HTTP client uses this to label an answer whose data
// it could not read.
std::string HttpStatusName(int32_t httpCode) {
    switch (httpCode) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 408:
            return "RequestTimeout";
        case 409:
            return "Conflict";
        case 413:
            return "RequestEntityTooLarge";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // Any status not listed, such as 418 or 0, ends here. The caller then has an error
            // with a number in HttpCode and an empty HttpStatus.
            return "";
    }
}

}  // namespace orvane::backend
