#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/PlayFabErrorCode.h"

namespace orvane::backend {

// A failed backend call: the service's error envelope, or what the client made of a
// transport failure or an unreadable answer.
struct PlayFabError {
    int32_t HttpCode = 0;
    std::string HttpStatus;
    PlayFabErrorCode Error = PlayFabErrorCode::Unknown;
    // The code's name; for a number this client has no name for, the name the server sent.
    std::string ErrorName;
    std::string ErrorMessage;
    // Field name to its messages (ordered by field name).
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    std::optional<uint32_t> RetryAfterSeconds;
    // The answer's X-RequestId header, when there was one.
    std::string RequestId;

    // One text for logs and message boxes, laid out as the C++ SDK lays it out.
    std::string GenerateErrorReport() const;
    // The code's name for logs: ErrorName, else this client's name for the number, else the
    // number itself.
    std::string CodeName() const;
    // The game's error line for a failed call: the code's name, " :: ", the error report.
    std::string ErrorLine() const;

    // An error made by the client itself (no usable answer from the service).
    static PlayFabError Local(PlayFabErrorCode code, int32_t httpCode, std::string httpStatus,
                              std::string message);
};

}  // namespace orvane::backend
