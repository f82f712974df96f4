/*
 * Works out which title and server the backend client uses, and its time-out, from a JSON file,
 * the environment and the command line. Resolve collects one Candidate of raw text per source,
 * weakest first, then puts the sources through the same checks. A later value that passes replaces
 * an earlier one, field by field; one that fails adds a warning and leaves the earlier value
 * standing, so bad input does not stop the start. FromProcess supplies the real arguments and
 * environment, which Resolve takes as parameters so that it can run on made-up ones.
 */
#include "platform/backend/BackendSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace orvane::backend {

namespace {

constexpr double kMaxTimeoutSeconds = 300;

// What one source offers, not yet checked. None means the source says nothing about the field; an
// empty text counts as a value and is later refused with a warning.
struct Candidate {
    std::optional<std::string> titleId;
    std::optional<std::string> baseUrl;
    std::optional<std::string> timeout;
};

// The id becomes part of the host name in Resolve, so characters such as '/', '.' or '@' must not
// get in, as they would change the address.
bool ValidTitleId(const std::string& id) {
    if (id.empty() || id.size() > 32) {
        return false;
    }
    for (const char c : id) {
        // The cast is needed because isalnum is undefined for negative values, which bytes above
        // 127 become where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// An http(s) URL without spaces or control characters. Plain http carries the session
// ticket in clear, so it is accepted for the local machine only.
std::optional<std::string> CheckUrl(std::string url, std::string& why) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            why = "contains spaces or control characters";
            return std::nullopt;
        }
    }
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (!https && !http) {
        why = "is not an http:// or https:// URL";
        return std::nullopt;
    }
    const std::string rest = url.substr(https ? 8 : 7);
    // Cuts at the first '/', '?' or '#', so the credentials test below looks at the authority part
    // and an '@' later in the path is allowed.
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string::npos) {
        why = "must not carry credentials";
        return std::nullopt;
    }
    if (host.empty()) {
        why = "has no host";
        return std::nullopt;
    }
    // Removes the port before the host is compared. A bracketed IPv6 address has colons of its
    // own, so it is cut after ']' instead: "[::1]:8080" gives "[::1]" and "localhost:8080" gives
    // "localhost".
    if (host.front() != '[') {
        host = host.substr(0, host.find(':'));
    } else {
        host = host.substr(0, host.find(']') + 1);
    }
    if (http && !IsLoopbackHost(host)) {
        why = "uses plain http for a host other than this machine";
        return std::nullopt;
    }
    return url;
}

std::optional<std::chrono::milliseconds> CheckTimeout(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "5s" is refused. Writing the test as
    // !(seconds > 0) also refuses NaN, for which every ordering comparison is false.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds > 0) ||
        seconds > kMaxTimeoutSeconds) {
        return std::nullopt;
    }
    // Adding 0.5 before the cast rounds to the nearest millisecond: 0.25 gives 250.5, which is cut
    // to 250.
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0 + 0.5));
}

Candidate FromFile(const std::string& path, std::vector<std::string>& warnings) {
    Candidate found;
    std::ifstream file(path);
    // The file is optional, so one that cannot be opened gives an empty Candidate and no warning.
    if (!file) {
        return found;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // tested on the next line.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        warnings.push_back(path + " is not a JSON object; ignored");
        return found;
    }
    const auto readText = [&](const char* key, std::optional<std::string>& out) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) {
            return;
        }
        if (it->is_string()) {
            out = it->get<std::string>();
        } else {
            warnings.push_back(path + ": " + key + " is not a text; ignored");
        }
    };
    readText("titleId", found.titleId);
    readText("backendUrl", found.baseUrl);
    if (const auto it = json.find("timeoutSeconds"); it != json.end() && !it->is_null()) {
        if (it->is_number()) {
            // Turned back into text so that the file's number goes through CheckTimeout like the
            // other sources: 15 becomes "15.000000". The six decimals mean that a value such as
            // 0.0000001 turns into zero and is refused.
            found.timeout = std::to_string(it->get<double>());
        } else {
            warnings.push_back(path + ": timeoutSeconds is not a number; ignored");
        }
    }
    return found;
}

Candidate FromArguments(const std::vector<std::string>& arguments,
                        std::vector<std::string>& warnings) {
    Candidate found;
    // Pairs each option with the Candidate field it sets, so a new option needs just a row here.
    // Arguments that match no row are skipped silently.
    const std::pair<const char*, std::optional<std::string> Candidate::*> options[] = {
        {"--title-id", &Candidate::titleId},
        {"--backend-url", &Candidate::baseUrl},
        {"--backend-timeout", &Candidate::timeout},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        for (const auto& [name, member] : options) {
            const std::string& argument = arguments[i];
            const std::string prefix = std::string(name) + "=";
            if (argument == name) {
                if (i + 1 < arguments.size()) {
                    // Takes the next argument as the value, whatever it looks like, and moves i
                    // past it. The break below then matters: another turn of the inner loop would
                    // test that value as an option. A repeated option overwrites the earlier one
                    // before it is checked.
                    found.*member = arguments[++i];
                } else {
                    warnings.push_back(std::string(name) + " has no value; ignored");
                }
                break;
            }
            if (argument.rfind(prefix, 0) == 0) {
                found.*member = argument.substr(prefix.size());
                break;
            }
        }
    }
    return found;
}

}  // namespace

BackendSettings BackendSettings::Resolve(const std::vector<std::string>& arguments,
                                         const EnvironmentReader& environment,
                                         const std::string& dataFolder) {
    // Starts from the defaults of BackendSettings, which stay for fields that no source sets
    // validly.
    BackendSettings settings;
    std::vector<Candidate> layers;
    if (!dataFolder.empty()) {
        layers.push_back(FromFile(dataFolder + "/backend.json", settings.warnings));
    }
    if (environment) {
        layers.push_back({environment("ORVANE_TITLE_ID"), environment("ORVANE_BACKEND_URL"),
                          environment("ORVANE_BACKEND_TIMEOUT")});
    }
    layers.push_back(FromArguments(arguments, settings.warnings));

    // Order decides who wins. With title id "AB12" in the file and "A-1" in the environment, the
    // second fails the check and "AB12" remains, along with a warning.
    for (const Candidate& layer : layers) {
        if (layer.titleId) {
            if (ValidTitleId(*layer.titleId)) {
                settings.titleId = *layer.titleId;
            } else {
                settings.warnings.push_back("title id \"" + *layer.titleId +
                                            "\" is not 1 to 32 letters and digits; ignored");
            }
        }
        if (layer.baseUrl) {
            std::string why;
            if (auto url = CheckUrl(*layer.baseUrl, why)) {
                settings.baseUrl = *url;
            } else {
                settings.warnings.push_back("backend URL \"" + *layer.baseUrl + "\" " + why +
                                            "; ignored");
            }
        }
        if (layer.timeout) {
            if (auto timeout = CheckTimeout(*layer.timeout)) {
                settings.timeout = *timeout;
            } else {
                settings.warnings.push_back("backend time-out \"" + *layer.timeout +
                                            "\" is not a number of seconds in (0, 300]; ignored");
            }
        }
    }
    // Done after the loop, when the title id is final, so an id from the command line also shapes
    // the address. A base URL that was set explicitly is kept.
    if (settings.baseUrl.empty() && !settings.titleId.empty()) {
        settings.baseUrl = "https://" + settings.titleId + ".playfabapi.com";
    }
    return settings;
}

BackendSettings BackendSettings::FromProcess(int argc, const char* const* argv,
                                             const std::string& dataFolder) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Resolve(
        arguments,
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            // A variable that is set but empty counts as unset; otherwise it would be checked as a
            // value and cause a warning.
            if (value == nullptr || *value == '\0') {
                return std::nullopt;
            }
            return std::string(value);
        },
        dataFolder);
}

// Gives code outside this file the same URL rules. The result may differ from the input, as
// trailing slashes are removed, and why is written just on refusal.
std::optional<std::string> CheckWebUrl(const std::string& url, std::string& why) {
    return CheckUrl(url, why);
}

}  // namespace orvane::backend
