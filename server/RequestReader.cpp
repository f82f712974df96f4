/*
 * Turns the text of a request into JSON and reads checked, typed fields from it. ParseRequestBody
 * runs first and returns an error, or nothing when the body can be read. RequestReader then looks
 * up fields one at a time, and its typed readers return nullopt both for an absent optional field
 * and for a bad one. Callers tell these apart with ok(), and may call error() only when ok() is
 * false.
 */
#include "server/RequestReader.h"

#include <limits>

#include "platform/backend/JsonLimits.h"

namespace orvane::server {

std::optional<ApiError> ParseRequestBody(std::string_view text, size_t maxBytes,
                                         nlohmann::json& body) {
    if (text.size() > maxBytes) {
        return ApiError::Make(ErrorCode::InvalidParams, "The request body is larger than " +
                                                            std::to_string(maxBytes) + " bytes");
    }
    // Depth is checked on the raw text, before the parser builds any nested values.
    if (!backend::JsonDepthWithin(text)) {
        return ApiError::Make(ErrorCode::InvalidRequest,
                              "The request body nests deeper than " +
                                  std::to_string(backend::kMaxJsonDepth) + " levels");
    }
    // The false argument turns parser exceptions off, so bad text gives a discarded value instead.
    // Empty text skips the parser, which would count it as malformed.
    body = text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded()) {
        return ApiError::Make(ErrorCode::InvalidRequest, "The request body is not JSON");
    }
    if (body.is_null()) {
        body = nlohmann::json::object();
    }
    return std::nullopt;
}

void RequestReader::Fail(const std::string& field, const std::string& why) {
    // Later problems are dropped, so a caller can read all its fields first and check ok() once.
    if (!error_) {
        error_ = ApiError::BadField(field, why);
    }
}

const nlohmann::json* RequestReader::Value(const char* name) const {
    // On a body that is not an object, such as an array, find() returns end(), so every field
    // reads as absent.
    const auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> RequestReader::String(const char* name, bool required,
                                                 size_t maxLength) {
    const nlohmann::json* value = Value(name);
    if (value == nullptr) {
        if (required) {
            Fail(name, std::string("The ") + name + " field is required.");
        }
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(name, std::string("The ") + name + " field must be a string.");
        return std::nullopt;
    }
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > maxLength) {
        Fail(name, std::string("The ") + name + " field must be at most " +
                       std::to_string(maxLength) + " characters long.");
        return std::nullopt;
    }
    // An empty string counts as missing only for a required field; an optional one is returned as
    // "".
    if (required && text.empty()) {
        Fail(name, std::string("The ") + name + " field is required.");
        return std::nullopt;
    }
    return text;
}

std::optional<int64_t> RequestReader::Integer(const char* name, bool required, int64_t min,
                                              int64_t max) {
    const nlohmann::json* value = Value(name);
    if (value == nullptr) {
        if (required) {
            Fail(name, std::string("The ") + name + " field is required.");
        }
        return std::nullopt;
    }
    // Non-negative numbers arrive unsigned; one above INT64_MAX must not wrap.
    const bool fits =
        value->is_number_integer() &&
        !(value->is_number_unsigned() &&
          value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
        value->get<int64_t>() >= min && value->get<int64_t>() <= max;
    // Fractions are refused, even 5.0, because it is stored as a floating-point number. Without
    // the unsigned check, 18446744073709551615 would convert to -1 and could pass a range that
    // allows negative numbers.
    if (!fits) {
        Fail(name, std::string("The ") + name + " field must be a whole number from " +
                       std::to_string(min) + " to " + std::to_string(max) + ".");
        return std::nullopt;
    }
    return value->get<int64_t>();
}

std::optional<bool> RequestReader::Bool(const char* name) {
    const nlohmann::json* value = Value(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Fail(name, std::string("The ") + name + " field must be true or false.");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::vector<std::string>> RequestReader::StringList(const char* name,
                                                                  size_t maxCount) {
    const nlohmann::json* value = Value(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array() || value->size() > maxCount) {
        Fail(name, std::string("The ") + name + " field must be a list of at most " +
                       std::to_string(maxCount) + " strings.");
        return std::nullopt;
    }
    std::vector<std::string> list;
    // One entry of the wrong type refuses the whole list. An empty array gives an empty list,
    // which differs from the nullopt of an absent field.
    for (const auto& entry : *value) {
        if (!entry.is_string()) {
            Fail(name, std::string("The ") + name + " field must hold only strings.");
            return std::nullopt;
        }
        list.push_back(entry.get<std::string>());
    }
    return list;
}

}  // namespace orvane::server
