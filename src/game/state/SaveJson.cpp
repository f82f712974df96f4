/*
 * Turns a player's global data and single projects into JSON text and back. Writing builds an
 * ordered JSON value, so members appear in the order listed here, and replaces numbers JSON cannot
 * express. Reading first checks depth, syntax and the root object, then pulls members by name
 * through a Reader that shares one error string with its caller: an empty string means all is
 * well, and the first problem turns later reads into no-ops. Results are built in a local object
 * and handed over at the end, so a failed read leaves the caller's data as it was.
 */
#include "game/state/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/backend/JsonLimits.h"

namespace orvane {

using nlohmann::ordered_json;

namespace {

// A float written as the shortest decimal that reads back as the same float ("0.1", not
// the digits of its double widening).
ordered_json FloatJson(float value) {
    // Without this, infinity would pass through the conversion below as "inf", come back as
    // infinity and end up in the text as null.
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char buffer[32];
    // With no precision given, to_chars picks the shortest digits that identify the float, and 32
    // characters are enough for that. It writes no terminating zero, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Goes back to a double because that is how the JSON value stores reals. For 0.1f the buffer
    // holds "0.1", and the double nearest to that prints as 0.1, where widening the float directly
    // would print 0.10000000149011612.
    return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

// JSON has no spelling for infinity or NaN (the library would write null, which reads back as
// a missing member); such an amount is written as 0, as the loader would count it.
ordered_json DoubleJson(double value) {
    return std::isfinite(value) ? value : 0.0;
}

ordered_json DateJson(const JsonDateTime& time) {
    // The nested braces matter: a list of pairs that start with a string becomes an object, here
    // {"value": n}. ReadDate expects this same form.
    return ordered_json{{"value", time.value}};
}

ordered_json PhaseJson(const PhaseSaveData& phase) {
    // Created as an array explicitly, because a default JSON value is null.
    ordered_json bonuses = ordered_json::array();
    for (bool bought : phase.bonusesPurchased) {
        bonuses.push_back(bought);
    }
    return ordered_json{
        {"level", phase.level},
        {"helperLevel", phase.helperLevel},
        {"inProgress", phase.inProgress},
        {"fractionOfCycleRemaining", FloatJson(phase.fractionOfCycleRemaining)},
        {"bonusesPurchased", bonuses},
        {"helperAbility_TimeRemaining", FloatJson(phase.helperAbility_TimeRemaining)},
        {"helperAbility_CooldownTimeRemaining",
         FloatJson(phase.helperAbility_CooldownTimeRemaining)},
    };
}

// Reads members by name with type checks, remembering the first problem.
class Reader {
public:
    // Keeps a reference to the caller's string and reads its state from it, so the string must be
    // empty at the start and outlive the reader.
    explicit Reader(std::string& error) : error_(error) {}

    bool ok() const { return error_.empty(); }

    // Null means that there is nothing to read: an earlier problem, a parent that is not an
    // object, a missing member or an explicit null. The read methods then leave their output
    // alone, so defaults survive, and ok() tells a failure from a mere absence. The pointer refers
    // into the object passed in and is valid only as long as that object.
    const ordered_json* Member(const ordered_json& object, const char* name,
                               const std::string& path) {
        if (!ok()) {
            return nullptr;
        }
        // Catches nested values of the wrong type. If activeDisaster is 5, looking up its seed
        // fails with "/activeDisaster: is not an object".
        if (!object.is_object()) {
            Fail(path, "is not an object");
            return nullptr;
        }
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    // Checks type and range before storing, so out is either left unchanged or set to the exact
    // number in the text.
    template <typename Int>
    void ReadInt(const ordered_json& object, const char* name, const std::string& path, Int& out) {
        const ordered_json* value = Member(object, name, path);
        if (value == nullptr) {
            return;
        }
        // The library keeps 7.0 as a floating-point value, so it is refused here although its
        // fraction is zero.
        if (!value->is_number_integer()) {
            Fail(path + "/" + name, "is not a whole number");
            return;
        }
        // The parser stores non-negative whole numbers as unsigned. They are compared as unsigned,
        // since a value above the int64_t maximum would turn negative if read as signed. For a
        // 32-bit field, 3000000000 exceeds 2147483647 and is refused.
        if (value->is_number_unsigned()) {
            const auto v = value->get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
                Fail(path + "/" + name, "is out of range");
                return;
            }
            out = static_cast<Int>(v);
            return;
        }
        const auto v = value->get<int64_t>();
        // Reached by negative numbers from the parser. For a 32-bit field -2147483648 is accepted
        // and -2147483649 is not.
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            Fail(path + "/" + name, "is out of range");
            return;
        }
        out = static_cast<Int>(v);
    }

    // Accepts whole numbers too, so 12 reads as 12.0. The value is taken as a double and then
    // converted to the field's own type.
    template <typename Real>
    void ReadReal(const ordered_json& object, const char* name, const std::string& path,
                  Real& out) {
        const ordered_json* value = Member(object, name, path);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(path + "/" + name, "is not a number");
            return;
        }
        out = static_cast<Real>(value->get<double>());
    }

    void ReadBool(const ordered_json& object, const char* name, const std::string& path,
                  bool& out) {
        const ordered_json* value = Member(object, name, path);
        if (value == nullptr) {
            return;
        }
        // Numbers do not stand in for flags: 0 and 1 are refused.
        if (!value->is_boolean()) {
            Fail(path + "/" + name, "is not true or false");
            return;
        }
        out = value->get<bool>();
    }

    void ReadDate(const ordered_json& object, const char* name, const std::string& path,
                  JsonDateTime& out) {
        const ordered_json* value = Member(object, name, path);
        // The member is itself an object with a "value" inside. ReadInt checks that it is one, so
        // a bare number fails, while an empty object leaves out as it was.
        if (value != nullptr) {
            ReadInt(*value, "value", path + "/" + name, out.value);
        }
    }

    // Calls `item(element, elementPath)` for each element of an array member.
    template <typename Fn>
    void ReadArray(const ordered_json& object, const char* name, const std::string& path, Fn item) {
        const ordered_json* value = Member(object, name, path);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            Fail(path + "/" + name, "is not a list");
            return;
        }
        // Stops after the element that caused the first problem. Elements are passed on as they
        // are, nulls included, so each callback has to check the type itself.
        for (size_t i = 0; i < value->size() && ok(); ++i) {
            item((*value)[i], path + "/" + name + "/" + std::to_string(i));
        }
    }

    // Keeps the first problem and ignores later ones, because a non-empty error is what marks the
    // reader as failed. A typical message is "/phases/3/level: is out of range", and an empty path
    // is shown as "/".
    void Fail(const std::string& path, const std::string& problem) {
        if (ok()) {
            error_ = (path.empty() ? "/" : path) + ": " + problem;
        }
    }

private:
    std::string& error_;
};

// Returns the state of the whole reader, not just of this phase, so it is also false when
// something failed earlier. Members that are missing keep the defaults already in out.
bool ReadPhase(Reader& r, const ordered_json& json, const std::string& path, PhaseSaveData& out) {
    r.ReadInt(json, "level", path, out.level);
    r.ReadInt(json, "helperLevel", path, out.helperLevel);
    r.ReadBool(json, "inProgress", path, out.inProgress);
    r.ReadReal(json, "fractionOfCycleRemaining", path, out.fractionOfCycleRemaining);
    size_t index = 0;
    r.ReadArray(json, "bonusesPurchased", path, [&](const ordered_json& v, const std::string& p) {
        if (!v.is_boolean()) {
            r.Fail(p, "is not true or false");
        } else if (index < out.bonusesPurchased.size()) {
            // Entries beyond the array's size are checked for type but dropped, and a shorter list
            // leaves the remaining flags at their defaults.
            out.bonusesPurchased[index++] = v.get<bool>();
        }
    });
    r.ReadReal(json, "helperAbility_TimeRemaining", path, out.helperAbility_TimeRemaining);
    r.ReadReal(json, "helperAbility_CooldownTimeRemaining", path,
               out.helperAbility_CooldownTimeRemaining);
    return r.ok();
}

// Leaves error empty on success, which the Reader created afterwards depends on.
bool ParseObject(std::string_view text, ordered_json& json, std::string& error) {
    // The texts come from the backend inside its answer's strings, so the answer's own
    // depth check does not cover them.
    if (!backend::JsonDepthWithin(text)) {
        error = "nested deeper than " + std::to_string(backend::kMaxJsonDepth) + " levels";
        return false;
    }
    // The null is an unused callback and false turns exceptions off, so bad text gives a discarded
    // value that is tested next.
    json = ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // Valid JSON such as 5 or [] parses well but has no members to read. The message has the same
    // form as those from Reader::Fail.
    if (!json.is_object()) {
        error = "/: is not an object";
        return false;
    }
    return true;
}

}  // namespace

std::string GlobalDataToJson(const PlayerSaveDataToSave& data) {
    // Starting from array() makes a player without boosts write [] and not null.
    ordered_json boosts = ordered_json::array();
    for (const TimedBoostSaveData& boost : data.activeBoosts) {
        boosts.push_back(ordered_json{
            {"boostIndex", boost.boostIndex},
            {"isAdReward", boost.isAdReward},
            {"timeStartedConvertedForSaving", DateJson(boost.timeStartedConvertedForSaving)}});
    }
    // The member is written even when no disaster is active, using a default-constructed one. The
    // reader drops a disaster whose seed is 0.
    const DisasterSaveData disaster = data.activeDisaster.value_or(DisasterSaveData{});
    ordered_json currency = ordered_json::array();
    // Copied one by one so that each amount goes through DoubleJson. The integer lists below need
    // no such care and are passed whole.
    for (double v : data.currencyTotals) {
        currency.push_back(DoubleJson(v));
    }
    ordered_json earned = ordered_json::array();
    for (double v : data.totalsEarnedThisPrestige) {
        earned.push_back(DoubleJson(v));
    }
    ordered_json times = ordered_json::array();
    for (const JsonDateTime& t : data.lastActiveTimes) {
        times.push_back(DateJson(t));
    }
    // The names must match those in GlobalDataFromJson exactly, because a name the reader does not
    // find is silently treated as absent.
    const ordered_json json{
        {"versionNumber", data.versionNumber},
        {"unclaimedGems", data.unclaimedGems},
        {"totalEarningsAllTime", DoubleJson(data.totalEarningsAllTime)},
        {"highestEverMainCurrency", DoubleJson(data.highestEverMainCurrency)},
        {"lastPrestigeDate", DateJson(data.lastPrestigeDate)},
        {"currentProject", data.currentProject},
        {"trucksCollected", data.trucksCollected},
        {"disastersCompleted", data.disastersCompleted},
        {"timeRemainingBeforeDisastersRepopulate",
         FloatJson(data.timeRemainingBeforeDisastersRepopulate)},
        {"disasterSeeds", data.disasterSeeds},
        {"activeDisaster", ordered_json{{"seed", disaster.seed},
                                        {"timeRemaining", FloatJson(disaster.timeRemaining)}}},
        {"achievementsClaimedLevels", data.achievementsClaimedLevels},
        {"activeBoosts", boosts},
        {"lastDonationTime", DateJson(data.lastDonationTime)},
        {"currencyTotals", currency},
        {"totalsEarnedThisPrestige", earned},
        {"lastActiveTimes", times},
    };
    return json.dump();
}

// The project's number is not part of the text, so the caller has to know which project a text
// belongs to. Phases carry no number either and are identified by their position.
std::string ProjectToJson(const ProjectSaveData& project) {
    ordered_json phases = ordered_json::array();
    for (const PhaseSaveData& phase : project.phases) {
        phases.push_back(PhaseJson(phase));
    }
    const ordered_json json{
        {"pendingWelcomeBackCurrency", DoubleJson(project.pendingWelcomeBackCurrency)},
        {"timesReset", project.timesReset},
        {"isPurchased", project.isPurchased},
        {"isCompleted", project.isCompleted},
        {"wasCompleted", project.wasCompleted},
        {"isGlobal", project.isGlobal},
        {"phases", phases},
    };
    return json.dump();
}

// Members missing from the text get the defaults of a fresh PlayerSaveDataToSave, not the values
// out held before. Unknown members are ignored.
bool GlobalDataFromJson(std::string_view text, PlayerSaveDataToSave& out, std::string& error) {
    // A message left from an earlier call would make the Reader refuse to read anything.
    error.clear();
    ordered_json json;
    if (!ParseObject(text, json, error)) {
        return false;
    }
    PlayerSaveDataToSave data;
    Reader r(error);
    // Empty, so that paths come out as "/versionNumber" with a single leading slash.
    const std::string root;
    r.ReadInt(json, "versionNumber", root, data.versionNumber);
    r.ReadInt(json, "unclaimedGems", root, data.unclaimedGems);
    r.ReadReal(json, "totalEarningsAllTime", root, data.totalEarningsAllTime);
    r.ReadReal(json, "highestEverMainCurrency", root, data.highestEverMainCurrency);
    r.ReadDate(json, "lastPrestigeDate", root, data.lastPrestigeDate);
    r.ReadInt(json, "currentProject", root, data.currentProject);
    r.ReadInt(json, "trucksCollected", root, data.trucksCollected);
    r.ReadInt(json, "disastersCompleted", root, data.disastersCompleted);
    r.ReadReal(json, "timeRemainingBeforeDisastersRepopulate", root,
               data.timeRemainingBeforeDisastersRepopulate);
    auto readInts = [&](const char* name, std::vector<int32_t>& list) {
        r.ReadArray(json, name, root, [&](const ordered_json& v, const std::string& p) {
            int32_t value = 0;
            // ReadInt looks values up by name, so the bare element is wrapped in a one-member
            // object to reuse its type and range checks.
            r.ReadInt(ordered_json{{"v", v}}, "v", p, value);
            list.push_back(value);
        });
    };
    readInts("disasterSeeds", data.disasterSeeds);
    // An absent or null member skips the block and leaves the data without an active disaster.
    if (const ordered_json* disaster = r.Member(json, "activeDisaster", root)) {
        DisasterSaveData d;
        r.ReadInt(*disaster, "seed", "/activeDisaster", d.seed);
        r.ReadReal(*disaster, "timeRemaining", "/activeDisaster", d.timeRemaining);
        // Seed 0 is how the text says that no disaster runs.
        if (d.seed != 0) {
            data.activeDisaster = d;
        }
    }
    readInts("achievementsClaimedLevels", data.achievementsClaimedLevels);
    r.ReadArray(json, "activeBoosts", root, [&](const ordered_json& v, const std::string& p) {
        // Created anew for each element, so a boost with missing members gets defaults and not the
        // previous boost's values. One that failed to read is still added, but then the whole of
        // data is thrown away below.
        TimedBoostSaveData boost;
        r.ReadInt(v, "boostIndex", p, boost.boostIndex);
        r.ReadBool(v, "isAdReward", p, boost.isAdReward);
        r.ReadDate(v, "timeStartedConvertedForSaving", p, boost.timeStartedConvertedForSaving);
        data.activeBoosts.push_back(boost);
    });
    r.ReadDate(json, "lastDonationTime", root, data.lastDonationTime);
    auto readDoubles = [&](const char* name, std::vector<double>& list) {
        r.ReadArray(json, name, root, [&](const ordered_json& v, const std::string& p) {
            // Elements have no name to look up, so the type check of ReadReal is repeated here.
            // Whole numbers pass as well.
            if (!v.is_number()) {
                r.Fail(p, "is not a number");
                return;
            }
            list.push_back(v.get<double>());
        });
    };
    readDoubles("currencyTotals", data.currencyTotals);
    readDoubles("totalsEarnedThisPrestige", data.totalsEarnedThisPrestige);
    r.ReadArray(json, "lastActiveTimes", root, [&](const ordered_json& v, const std::string& p) {
        JsonDateTime t;
        // Here the element is the date object itself, so its "value" is read directly. ReadDate
        // would look for a named date inside it.
        r.ReadInt(v, "value", p, t.value);
        data.lastActiveTimes.push_back(t);
    });
    // One check is enough for all the reads above, since the reader holds on to its first problem.
    if (!r.ok()) {
        return false;
    }
    out = std::move(data);
    return true;
}

// Takes over the members found in the text and leaves the rest of out alone. Missing members
// overwrite out with defaults, and on failure out is not touched.
bool ProjectFromJson(std::string_view text, ProjectSaveData& out, std::string& error) {
    error.clear();
    ordered_json json;
    if (!ParseObject(text, json, error)) {
        return false;
    }
    ProjectSaveData project;
    Reader r(error);
    const std::string root;
    r.ReadReal(json, "pendingWelcomeBackCurrency", root, project.pendingWelcomeBackCurrency);
    r.ReadInt(json, "timesReset", root, project.timesReset);
    r.ReadBool(json, "isPurchased", root, project.isPurchased);
    r.ReadBool(json, "isCompleted", root, project.isCompleted);
    r.ReadBool(json, "wasCompleted", root, project.wasCompleted);
    r.ReadBool(json, "isGlobal", root, project.isGlobal);
    r.ReadArray(json, "phases", root, [&](const ordered_json& v, const std::string& p) {
        PhaseSaveData phase;
        // A phase that failed to read is not added, and ReadArray then stops because the reader is
        // no longer ok.
        if (ReadPhase(r, v, p, phase)) {
            project.phases.push_back(phase);
        }
    });
    // A missing or empty list is accepted and gives a project without phases. Otherwise the count
    // must match exactly, because a phase is known by its position and a partial list is refused,
    // not padded.
    if (r.ok() && !project.phases.empty() &&
        project.phases.size() != static_cast<size_t>(kSavedPhasesPerProject)) {
        r.Fail("/phases", "must hold " + std::to_string(kSavedPhasesPerProject) + " phases");
    }
    if (!r.ok()) {
        return false;
    }
    // Assigned one by one, not by replacing out as a whole, so what the text does not carry, such
    // as the project's number, stays as the caller set it.
    out.pendingWelcomeBackCurrency = project.pendingWelcomeBackCurrency;
    out.timesReset = project.timesReset;
    out.isPurchased = project.isPurchased;
    out.isCompleted = project.isCompleted;
    out.wasCompleted = project.wasCompleted;
    out.isGlobal = project.isGlobal;
    out.phases = std::move(project.phases);
    return true;
}

}  // namespace orvane
