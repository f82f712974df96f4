#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvane::server {

// The PlayFab error codes this server answers with, numbered as the service numbers them.
enum class ErrorCode : int {
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidTitleId = 1004,
    InvalidReceipt = 1021,
    ReceiptAlreadyUsed = 1022,
    ReceiptCancelled = 1023,
    ItemNotFound = 1047,
    InvalidVirtualCurrency = 1051,
    WrongVirtualCurrency = 1052,
    WrongPrice = 1053,
    InsufficientFunds = 1059,
    NoRemainingUses = 1062,
    InvalidRequest = 1071,
    NotAuthenticated = 1074,
    NoPushNotificationARNForTitle = 1083,
    MissingTitleGoogleProperties = 1090,
    InvalidItemProperties = 1091,
    InvalidBundleID = 1098,
    InternalServerError = 1110,
    InvalidAPIEndpoint = 1131,
    CharacterNotFound = 1135,
    CloudScriptNotFound = 1136,
    InvalidContentType = 1144,
    KeyLengthExceeded = 1145,
    DataLengthExceeded = 1146,
    TooManyKeys = 1147,
    NoMatchingCatalogItemForReceipt = 1178,
    NoRealMoneyPriceForCatalogItem = 1180,
    OverLimit = 1214,
    StoreNotFound = 1221,
    LimitedEditionItemUnavailable = 1267,
};

const char* ErrorCodeName(ErrorCode code);

// One failed call, as it goes out in PlayFab's error envelope.
struct ApiError {
    ErrorCode code = ErrorCode::InternalServerError;
    int httpStatus = 400;
    std::string message;
    // Field name -> messages, sent as `errorDetails` when present.
    std::map<std::string, std::vector<std::string>> details;

    static ApiError Make(ErrorCode code, std::string message, int httpStatus = 400);
    static ApiError BadField(const std::string& field, const std::string& why);
};

const char* HttpStatusName(int httpStatus);

nlohmann::json ErrorEnvelope(const ApiError& error);
nlohmann::json SuccessEnvelope(nlohmann::json data);

}  // namespace orvane::server
