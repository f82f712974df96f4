#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/SeededRandom.h"

namespace orvane {

// A disaster card's rarity; also the tier of each of its rewards.
enum class DisasterCategory : int32_t { Common = 0, Rare = 1, Legendary = 2 };
using RewardCategory = DisasterCategory;

enum class DisasterType : int32_t { Earthquake = 0, Hurricane = 1, Flood = 2, Drought = 3 };

const char* DisasterTypeName(DisasterType type);
bool ParseDisasterType(std::string_view name, DisasterType& out);

// One reward of a card: gems when superCurrencyActual > 0, a boost item when itemId is set.
struct Reward {
    int32_t superCurrencyMax = 0;
    int32_t superCurrencyActual = 0;
    std::string itemId;

    bool operator==(const Reward&) const = default;
};

struct CountryAndDisasters {
    std::string countryName;
    std::vector<DisasterType> possibleDisasterTypes;
};

// The authored disaster data that the client and the backend both derive cards from.
struct DisasterRewardTables {
    std::vector<std::string> rewardItemIds_Common;
    std::vector<std::string> rewardItemIds_Rare;
    std::vector<std::string> rewardItemIds_Legendary;
    int32_t superCurrencyMax_Common = 0;
    int32_t superCurrencyMax_Rare = 0;
    int32_t superCurrencyMax_Legendary = 0;
    // Mission length in seconds, indexed by category.
    std::vector<int32_t> durations;
    std::vector<CountryAndDisasters> countries;
    // The card picture of each kind ("emoji:..." or a file); only the game shows them.
    std::string icon_Earthquake;
    std::string icon_Hurricane;
    std::string icon_Flood;
    std::string icon_Drought;

    const std::vector<std::string>& ItemIdsFor(DisasterCategory tier) const;
    int32_t SuperCurrencyMaxFor(DisasterCategory tier) const;
    const std::string& IconFor(DisasterType type) const;
    // The longest mission: with the wait before new offers, the least time after which a
    // seed can come round again for a player who plays without skipping time.
    int32_t LongestDuration() const;
};
// The game's name for the same asset.
using DisasterData = DisasterRewardTables;

// The wait after a collection before new disasters are offered, in seconds.
inline constexpr int32_t kDisasterRepopulateSeconds = 3600;
// The largest disaster file either side reads.
inline constexpr size_t kMaxDisasterFileBytes = 256u * 1024;

// The key a seed's collection is recorded under. Seeds that start the generator from the same
// state (0 and 2147483647, or -5 and 2147483641) yield the same card, so they share one key.
std::string DisasterClaimKey(int32_t seed);

// Parses and checks the tables (at most kMaxDisasterFileBytes, nested no deeper than the
// backend's JSON limit); on failure returns false and names the file and JSON path.
bool ParseDisasterRewardTables(std::string_view text, const std::string& sourceName,
                               DisasterRewardTables& out, std::string& error);
bool LoadDisasterRewardTables(const std::string& path, DisasterRewardTables& out,
                              std::string& error);

struct DerivedDisaster {
    DisasterCategory category = DisasterCategory::Common;
    std::vector<Reward> rewards;
};

using DisasterLog = std::function<void(const std::string&)>;

// The category and rewards a seed yields. Seeds `rng` itself and leaves it just after the
// reward draws, where the card goes on to draw its country and kind. The tables must have
// passed ParseDisasterRewardTables (non-empty item arrays).
DerivedDisaster DeriveDisasterRewards(int32_t seed, const DisasterRewardTables& tables,
                                      SeededGenerator& rng, const DisasterLog& log = {});

// The same on the process-wide SeededRandom, as the game's cards do.
DerivedDisaster DeriveDisasterRewardsShared(int32_t seed, const DisasterRewardTables& tables,
                                            const DisasterLog& log = {});

}  // namespace orvane
