#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/data/AchievementData.h"
#include "game/data/PhaseData.h"
#include "game/data/ProjectData.h"
#include "game/data/TimedBoostData.h"

namespace orvane {

// The currency names as authored; copied into the static `CurrencyNames` at start-up.
struct CurrencyNamesData {
    std::string mainCurrency;
    std::string superCurrency;
    std::string prestigeCurrency;
    std::string prestigeCurrencySingular;
};

// Every authored balance record of the game, read from the data folder.
struct GameBalance {
    ProjectData projectData;
    PhaseData phaseData;
    TimedBoostData timedBoostData;
    CurrencyNamesData currencyNames;
    AchievementsData achievementsData;
};

// Why the data could not be loaded: the file, the JSON pointer (RFC 6901) of the value
// at fault (empty for the file as a whole) and what is wrong with it.
struct BalanceLoadError {
    std::string file;
    std::string jsonPath;
    std::string problem;

    // "assets/data/phases.json: /phases/3/time: must be greater than 0"
    std::string message() const;
};

// Loads and validates currency.json, phases.json, boosts.json, projects.json, the
// project files under projects/ and achievements.json in dataFolder. All or nothing: `out` is
// assigned only when everything loaded and passed validation; on failure it is left untouched and
// the first fault found is returned. Single-precision fields are read as double and narrowed.
std::optional<BalanceLoadError> LoadBalance(const std::filesystem::path& dataFolder,
                                            GameBalance& out);

// Sets the static `CurrencyNames` strings; called once at start-up after a successful load.
void ApplyCurrencyNames(const CurrencyNamesData& names);

}  // namespace orvane
