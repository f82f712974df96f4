#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/backend/PlayFabErrorCode.h"

namespace orvane::server {

// The client's enumeration, so the codes this server answers with carry the numbers and names
// the client reads them by.
using ErrorCode = backend::PlayFabErrorCode;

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

nlohmann::json ErrorEnvelope(const ApiError& error);
nlohmann::json SuccessEnvelope(nlohmann::json data);

}  // namespace orvane::server
