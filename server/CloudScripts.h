#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rules/DisasterRewards.h"

namespace orvane::server {

class Catalog;
class Store;

// What a script run leaves for ExecuteCloudScript's result.
struct ScriptRun {
    nlohmann::json functionResult;
    // LogStatement records: {"Level", "Message"}.
    nlohmann::json logs = nlohmann::json::array();
    int apiRequestsIssued = 0;
};

struct ScriptContext {
    Store& store;
    const Catalog& catalog;
    const DisasterRewardTables& tables;
    const std::string& playFabId;
    int64_t nowMs;
};

// The title's server-side scripts, written natively. Answers nullopt for an unknown name.
// A script refuses bad arguments by answering false, as the game only counts true.
std::optional<ScriptRun> RunCloudScript(const std::string& functionName, const nlohmann::json& args,
                                        ScriptContext& context);

// How long a collected disaster seed is refused for the same player.
int64_t DisasterReplayWindowMs(const DisasterRewardTables& tables);

// Largest gem amount one "collectReward" may grant.
inline constexpr int64_t kMaxCollectRewardAmount = 10000;

}  // namespace orvane::server
