#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::backend {

// Where the backend lives. Read from, in rising precedence: the data folder's "backend.json"
// ({"titleId": ..., "backendUrl": ..., "timeoutSeconds": ...}), the environment
// (ORVANE_TITLE_ID, ORVANE_BACKEND_URL, ORVANE_BACKEND_TIMEOUT) and the command line
// (--title-id, --backend-url, --backend-timeout, as "--name value" or "--name=value"; a
// repeated option's last value wins). With neither a title nor a URL the game runs its
// embedded local server.
struct BackendSettings {
    std::string titleId;
    // Base of every call's URL, without a trailing "/"; from the title id when not given.
    std::string baseUrl;
    std::chrono::milliseconds timeout{15'000};
    // The values that were refused, and why; the rest still applies.
    std::vector<std::string> warnings;

    bool UseEmbedded() const { return baseUrl.empty(); }

    using EnvironmentReader = std::function<std::optional<std::string>(const std::string&)>;
    static BackendSettings Resolve(const std::vector<std::string>& arguments,
                                   const EnvironmentReader& environment,
                                   const std::string& dataFolder);
    // Resolve over this process's arguments and environment.
    static BackendSettings FromProcess(int argc, const char* const* argv,
                                       const std::string& dataFolder);
};

// An http(s) address without spaces, control characters or credentials, plain http only on
// this machine (the rule the backend's own address follows); none, with the reason, if not.
std::optional<std::string> CheckWebUrl(const std::string& url, std::string& why);

}  // namespace orvane::backend
