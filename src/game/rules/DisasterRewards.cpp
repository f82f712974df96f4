/*
 * Turns a seed into a disaster card's category and rewards, and reads the JSON tables those
 * rewards come from. Text passes size, depth and syntax checks, then a reader checks the keys one
 * by one and writes the first error into the caller's string; the tables reach the caller only
 * when every check passes. Derivation reseeds a generator, discards a run of draws, draws the
 * category, then derives one reward per tier from that category down to Common. These draws share
 * one state, so adding, dropping or reordering one changes what follows for the same seed.
 */
#include "game/rules/DisasterRewards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backend/JsonLimits.h"

namespace orvane {

namespace {

using nlohmann::json;

// Indexed by the enum's value, so the order must match DisasterType: Flood is 2 and sits third.
constexpr std::array<const char*, 4> kDisasterTypeNames = {"Earthquake", "Hurricane", "Flood",
                                                           "Drought"};
// Part of the result, not a tuning knob: the category is draw number 1001 after seeding, so
// another count here gives different cards for the same seeds.
constexpr int32_t kDiscardedDraws = 1000;

// Reward i's tier: the card's own category first, then each lower one.
DisasterCategory TierOf(DisasterCategory category, int32_t index) {
    // Needs an index no greater than the category's value. Legendary (2) gives 2, 1, 0 for indexes
    // 0 to 2; the caller stops at category + 1 rewards, so the result never drops below Common.
    return static_cast<DisasterCategory>(static_cast<int32_t>(category) - index);
}

Reward DeriveReward(DisasterCategory tier, const DisasterRewardTables& tables,
                    SeededGenerator& rng) {
    // Both ends are included, so 0, 1 and 2 can come up: 0 means gems, the other two an item,
    // about one gem reward in three.
    const int32_t kind = rng.RandomRange(0, 2);
    if (kind != 0) {
        const auto& ids = tables.ItemIdsFor(tier);
        // The upper bound is the last index, which is why empty lists are refused on load: with no
        // ids the range would be 0 to -1.
        const int32_t j = rng.RandomRange(0, static_cast<int32_t>(ids.size()) - 1);
        Reward reward;
        // Validated tables never miss, but a bad index must not read out of bounds.
        if (j >= 0 && static_cast<size_t>(j) < ids.size()) {
            reward.itemId = ids[static_cast<size_t>(j)];
        }
        return reward;
    }
    const int32_t max = tables.SuperCurrencyMaxFor(tier);
    // No amount is drawn here, so the generator stays one step behind a table with a positive
    // maximum and the card's later draws differ.
    if (max <= 0) {
        return Reward{max, 0, {}};
    }
    // The lower bound is computed in single precision, as the game always has.
    const auto low = static_cast<int32_t>(std::floor(static_cast<float>(max) * 0.7f));
    // For a maximum of 10, 10 * 0.7f rounds to exactly 7 as a float, so the range is 7 to 10;
    // widening 0.7f to double first would fall just short of 7 and floor to 6. A maximum of 1
    // gives 0 or 1.
    return Reward{max, rng.RandomRange(low, max), {}};
}

// Holds references to both strings, so they must outlive it. The list readers append as they go
// and may leave part of a list behind on failure, which is why the caller fills a scratch object.
class TableReader {
public:
    TableReader(const std::string& sourceName, std::string& error)
        : sourceName_(sourceName), error_(error) {}

    bool Fail(const std::string& path, const std::string& what) {
        error_ = sourceName_ + ": " + path + ": " + what;
        return false;
    }

    bool ReadItemIds(const json& root, const char* key, std::vector<std::string>& out) {
        const std::string path = std::string("/") + key;
        const auto it = root.find(key);
        if (it == root.end() || !it->is_array() || it->empty()) {
            return Fail(path, "must be a non-empty array of item ids");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const json& id = (*it)[i];
            if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
                return Fail(path + "/" + std::to_string(i), "must be a non-empty string");
            }
            out.push_back(id.get<std::string>());
        }
        return true;
    }

    bool ReadInt(const json& value, const std::string& path, int32_t min, int32_t& out) {
        if (!value.is_number_integer()) {
            return Fail(path, "must be a whole number");
        }
        // Reading into 64 bits first lets the range test see values that would not fit the result.
        // An unsigned number too big even for that turns negative and falls below min, which is 0
        // or 1 for the callers here.
        const auto wide = value.get<int64_t>();
        if (wide < min || wide > std::numeric_limits<int32_t>::max()) {
            return Fail(path, "must be from " + std::to_string(min) + " to 2147483647");
        }
        out = static_cast<int32_t>(wide);
        return true;
    }

    bool ReadMax(const json& root, const char* key, int32_t& out) {
        const auto it = root.find(key);
        if (it == root.end()) {
            return Fail(std::string("/") + key, "is missing");
        }
        return ReadInt(*it, std::string("/") + key, 0, out);
    }

    bool ReadDurations(const json& root, std::vector<int32_t>& out) {
        const auto it = root.find("durations");
        // Exactly three, because the list is indexed by category: Common, Rare, Legendary.
        if (it == root.end() || !it->is_array() || it->size() != 3) {
            return Fail("/durations", "must be an array of three durations in seconds");
        }
        for (size_t i = 0; i < 3; ++i) {
            int32_t seconds = 0;
            if (!ReadInt((*it)[i], "/durations/" + std::to_string(i), 1, seconds)) {
                return false;
            }
            out.push_back(seconds);
        }
        return true;
    }

    bool ReadIcon(const json& root, const char* key, std::string& out) {
        const auto it = root.find(key);
        if (it == root.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            return Fail(std::string("/") + key, "must be a non-empty picture name");
        }
        out = it->get<std::string>();
        return true;
    }

    bool ReadCountries(const json& root, std::vector<CountryAndDisasters>& out) {
        const auto it = root.find("countries");
        if (it == root.end() || !it->is_array() || it->empty()) {
            return Fail("/countries", "must be a non-empty array of countries");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string path = "/countries/" + std::to_string(i);
            const json& entry = (*it)[i];
            if (!entry.is_object()) {
                return Fail(path, "must be an object");
            }
            CountryAndDisasters country;
            const auto name = entry.find("countryName");
            if (name == entry.end() || !name->is_string() ||
                name->get_ref<const std::string&>().empty()) {
                return Fail(path + "/countryName", "must be a non-empty string");
            }
            country.countryName = name->get<std::string>();
            const auto types = entry.find("possibleDisasterTypes");
            if (types == entry.end() || !types->is_array() || types->empty()) {
                return Fail(path + "/possibleDisasterTypes", "must be a non-empty array");
            }
            for (size_t t = 0; t < types->size(); ++t) {
                const json& type = (*types)[t];
                DisasterType parsed{};
                if (!type.is_string() ||
                    !ParseDisasterType(type.get_ref<const std::string&>(), parsed)) {
                    return Fail(path + "/possibleDisasterTypes/" + std::to_string(t),
                                "must be one of Earthquake, Hurricane, Flood, Drought");
                }
                country.possibleDisasterTypes.push_back(parsed);
            }
            out.push_back(std::move(country));
        }
        return true;
    }

private:
    const std::string& sourceName_;
    std::string& error_;
};

}  // namespace

const char* DisasterTypeName(DisasterType type) {
    // A negative value becomes a huge size_t, so the one comparison below catches both ends.
    const auto index = static_cast<size_t>(type);
    return index < kDisasterTypeNames.size() ? kDisasterTypeNames[index] : "Unknown";
}

// Matches the exact spelling, case included, so "flood" fails; out is left alone when nothing
// matches.
bool ParseDisasterType(std::string_view name, DisasterType& out) {
    for (size_t i = 0; i < kDisasterTypeNames.size(); ++i) {
        if (name == kDisasterTypeNames[i]) {
            out = static_cast<DisasterType>(i);
            return true;
        }
    }
    return false;
}

// Returns a reference into this object, so the tables must outlive its use. Common sits after the
// switch so that a value outside the enum still gets a list.
const std::vector<std::string>& DisasterRewardTables::ItemIdsFor(DisasterCategory tier) const {
    switch (tier) {
        case DisasterCategory::Legendary:
            return rewardItemIds_Legendary;
        case DisasterCategory::Rare:
            return rewardItemIds_Rare;
        case DisasterCategory::Common:
            break;
    }
    return rewardItemIds_Common;
}

int32_t DisasterRewardTables::SuperCurrencyMaxFor(DisasterCategory tier) const {
    switch (tier) {
        case DisasterCategory::Legendary:
            return superCurrencyMax_Legendary;
        case DisasterCategory::Rare:
            return superCurrencyMax_Rare;
        case DisasterCategory::Common:
            break;
    }
    return superCurrencyMax_Common;
}

const std::string& DisasterRewardTables::IconFor(DisasterType type) const {
    switch (type) {
        case DisasterType::Hurricane:
            return icon_Hurricane;
        case DisasterType::Flood:
            return icon_Flood;
        case DisasterType::Drought:
            return icon_Drought;
        case DisasterType::Earthquake:
            break;
    }
    return icon_Earthquake;
}

int32_t DisasterRewardTables::LongestDuration() const {
    int32_t longest = 0;
    for (const int32_t seconds : durations) {
        longest = std::max(longest, seconds);
    }
    return longest;
}

std::string DisasterClaimKey(int32_t seed) {
    // The state is a whole number held in a double; the cast keeps decimals out of the key, giving
    // disaster:7 rather than disaster:7.000000.
    return "disaster:" + std::to_string(static_cast<int64_t>(SeededRandom::StateFromSeed(seed)));
}

bool ParseDisasterRewardTables(std::string_view text, const std::string& sourceName,
                               DisasterRewardTables& out, std::string& error) {
    TableReader reader(sourceName, error);
    if (text.size() > kMaxDisasterFileBytes) {
        return reader.Fail("/",
                           "is larger than " + std::to_string(kMaxDisasterFileBytes) + " bytes");
    }
    if (!backend::JsonDepthWithin(text)) {
        return reader.Fail(
            "/", "is nested deeper than " + std::to_string(backend::kMaxJsonDepth) + " levels");
    }
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return reader.Fail("/", "is not valid JSON");
    }
    if (!root.is_object()) {
        return reader.Fail("/", "must be a JSON object");
    }
    DisasterRewardTables tables;
    // The chain stops at the first failure, so error names the earliest fault in this order, not
    // in the file's order. Keys not read here are ignored.
    if (!reader.ReadItemIds(root, "rewardItemIds_Common", tables.rewardItemIds_Common) ||
        !reader.ReadItemIds(root, "rewardItemIds_Rare", tables.rewardItemIds_Rare) ||
        !reader.ReadItemIds(root, "rewardItemIds_Legendary", tables.rewardItemIds_Legendary) ||
        !reader.ReadMax(root, "superCurrencyMax_Common", tables.superCurrencyMax_Common) ||
        !reader.ReadMax(root, "superCurrencyMax_Rare", tables.superCurrencyMax_Rare) ||
        !reader.ReadMax(root, "superCurrencyMax_Legendary", tables.superCurrencyMax_Legendary) ||
        !reader.ReadDurations(root, tables.durations) ||
        !reader.ReadCountries(root, tables.countries) ||
        !reader.ReadIcon(root, "icon_Earthquake", tables.icon_Earthquake) ||
        !reader.ReadIcon(root, "icon_Hurricane", tables.icon_Hurricane) ||
        !reader.ReadIcon(root, "icon_Flood", tables.icon_Flood) ||
        !reader.ReadIcon(root, "icon_Drought", tables.icon_Drought)) {
        return false;
    }
    // Assigned last, so a failed parse leaves the caller's previous tables untouched.
    out = std::move(tables);
    return true;
}

bool LoadDisasterRewardTables(const std::string& path, DisasterRewardTables& out,
                              std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    // Read one byte past the limit, so a larger file is refused without reading it whole.
    std::string text(kMaxDisasterFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case; only
    // bad signals a real read error.
    if (file.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return ParseDisasterRewardTables(text, path, out, error);
}

DerivedDisaster DeriveDisasterRewards(int32_t seed, const DisasterRewardTables& tables,
                                      SeededGenerator& rng, const DisasterLog& log) {
    rng.SetSeed(seed);
    // The discarded draws only move the generator on; a value out of range would mean the
    // generator itself is broken, which is worth a line in the log.
    for (int32_t i = 0; i < kDiscardedDraws; ++i) {
        // Each call steps the state exactly once whatever its bounds, so only the number of these
        // draws affects the card.
        const int32_t value = rng.RandomRange(0, 10);
        if ((value < 0 || value > 10) && log) {
            log("ERROR: " + std::to_string(value));
        }
    }
    DerivedDisaster card;
    // The 101 values split 61, 30 and 10: 0 to 60 is Common, 61 to 90 Rare, 91 to 100 Legendary.
    // Seed 1 draws 95, so its card is Legendary and gets three rewards, one per tier.
    const int32_t a = rng.RandomRange(0, 100);
    card.category = a <= 60   ? DisasterCategory::Common
                    : a <= 90 ? DisasterCategory::Rare
                              : DisasterCategory::Legendary;
    const int32_t count = static_cast<int32_t>(card.category) + 1;
    for (int32_t i = 0; i < count; ++i) {
        card.rewards.push_back(DeriveReward(TierOf(card.category, i), tables, rng));
    }
    return card;
}

DerivedDisaster DeriveDisasterRewardsShared(int32_t seed, const DisasterRewardTables& tables,
                                            const DisasterLog& log) {
    SeededGenerator rng;
    DerivedDisaster card = DeriveDisasterRewards(seed, tables, rng, log);
    // Hands the state reached after the reward draws to the process-wide generator, replacing its
    // old one, so that its next draw continues from this card.
    SeededRandom::seed = rng.seed;
    return card;
}

}  // namespace orvane
