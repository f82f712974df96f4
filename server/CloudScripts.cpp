#include "server/CloudScripts.h"

#include <limits>

#include "server/Catalog.h"
#include "server/Store.h"

namespace orvane::server {

namespace {

using nlohmann::json;

void Log(ScriptRun& run, const char* level, const std::string& message) {
    run.logs.push_back({{"Level", level}, {"Message", message}});
}

// The named integer member of the script's argument object, if it is one and fits.
std::optional<int64_t> IntArg(const json& args, const char* name, int64_t min, int64_t max) {
    if (!args.is_object()) {
        return std::nullopt;
    }
    const auto it = args.find(name);
    if (it == args.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // Non-negative numbers arrive unsigned; one above INT64_MAX must not wrap.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return std::nullopt;
    }
    const auto value = it->get<int64_t>();
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

ScriptRun CollectReward(const json& args, ScriptContext& context) {
    ScriptRun run;
    const auto amount = IntArg(args, "amount", 1, kMaxCollectRewardAmount);
    if (!amount) {
        Log(run, "Error",
            "amount must be a whole number from 1 to " + std::to_string(kMaxCollectRewardAmount));
        run.functionResult = false;
        return run;
    }
    std::vector<ItemInstance> none;
    const GrantStatus status =
        context.store.Grant(context.playFabId, static_cast<int32_t>(*amount), {},
                            context.catalog.version(), std::nullopt, context.nowMs, none);
    run.apiRequestsIssued = 1;
    if (status != GrantStatus::Ok) {
        Log(run, "Error", "the balance would exceed its limit");
        run.functionResult = false;
        return run;
    }
    Log(run, "Info", "added " + std::to_string(*amount) + " SC");
    run.functionResult = true;
    return run;
}

ScriptRun CollectDisasterRewards(const json& args, ScriptContext& context) {
    ScriptRun run;
    const auto seed = IntArg(args, "seed", std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
    if (!seed) {
        Log(run, "Error", "seed must be a 32-bit whole number");
        run.functionResult = false;
        return run;
    }
    // A local generator: requests run on many threads, the shared one is for the game.
    SeededGenerator rng;
    const DerivedDisaster card =
        DeriveDisasterRewards(static_cast<int32_t>(*seed), context.tables, rng,
                              [&run](const std::string& line) { Log(run, "Error", line); });
    int64_t gems = 0;
    std::vector<const CatalogItem*> items;
    for (const Reward& reward : card.rewards) {
        gems += reward.superCurrencyActual;
        if (!reward.itemId.empty()) {
            const CatalogItem* item = context.catalog.Find(reward.itemId);
            if (item == nullptr) {
                // Checked at start-up; refuse rather than grant half a card.
                Log(run, "Error", "reward item " + reward.itemId + " is not in the catalogue");
                run.functionResult = false;
                return run;
            }
            items.push_back(item);
        }
    }
    // A seed may come round again for the same player (one in a hundred thousand per draw),
    // but never sooner than the longest mission plus the wait for new offers: refusing it
    // for that long stops a replayed collection and nothing else.
    const Store::Claim claim{DisasterClaimKey(static_cast<int32_t>(*seed)),
                             DisasterReplayWindowMs(context.tables)};
    std::vector<ItemInstance> granted;
    const GrantStatus status =
        context.store.Grant(context.playFabId, static_cast<int32_t>(gems), items,
                            context.catalog.version(), claim, context.nowMs, granted);
    run.apiRequestsIssued = 1;
    if (status == GrantStatus::AlreadyClaimed) {
        Log(run, "Info", "seed " + std::to_string(*seed) + " was collected too recently");
        run.functionResult = false;
        return run;
    }
    if (status != GrantStatus::Ok) {
        Log(run, "Error", "the balance would exceed its limit");
        run.functionResult = false;
        return run;
    }
    Log(run, "Info",
        "granted " + std::to_string(gems) + " SC and " + std::to_string(items.size()) +
            " items for seed " + std::to_string(*seed));
    run.functionResult = true;
    return run;
}

ScriptRun TestGetRandomNumbers(const json& args) {
    ScriptRun run;
    const auto seed = IntArg(args, "seed", std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
    if (!seed) {
        run.functionResult = false;
        return run;
    }
    SeededGenerator rng;
    rng.SetSeed(static_cast<int32_t>(*seed));
    // The same text the game's debug button logs, so the two can be compared by eye.
    std::string draws;
    for (int i = 0; i < 100; ++i) {
        draws += std::to_string(rng.RandomRange(0, 100));
        draws += ", ";
    }
    run.functionResult = draws;
    return run;
}

}  // namespace

int64_t DisasterReplayWindowMs(const DisasterRewardTables& tables) {
    return (int64_t{tables.LongestDuration()} + kDisasterRepopulateSeconds) * 1000;
}

std::optional<ScriptRun> RunCloudScript(const std::string& functionName, const json& args,
                                        ScriptContext& context) {
    if (functionName == "collectReward") {
        return CollectReward(args, context);
    }
    if (functionName == "collectDisasterRewardsNew") {
        return CollectDisasterRewards(args, context);
    }
    if (functionName == "testGetRandomNumbers") {
        return TestGetRandomNumbers(args);
    }
    return std::nullopt;
}

}  // namespace orvane::server
