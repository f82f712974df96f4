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

    const std::vector<std::string>& ItemIdsFor(DisasterCategory tier) const;
    int32_t SuperCurrencyMaxFor(DisasterCategory tier) const;
};

// Parses and checks the tables; on failure returns false and names the file and JSON path.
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
