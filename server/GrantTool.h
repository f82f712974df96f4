#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::server {

// `orvane-backend grant`: a developer's way to put catalogue items (boosts, time skips) into
// a test player's inventory, straight in the server's database file. It is a local command
// only; nothing of it is reachable through the client API.
struct GrantArguments {
    std::string databasePath;
    std::string playerId;
    std::string itemId;
    int32_t count = 1;
    std::string catalogPath = "assets/data/catalog.json";
};

// The most items one command grants; enough for any test, small enough to catch a typo.
inline constexpr int32_t kMaxGrantCount = 1000;

// Reads the arguments after "grant". Returns none and an explanation when they are wrong.
std::optional<GrantArguments> ParseGrantArguments(const std::vector<std::string>& args,
                                                  std::string& error);

// Grants the items; the outcome goes to out, failures to err. Returns the exit code: 0 done,
// 1 refused or failed (unknown player or item, missing database, a unique item owned).
int RunGrant(const GrantArguments& arguments, std::ostream& out, std::ostream& err);

extern const char* const kGrantUsage;

}  // namespace orvane::server
