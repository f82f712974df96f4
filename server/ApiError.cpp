/*
 * Builds the error values that server code returns and turns them, or a successful result, into
 * the JSON envelope sent to the client.
 */
#include "server/ApiError.h"

#include <nlohmann/json.hpp>

namespace orvane::server {

ApiError ApiError::Make(ErrorCode code, std::string message, int httpStatus) {
    ApiError error;
    error.code = code;
    error.httpStatus = httpStatus;
    error.message = std::move(message);
    return error;
}

ApiError ApiError::BadField(const std::string& field, const std::string& why) {
    // Make's default status applies, so a bad field goes out as HTTP 400, with one message filed
    // under the field's name.
    ApiError error = Make(ErrorCode::InvalidParams, "Invalid input parameters");
    error.details[field].push_back(why);
    return error;
}

nlohmann::json ErrorEnvelope(const ApiError& error) {
    // The envelope always names its status and error; the fallbacks are this server's own.
    std::string status = backend::HttpStatusName(error.httpStatus);
    if (status.empty()) {
        status = "BadRequest";
    }
    const std::string name(backend::PlayFabErrorCodeName(error.code).value_or("UnknownError"));
    nlohmann::json body = {
        {"code", error.httpStatus},
        {"status", status},
        {"error", name},
        {"errorCode", static_cast<int>(error.code)},
        {"errorMessage", error.message},
    };
    if (!error.details.empty()) {
        body["errorDetails"] = error.details;
    }
    return body;
}

nlohmann::json SuccessEnvelope(nlohmann::json data) {
    // Each element is a pair that starts with a string, so nlohmann builds an object here, not an
    // array.
    return {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

}  // namespace orvane::server
