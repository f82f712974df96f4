/*
 * Turns a PlayerSaveData into JSON and reads such JSON back. The free functions before Parser each
 * write one level, called from SaveToJson downwards, and Parser reads back what they wrote. Both
 * sides spell out the same member names, so a field added to one must be added to the other, or
 * reading refuses the text for an unknown or missing member. The first problem ends a read: Refuse
 * throws, and SaveFromJson turns the exception into a message that starts with the path of the
 * value at fault.
 */
#include "tools/save/SaveJsonText.h"

#include <cmath>
#include <limits>
#include <set>

namespace orvane::savetool {
namespace {

using ordered = nlohmann::ordered_json;
using json = nlohmann::json;

// JSON has no number for NaN or the infinities, and nlohmann's dump would write null, so they
// become strings that F64 reads back. Floats are widened to double on the way in, which is exact,
// so F32 returns the same float.
ordered Number(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// Holds the stored integer unchanged, with no conversion to a calendar date; Parser::Time expects
// exactly this one-member object.
ordered Time(const JsonDateTime& time) {
    return ordered{{"value", time.value}};
}

// Starts from an explicit array because a default value is null: an empty list has to come out as
// [], since Parser::Array refuses null.
template <typename T, typename Convert>
ordered Array(const T& items, Convert convert) {
    ordered out = ordered::array();
    for (const auto& item : items) {
        out.push_back(convert(item));
    }
    return out;
}

ordered Phase(const PhaseSaveData& p) {
    return ordered{
        {"level", p.level},
        {"helperLevel", p.helperLevel},
        {"inProgress", p.inProgress},
        {"fractionOfCycleRemaining", Number(p.fractionOfCycleRemaining)},
        {"bonusesPurchased", Array(p.bonusesPurchased, [](bool b) { return ordered(b); })},
        {"helperAbility_TimeRemaining", Number(p.helperAbility_TimeRemaining)},
        {"helperAbility_CooldownTimeRemaining", Number(p.helperAbility_CooldownTimeRemaining)}};
}

// A project without phases writes [], which the reader accepts. The number comes from an accessor
// here and goes back through SetStoredNumber.
ordered Project(const ProjectSaveData& p) {
    return ordered{{"pendingWelcomeBackCurrency", Number(p.pendingWelcomeBackCurrency)},
                   {"timesReset", p.timesReset},
                   {"isPurchased", p.isPurchased},
                   {"isCompleted", p.isCompleted},
                   {"wasCompleted", p.wasCompleted},
                   {"isGlobal", p.isGlobal},
                   {"phases", Array(p.phases, Phase)},
                   {"projectNumber", p.projectNumber()}};
}

ordered Data(const PlayerSaveDataToSave& d) {
    const auto number = [](double v) { return Number(v); };
    const auto integer = [](int32_t v) { return ordered(v); };
    // No active disaster is written as null rather than left out, because the reader requires the
    // member to be present.
    ordered disaster = nullptr;
    if (d.activeDisaster) {
        disaster = ordered{{"seed", d.activeDisaster->seed},
                           {"timeRemaining", Number(d.activeDisaster->timeRemaining)}};
    }
    return ordered{
        {"versionNumber", d.versionNumber},
        {"unclaimedGems", d.unclaimedGems},
        {"totalEarningsAllTime", Number(d.totalEarningsAllTime)},
        {"highestEverMainCurrency", Number(d.highestEverMainCurrency)},
        {"lastPrestigeDate", Time(d.lastPrestigeDate)},
        {"currentProject", d.currentProject},
        {"trucksCollected", d.trucksCollected},
        {"disastersCompleted", d.disastersCompleted},
        {"timeRemainingBeforeDisastersRepopulate",
         Number(d.timeRemainingBeforeDisastersRepopulate)},
        {"disasterSeeds", Array(d.disasterSeeds, integer)},
        {"activeDisaster", disaster},
        {"achievementsClaimedLevels", Array(d.achievementsClaimedLevels, integer)},
        {"activeBoosts", Array(d.activeBoosts,
                               [](const TimedBoostSaveData& b) {
                                   return ordered{{"boostIndex", b.boostIndex},
                                                  {"isAdReward", b.isAdReward},
                                                  {"timeStartedConvertedForSaving",
                                                   Time(b.timeStartedConvertedForSaving)}};
                               })},
        {"lastDonationTime", Time(d.lastDonationTime)},
        {"currencyTotals", Array(d.currencyTotals, number)},
        {"totalsEarnedThisPrestige", Array(d.totalsEarnedThisPrestige, number)},
        {"lastActiveTimes", Array(d.lastActiveTimes, Time)},
    };
}

// Reading: each accessor checks the member at `path` and throws a Refusal naming it.
struct Refusal {
    // Path and reason in one text, such as "$.data.versionNumber: expected an integer".
    std::string message;
};

class Parser {
public:
    // Being noreturn, it lets F64 end in a call to it without a return value, and code after a
    // failed check runs only for input that passed.
    [[noreturn]] static void Refuse(const std::string& path, const std::string& what) {
        throw Refusal{path + ": " + what};
    }

    // The members of an object, all of `names` required and no others.
    static const json& Object(const json& value, const std::string& path,
                              std::initializer_list<const char*> names) {
        // Unknown names are looked for before missing ones, so a misspelt member is reported as it
        // stands in the text: {"valu": 5} gives "valu: unknown member", not "value: missing".
        if (!value.is_object()) {
            Refuse(path, "expected an object");
        }
        const std::set<std::string> known(names.begin(), names.end());
        for (const auto& [key, member] : value.items()) {
            if (!known.contains(key)) {
                Refuse(path + "." + key, "unknown member");
            }
        }
        // Presence has to be settled here, because the readers go on to use operator[] on a const
        // json, which must not be given a missing key.
        for (const char* name : names) {
            if (!value.contains(name)) {
                Refuse(path + "." + name, "missing");
            }
        }
        return value;
    }

    static int64_t Integer(const json& value, const std::string& path, int64_t low, int64_t high) {
        // nlohmann's parser stores non-negative integers as unsigned, so they are compared as
        // uint64_t: 9223372036854775808 would turn negative in get<int64_t> and pass the signed
        // check. low needs no test here, as I32 and I64 both pass a negative one.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(high)) {
                Refuse(path, "out of range");
            }
            return value.get<int64_t>();
        }
        // A number written with a fraction or exponent, even 5.0, is stored as a float and
        // refused.
        if (!value.is_number_integer()) {
            Refuse(path, "expected an integer");
        }
        const auto v = value.get<int64_t>();
        if (v < low || v > high) {
            Refuse(path, "out of range");
        }
        return v;
    }
    // The range check makes the narrowing cast lossless: 3000000000 is refused, not wrapped.
    static int32_t I32(const json& value, const std::string& path) {
        return static_cast<int32_t>(Integer(value, path, std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
    }
    static int64_t I64(const json& value, const std::string& path) {
        return Integer(value, path, std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<int64_t>::max());
    }
    static bool Bool(const json& value, const std::string& path) {
        if (!value.is_boolean()) {
            Refuse(path, "expected true or false");
        }
        return value.get<bool>();
    }
    // Accepts integers too, so 3 and 3.0 read the same, plus the three words that Number writes.
    // The spelling is exact: "nan" or a quoted "1.5" is refused.
    static double F64(const json& value, const std::string& path) {
        if (value.is_number()) {
            return value.get<double>();
        }
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text == "NaN") {
                return std::numeric_limits<double>::quiet_NaN();
            }
            if (text == "Infinity") {
                return std::numeric_limits<double>::infinity();
            }
            if (text == "-Infinity") {
                return -std::numeric_limits<double>::infinity();
            }
        }
        Refuse(path, "expected a number");
    }
    static float F32(const json& value, const std::string& path) {
        const double v = F64(value, path);
        // Only finite values are checked: 1e39 is above the float limit of about 3.4e38 and
        // refused, while NaN and the infinities pass because a float can hold them. Digits beyond
        // float precision are rounded away without a message.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
            Refuse(path, "out of range for a float");
        }
        return static_cast<float>(v);
    }
    static JsonDateTime Time(const json& value, const std::string& path) {
        return JsonDateTime{I64(Object(value, path, {"value"})["value"], path + ".value")};
    }
    static const json& Array(const json& value, const std::string& path) {
        if (!value.is_array()) {
            Refuse(path, "expected an array");
        }
        return value;
    }
    // read gets each item with its own path, so an error in the third seed names
    // $.data.disasterSeeds[2]. The result is a new vector, so assigning it replaces the old
    // entries instead of adding to them.
    template <typename T, typename Read>
    static std::vector<T> List(const json& value, const std::string& path, Read read) {
        std::vector<T> out;
        size_t i = 0;
        for (const json& item : Array(value, path)) {
            out.push_back(read(item, path + "[" + std::to_string(i++) + "]"));
        }
        return out;
    }

    static void Phase(const json& value, const std::string& path, PhaseSaveData& p) {
        const json& o = Object(
            value, path,
            {"level", "helperLevel", "inProgress", "fractionOfCycleRemaining", "bonusesPurchased",
             "helperAbility_TimeRemaining", "helperAbility_CooldownTimeRemaining"});
        p.level = I32(o["level"], path + ".level");
        p.helperLevel = I32(o["helperLevel"], path + ".helperLevel");
        p.inProgress = Bool(o["inProgress"], path + ".inProgress");
        p.fractionOfCycleRemaining =
            F32(o["fractionOfCycleRemaining"], path + ".fractionOfCycleRemaining");
        const auto bonuses = List<bool>(o["bonusesPurchased"], path + ".bonusesPurchased", Bool);
        // The copy below writes one slot per entry read and does not resize the target, so a
        // longer list would run past its end and a shorter one would leave slots unset.
        if (bonuses.size() != p.bonusesPurchased.size()) {
            Refuse(path + ".bonusesPurchased",
                   "expected " + std::to_string(p.bonusesPurchased.size()) + " entries");
        }
        std::copy(bonuses.begin(), bonuses.end(), p.bonusesPurchased.begin());
        p.helperAbility_TimeRemaining =
            F32(o["helperAbility_TimeRemaining"], path + ".helperAbility_TimeRemaining");
        p.helperAbility_CooldownTimeRemaining = F32(o["helperAbility_CooldownTimeRemaining"],
                                                    path + ".helperAbility_CooldownTimeRemaining");
    }

    // Fills p in place and appends the phases, so p has to come without any; SaveFromJson passes a
    // project it has just added. A refusal leaves p half filled.
    static void Project(const json& value, const std::string& path, ProjectSaveData& p) {
        const json& o =
            Object(value, path,
                   {"pendingWelcomeBackCurrency", "timesReset", "isPurchased", "isCompleted",
                    "wasCompleted", "isGlobal", "phases", "projectNumber"});
        p.pendingWelcomeBackCurrency =
            F64(o["pendingWelcomeBackCurrency"], path + ".pendingWelcomeBackCurrency");
        p.timesReset = I32(o["timesReset"], path + ".timesReset");
        p.isPurchased = Bool(o["isPurchased"], path + ".isPurchased");
        p.isCompleted = Bool(o["isCompleted"], path + ".isCompleted");
        p.wasCompleted = Bool(o["wasCompleted"], path + ".wasCompleted");
        p.isGlobal = Bool(o["isGlobal"], path + ".isGlobal");
        const json& phases = Array(o["phases"], path + ".phases");
        // The same rule as the save file: no phases (Init makes them) or all of them.
        if (!phases.empty() && phases.size() != static_cast<size_t>(kSavedPhasesPerProject)) {
            Refuse(path + ".phases",
                   "expected " + std::to_string(kSavedPhasesPerProject) + " entries");
        }
        for (size_t i = 0; i < phases.size(); ++i) {
            Phase(phases[i], path + ".phases[" + std::to_string(i) + "]", p.phases.emplace_back());
        }
        p.SetStoredNumber(I32(o["projectNumber"], path + ".projectNumber"));
    }

    // The names of the whole object are checked before a value is read. Values then go in the
    // order below, so of two bad ones the earlier is reported.
    static void Data(const json& value, const std::string& path, PlayerSaveDataToSave& d) {
        const json& o = Object(
            value, path,
            {"versionNumber", "unclaimedGems", "totalEarningsAllTime", "highestEverMainCurrency",
             "lastPrestigeDate", "currentProject", "trucksCollected", "disastersCompleted",
             "timeRemainingBeforeDisastersRepopulate", "disasterSeeds", "activeDisaster",
             "achievementsClaimedLevels", "activeBoosts", "lastDonationTime", "currencyTotals",
             "totalsEarnedThisPrestige", "lastActiveTimes"});
        const auto at = [&](const char* name) { return path + "." + name; };
        d.versionNumber = I32(o["versionNumber"], at("versionNumber"));
        d.unclaimedGems = I32(o["unclaimedGems"], at("unclaimedGems"));
        d.totalEarningsAllTime = F64(o["totalEarningsAllTime"], at("totalEarningsAllTime"));
        d.highestEverMainCurrency =
            F64(o["highestEverMainCurrency"], at("highestEverMainCurrency"));
        d.lastPrestigeDate = Time(o["lastPrestigeDate"], at("lastPrestigeDate"));
        d.currentProject = I32(o["currentProject"], at("currentProject"));
        d.trucksCollected = I32(o["trucksCollected"], at("trucksCollected"));
        d.disastersCompleted = I32(o["disastersCompleted"], at("disastersCompleted"));
        d.timeRemainingBeforeDisastersRepopulate =
            F32(o["timeRemainingBeforeDisastersRepopulate"],
                at("timeRemainingBeforeDisastersRepopulate"));
        d.disasterSeeds = List<int32_t>(o["disasterSeeds"], at("disasterSeeds"), I32);
        const json& disaster = o["activeDisaster"];
        // Cleared first, so a d that already held a disaster does not keep it when the text says
        // null.
        d.activeDisaster.reset();
        if (!disaster.is_null()) {
            const json& a = Object(disaster, at("activeDisaster"), {"seed", "timeRemaining"});
            d.activeDisaster =
                DisasterSaveData(I32(a["seed"], at("activeDisaster.seed")),
                                 F32(a["timeRemaining"], at("activeDisaster.timeRemaining")));
        }
        d.achievementsClaimedLevels =
            List<int32_t>(o["achievementsClaimedLevels"], at("achievementsClaimedLevels"), I32);
        // In this lambda p is the path of the entry, such as $.data.activeBoosts[0], not a
        // structure as in Phase and Project.
        d.activeBoosts = List<TimedBoostSaveData>(
            o["activeBoosts"], at("activeBoosts"), [](const json& item, const std::string& p) {
                const json& b =
                    Object(item, p, {"boostIndex", "isAdReward", "timeStartedConvertedForSaving"});
                TimedBoostSaveData boost;
                boost.boostIndex = I32(b["boostIndex"], p + ".boostIndex");
                boost.isAdReward = Bool(b["isAdReward"], p + ".isAdReward");
                boost.timeStartedConvertedForSaving =
                    Time(b["timeStartedConvertedForSaving"], p + ".timeStartedConvertedForSaving");
                return boost;
            });
        d.lastDonationTime = Time(o["lastDonationTime"], at("lastDonationTime"));
        // These lists may have any length; they are not compared with each other or with the
        // number of projects.
        d.currencyTotals = List<double>(o["currencyTotals"], at("currencyTotals"), F64);
        d.totalsEarnedThisPrestige =
            List<double>(o["totalsEarnedThisPrestige"], at("totalsEarnedThisPrestige"), F64);
        d.lastActiveTimes = List<JsonDateTime>(o["lastActiveTimes"], at("lastActiveTimes"), Time);
    }
};

}  // namespace

// The ordered type keeps members in the order written here, where a plain json would sort them by
// name. projects is null when the save has no list, which stays distinct from an empty one when
// read back.
nlohmann::ordered_json SaveToJson(const PlayerSaveData& save) {
    ordered projects = nullptr;
    if (save.projects) {
        projects = Array(*save.projects, Project);
    }
    // localSaveData is a fixed null because SaveFromJson requires the member and accepts no other
    // value.
    return ordered{{"hasLoadedOnce", save.hasLoadedOnce},
                   {"data", Data(save.data)},
                   {"projects", projects},
                   {"localSaveData", nullptr}};
}

// Returns true with out filled, or false with error set. out is written while reading, so after
// false it may mix new and earlier values and should be thrown away. error is not touched on
// success, so test the result, not the text.
bool SaveFromJson(const nlohmann::json& value, PlayerSaveData& out, std::string& error) {
    try {
        const json& o =
            Parser::Object(value, "$", {"hasLoadedOnce", "data", "projects", "localSaveData"});
        if (!o["localSaveData"].is_null()) {
            Parser::Refuse("$.localSaveData", "must be null: the load-time copy is never stored");
        }
        out.hasLoadedOnce = Parser::Bool(o["hasLoadedOnce"], "$.hasLoadedOnce");
        Parser::Data(o["data"], "$.data", out.data);
        // Dropped first, so null gives no list and an array starts from nothing instead of adding
        // to projects already in out.
        out.projects.reset();
        if (!o["projects"].is_null()) {
            const json& projects = Parser::Array(o["projects"], "$.projects");
            out.projects.emplace();
            for (size_t i = 0; i < projects.size(); ++i) {
                Parser::Project(projects[i], "$.projects[" + std::to_string(i) + "]",
                                out.projects->emplace_back());
            }
        }
        return true;
    } catch (const Refusal& refusal) {
        // Only a Refusal is turned into a message; another exception, such as running out of
        // memory, goes on to the caller.
        error = refusal.message;
    }
    return false;
}

}  // namespace orvane::savetool
