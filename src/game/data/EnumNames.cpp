/*
 * Translates enum values to text identifiers and back through one constant string table per enum.
 * An entry's position is the numeric value it stands for, so two templates do the work and the
 * public functions only choose the table. The condition enums can only be parsed here, not named.
 */
#include <cstring>
#include <iterator>

#include "game/data/ColourName.h"
#include "game/data/CountryName.h"
#include "game/data/MultiplierType.h"
#include "game/data/TutorialData.h"

namespace orvane {

namespace {

constexpr const char* kMultiplierTypes[] = {
    "Output",
    "ProductionSpeed",
    "PhaseCost",
    "TrainingCost",
    "HelicopterFrequency",
    "TappingMainWindow",
    "DonationFrequency",
};

// Order matters: position 9 must stay "WorldMapGreen" because ColourName::WorldMapGreen is 9. A
// new colour goes at the position equal to its value.
constexpr const char* kColours[] = {
    "Red",     "Yellow", "Blue",   "Green",         "Orange", "Purple",
    "Neutral", "Bronze", "Silver", "WorldMapGreen", "White",
};

constexpr const char* kCountries[] = {
    "Mali",  "Pakistan", "Somalia", "Malawi", "Bangladesh", "Yemen",   "Philippines",
    "Niger", "Syria",    "Albania", "Gaza",   "Lebanon",    "Myanmar", "Indonesia",
};

constexpr const char* kConditionTypes[] = {
    "ProjectNumber",
    "PhaseLevel",
    "TotalCurrency",
    "HelperLevel",
    "TimePassedSinceTriggering",
    "TrucksSeen",
    "ClickedTrucks",
    "ProjectsCompleted",
    "TimesPrestiged",
    "CurrentProjectGlobalFundsUnlocked",
    "CanAffordPhaseLevel",
    "CanAffordHelperLevel",
};

constexpr const char* kConditionEvaluators[] = {"EqualTo", "GreaterThan", "LessThan"};

template <typename Enum, size_t N>
const char* NameOf(const char* const (&names)[N], Enum value) {
    // A negative value wraps to a huge size_t, so the single upper-bound test below rejects it
    // too.
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "UNDEFINED";
}

template <typename Enum, size_t N>
bool Parse(const char* const (&names)[N], const char* name, Enum& out) {
    // Matching is exact and case-sensitive, and `name` must not be null. On failure `out` keeps
    // its previous value, so a caller may preset a default.
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], name) == 0) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

const char* MultiplierTypeName(MultiplierType type) {
    return NameOf(kMultiplierTypes, type);
}
bool ParseMultiplierType(const char* name, MultiplierType& out) {
    return Parse(kMultiplierTypes, name, out);
}

const char* ColourNameName(ColourName colour) {
    return NameOf(kColours, colour);
}
bool ParseColourName(const char* name, ColourName& out) {
    return Parse(kColours, name, out);
}

const char* CountryNameName(CountryName country) {
    return NameOf(kCountries, country);
}
bool ParseCountryName(const char* name, CountryName& out) {
    return Parse(kCountries, name, out);
}

bool ParseConditionType(const char* name, ConditionType& out) {
    return Parse(kConditionTypes, name, out);
}
bool ParseConditionEvaluator(const char* name, ConditionEvaluator& out) {
    return Parse(kConditionEvaluators, name, out);
}

// Stops the build when a country is added to only one side. It compares lengths, not order, so two
// swapped names would still compile.
static_assert(std::size(kCountries) == kCountryCount);

}  // namespace orvane
