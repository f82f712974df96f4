#include "platform/backend/PlayFabError.h"

namespace orvane::backend {

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        report += "\n" + field + ": ";
        for (size_t i = 0; i < messages.size(); ++i) {
            if (i > 0) {
                report += ", ";
            }
            report += messages[i];
        }
    }
    if (!RequestId.empty()) {
        report += " \n RequestId: " + RequestId + "\n";
    }
    return report;
}

PlayFabError PlayFabError::Local(PlayFabErrorCode code, int32_t httpCode, std::string httpStatus,
                                 std::string message) {
    PlayFabError error;
    error.HttpCode = httpCode;
    error.HttpStatus = std::move(httpStatus);
    error.Error = code;
    error.ErrorName = std::string(PlayFabErrorCodeName(code).value_or("Unknown"));
    error.ErrorMessage = std::move(message);
    return error;
}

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
            return "";
    }
}

}  // namespace orvane::backend
