#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ApiError.h"

namespace orvane::server {

// Parses a request body: empty or the literal null (as some SDKs send a request without
// fields) reads as {}. Refuses with InvalidParams a body over `maxBytes` and with
// InvalidRequest one that is not JSON or nests deeper than backend::kMaxJsonDepth, before
// anything is built from it.
std::optional<ApiError> ParseRequestBody(std::string_view text, size_t maxBytes,
                                         nlohmann::json& body);

// Reads typed fields from a request object. JSON null counts as absent, as the SDKs send it
// for unset optional fields. The first problem found is kept as an InvalidParams error.
class RequestReader {
public:
    explicit RequestReader(const nlohmann::json& body) : body_(body) {}

    // The raw value, or nullptr when absent or null.
    const nlohmann::json* Value(const char* name) const;
    std::optional<std::string> String(const char* name, bool required, size_t maxLength = 4096);
    std::optional<int64_t> Integer(const char* name, bool required, int64_t min, int64_t max);
    std::optional<bool> Bool(const char* name);
    std::optional<std::vector<std::string>> StringList(const char* name, size_t maxCount);

    bool ok() const { return !error_; }
    const ApiError& error() const { return *error_; }
    void Fail(const std::string& field, const std::string& why);

private:
    const nlohmann::json& body_;
    std::optional<ApiError> error_;
};

}  // namespace orvane::server
