#include "server/ApiError.h"

#include <nlohmann/json.hpp>

namespace orvane::server {

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidParams:
            return "InvalidParams";
        case ErrorCode::AccountNotFound:
            return "AccountNotFound";
        case ErrorCode::InvalidTitleId:
            return "InvalidTitleId";
        case ErrorCode::InvalidReceipt:
            return "InvalidReceipt";
        case ErrorCode::ReceiptAlreadyUsed:
            return "ReceiptAlreadyUsed";
        case ErrorCode::ReceiptCancelled:
            return "ReceiptCancelled";
        case ErrorCode::ItemNotFound:
            return "ItemNotFound";
        case ErrorCode::InvalidVirtualCurrency:
            return "InvalidVirtualCurrency";
        case ErrorCode::WrongVirtualCurrency:
            return "WrongVirtualCurrency";
        case ErrorCode::WrongPrice:
            return "WrongPrice";
        case ErrorCode::InsufficientFunds:
            return "InsufficientFunds";
        case ErrorCode::NoRemainingUses:
            return "NoRemainingUses";
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case ErrorCode::NoPushNotificationARNForTitle:
            return "NoPushNotificationARNForTitle";
        case ErrorCode::MissingTitleGoogleProperties:
            return "MissingTitleGoogleProperties";
        case ErrorCode::InvalidItemProperties:
            return "InvalidItemProperties";
        case ErrorCode::InvalidBundleID:
            return "InvalidBundleID";
        case ErrorCode::InternalServerError:
            return "InternalServerError";
        case ErrorCode::InvalidAPIEndpoint:
            return "InvalidAPIEndpoint";
        case ErrorCode::CharacterNotFound:
            return "CharacterNotFound";
        case ErrorCode::CloudScriptNotFound:
            return "CloudScriptNotFound";
        case ErrorCode::InvalidContentType:
            return "InvalidContentType";
        case ErrorCode::KeyLengthExceeded:
            return "KeyLengthExceeded";
        case ErrorCode::DataLengthExceeded:
            return "DataLengthExceeded";
        case ErrorCode::TooManyKeys:
            return "TooManyKeys";
        case ErrorCode::NoMatchingCatalogItemForReceipt:
            return "NoMatchingCatalogItemForReceipt";
        case ErrorCode::NoRealMoneyPriceForCatalogItem:
            return "NoRealMoneyPriceForCatalogItem";
        case ErrorCode::OverLimit:
            return "OverLimit";
        case ErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ErrorCode::LimitedEditionItemUnavailable:
            return "LimitedEditionItemUnavailable";
    }
    return "UnknownError";
}

ApiError ApiError::Make(ErrorCode code, std::string message, int httpStatus) {
    ApiError error;
    error.code = code;
    error.httpStatus = httpStatus;
    error.message = std::move(message);
    return error;
}

ApiError ApiError::BadField(const std::string& field, const std::string& why) {
    ApiError error = Make(ErrorCode::InvalidParams, "Invalid input parameters");
    error.details[field].push_back(why);
    return error;
}

const char* HttpStatusName(int httpStatus) {
    switch (httpStatus) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 413:
            return "RequestEntityTooLarge";
        case 500:
            return "InternalServerError";
        case 503:
            return "ServiceUnavailable";
        default:
            return "BadRequest";
    }
}

nlohmann::json ErrorEnvelope(const ApiError& error) {
    nlohmann::json body = {
        {"code", error.httpStatus},           {"status", HttpStatusName(error.httpStatus)},
        {"error", ErrorCodeName(error.code)}, {"errorCode", static_cast<int>(error.code)},
        {"errorMessage", error.message},
    };
    if (!error.details.empty()) {
        body["errorDetails"] = error.details;
    }
    return body;
}

nlohmann::json SuccessEnvelope(nlohmann::json data) {
    return {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

}  // namespace orvane::server
