/*
 * Makes errors on the client's side and turns errors into text for logs and messages. ErrorLine
 * joins the other two texts, so a change to either shows up there too.
 */
#include "platform/backend/PlayFabError.h"

namespace orvane::backend {

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    // A field "Name" with messages "a" and "b" becomes a new line reading "Name: a, b".
    for (const auto& [field, messages] : ErrorDetails) {
        report += "\n" + field + ": ";
        for (size_t i = 0; i < messages.size(); ++i) {
            if (i > 0) {
                report += ", ";
            }
            report += messages[i];
        }
    }
    // Left out when empty, as for errors raised before a request was sent.
    if (!RequestId.empty()) {
        report += " \n RequestId: " + RequestId + "\n";
    }
    return report;
}

std::string PlayFabError::CodeName() const {
    if (!ErrorName.empty()) {
        return ErrorName;
    }
    if (const auto name = PlayFabErrorCodeName(Error)) {
        return std::string(*name);
    }
    return std::to_string(static_cast<int32_t>(Error));
}

std::string PlayFabError::ErrorLine() const {
    return CodeName() + " :: " + GenerateErrorReport();
}

PlayFabError PlayFabError::Local(PlayFabErrorCode code, int32_t httpCode, std::string httpStatus,
                                 std::string message) {
    PlayFabError error;
    error.HttpCode = httpCode;
    error.HttpStatus = std::move(httpStatus);
    error.Error = code;
    // A code missing from the name table is named "Unknown", so CodeName then returns that word
    // and not the number.
    error.ErrorName = std::string(PlayFabErrorCodeName(code).value_or("Unknown"));
    error.ErrorMessage = std::move(message);
    return error;
}

}  // namespace orvane::backend
