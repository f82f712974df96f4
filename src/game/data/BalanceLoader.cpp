/*
 * Reads the authored JSON files into the game's data structures and refuses a file at its first
 * fault, naming the file, the JSON pointer and the problem. A Reader is made for each file; it
 * parses the text, then its typed helpers check and copy one value at a time while the Read
 * functions walk nested records and extend the pointer. The Load functions add the rules that span
 * several records, such as unique ids and rising targets. The two public loaders fill a local
 * object and move it to the caller's only after every file has passed.
 */
#include "game/data/BalanceLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/ColourName.h"
#include "game/data/CountryName.h"
#include "game/data/CurrencyNames.h"
#include "game/data/MultiplierType.h"
#include "game/data/TutorialData.h"
#include "platform/backend/JsonLimits.h"

namespace orvane {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Authored data is small; a file far beyond this is a mistake, not something to load.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// Passed to List as the maximum when a list has a minimum length but no upper limit of its own.
constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();
// Doubles as the "no upper limit" marker for Int, which then leaves the maximum out of its
// message.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
// Bounds that keep a row's summed reward and the claimed-level list small.
constexpr size_t kMaxAchievements = 200;
// Together with the reward limit below, a full ladder pays at most 100 * 1000000 = 100000000 gems,
// which fits the int32_t that UnclaimedReward sums in.
constexpr size_t kMaxAchievementLevels = 100;
constexpr int32_t kMaxAchievementReward = 1000000;

// Collects the position and reason of the first syntax error. Only used after the
// exception-free parse has failed, because that parse does not say where.
class ParseErrorCatcher final : public nlohmann::json_sax<json> {
public:
    // Stands as the message if the second parse ends without reporting an error of its own.
    std::string problem = "invalid JSON";

    // The value callbacks drop what they are given and return true, which tells the parser to
    // carry on; the one event of interest is parse_error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // Drop the library's "[json.exception.parse_error.101] " tag. Syntax errors name
        // their line and column; others (a number too large for a double) only the offset.
        std::string what = ex.what();
        // The tag ends at the first "] ", so the text two characters later is the readable part. A
        // message without a tag is kept whole.
        const size_t tagEnd = what.find("] ");
        problem = "invalid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
        if (problem.find(" at line ") == std::string::npos) {
            problem += " at byte " + std::to_string(position);
        }
        // False stops the parse, so the first error is the one kept.
        return false;
    }
};

// RFC 6901: "~" and "/" inside a key are escaped.
std::string Join(const std::string& path, std::string_view key) {
    // Escaping goes character by character, so the "~" of an escape just written is not escaped
    // again. Joining "/projects" and "a/b~c" gives "/projects/a~1b~0c".
    std::string joined = path + "/";
    for (const char c : key) {
        if (c == '~') {
            joined += "~0";
        } else if (c == '/') {
            joined += "~1";
        } else {
            joined += c;
        }
    }
    return joined;
}

// List positions are zero-based, as JSON pointers have them: index 3 under "/phases" gives
// "/phases/3", the fourth phase.
std::string Join(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// Positive and AboveOne exclude their limit, so 0 and 1 themselves are refused; NonNegative
// accepts 0.
enum class Bound { Any, NonNegative, Positive, AboveOne };

// Reads one file: every helper checks presence and type, builds the JSON pointer of the
// value and records the first fault. Helpers return false once a fault is recorded, so a
// record is read as one chain of && and stops at its first problem.
class Reader {
public:
    explicit Reader(fs::path file) : file_(std::move(file)) {}

    const std::optional<BalanceLoadError>& error() const { return error_; }

    // Keeps the first fault and ignores later ones, so the report names the place where reading
    // stopped. It returns false so that callers can write "return Fail(...)" or "test ||
    // Fail(...)". An empty path means the fault concerns the file as a whole.
    bool Fail(std::string path, std::string problem) {
        if (!error_) {
            error_ = BalanceLoadError{file_.string(), std::move(path), std::move(problem)};
        }
        return false;
    }

    // Checks run from the cheapest to the most costly: the file's kind, its size, its nesting, and
    // then the parse itself. On success root owns the whole tree, and the pointers that Field and
    // List hand out point into it, so root must stay alive and unchanged while they are used.
    bool Parse(json& root) {
        std::error_code ec;
        const fs::file_status status = fs::status(file_, ec);
        // This test has to come before the one on ec, because a missing file may set ec as well
        // and would then get the vaguer "cannot be read" message.
        if (status.type() == fs::file_type::not_found) {
            return Fail("", "file is missing");
        }
        if (ec) {
            return Fail("", "cannot be read: " + ec.message());
        }
        // The status follows symbolic links, so a link to a regular file is accepted while a
        // folder is refused here.
        if (!fs::is_regular_file(status)) {
            return Fail("", "is not a regular file");
        }
        const std::uintmax_t size = fs::file_size(file_, ec);
        if (ec) {
            return Fail("", "cannot be read: " + ec.message());
        }
        // Tested before the file is opened, so an oversized one is not pulled into memory. A file
        // of exactly 4 MiB still passes.
        if (size > kMaxFileBytes) {
            return Fail("", "is larger than 4 MiB");
        }
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            return Fail("", "cannot be opened");
        }
        // The bytes are kept as one string because they may be needed twice: for the parse, and
        // again to locate an error.
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (in.bad()) {
            return Fail("", "cannot be read");
        }
        // Copying or comparing a parsed value recurses once per level.
        if (!backend::JsonDepthWithin(text)) {
            return Fail("", "is nested too deeply");
        }
        // The false argument turns exceptions off; a syntax error then comes back as a discarded
        // value, which the next line tests.
        root = json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            // A second pass over the same text, made just for failing files, to find out where the
            // error is.
            ParseErrorCatcher catcher;
            json::sax_parse(text, &catcher);
            return Fail("", catcher.problem);
        }
        return true;
    }

    // The value is an object holding no field outside `keys` (a misspelt optional field
    // would otherwise pass unnoticed).
    bool Object(const json& value, const std::string& path,
                std::initializer_list<std::string_view> keys) {
        if (!value.is_object()) {
            return Fail(path, "must be an object");
        }
        // Looks for surplus fields only. A required field that is absent is noticed later by
        // Field, when its value is asked for. The fault points at the surplus field itself, for
        // example "/boosts/2/iconn".
        for (const auto& item : value.items()) {
            bool known = false;
            for (const std::string_view key : keys) {
                known = known || item.key() == key;
            }
            if (!known) {
                return Fail(Join(path, item.key()), "is not a known field");
            }
        }
        return true;
    }

    // Returns a pointer into the parsed tree, or null after recording the fault, so callers just
    // stop on null and need not report anything themselves.
    const json* Field(const json& object, const std::string& path, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(Join(path, key), "is missing");
            return nullptr;
        }
        return &*it;
    }

    // Texts and picture ids: an empty one is a missing text or picture on screen.
    bool StringValue(const json& value, const std::string& path, std::string& out) {
        if (!value.is_string()) {
            return Fail(path, "must be a string");
        }
        // The target is written before the emptiness check, so a failed read can leave it changed.
        // That does no harm here because the public loaders discard their local object on failure.
        out = value.get<std::string>();
        if (out.empty()) {
            return Fail(path, "must not be empty");
        }
        return true;
    }

    // Whole numbers count as numbers too, so 5 and 5.0 read the same here, unlike in Int.
    bool DoubleValue(const json& value, const std::string& path, Bound bound, double& out) {
        if (!value.is_number()) {
            return Fail(path, "must be a number");
        }
        const double number = value.get<double>();
        // The parser already refuses numbers beyond a double; this keeps the rule local.
        if (!std::isfinite(number)) {
            return Fail(path, "must be finite");
        }
        out = number;
        return CheckBound(number, path, bound);
    }

    // Read as double and narrowed; the bound is checked on the narrowed value, the one the
    // game computes with (1.00000001 narrows to exactly 1).
    bool FloatValue(const json& value, const std::string& path, Bound bound, float& out) {
        double wide = 0;
        // Bound::Any postpones the caller's bound to the narrowed value. A tiny 1e-50 is positive
        // as a double but narrows to 0, so it must fail Positive below instead of passing here.
        if (!DoubleValue(value, path, Bound::Any, wide)) {
            return false;
        }
        const auto narrow = static_cast<float>(wide);
        if (!std::isfinite(narrow)) {
            return Fail(path, "does not fit a single-precision number");
        }
        out = narrow;
        return CheckBound(static_cast<double>(narrow), path, bound);
    }

    // The pattern shared by the keyed readers: Field reports a missing key, the value check
    // reports a wrong one, and the && skips the second when the first has failed. The key is
    // joined to the path so that the message points at the field and not at its record.
    bool String(const json& object, const std::string& path, const char* key, std::string& out) {
        const json* value = Field(object, path, key);
        return value && StringValue(*value, Join(path, key), out);
    }

    bool Double(const json& object, const std::string& path, const char* key, Bound bound,
                double& out) {
        const json* value = Field(object, path, key);
        return value && DoubleValue(*value, Join(path, key), bound, out);
    }

    bool Float(const json& object, const std::string& path, const char* key, Bound bound,
               float& out) {
        const json* value = Field(object, path, key);
        return value && FloatValue(*value, Join(path, key), bound, out);
    }

    bool Bool(const json& object, const std::string& path, const char* key, bool& out) {
        const json* value = Field(object, path, key);
        if (!value) {
            return false;
        }
        // Only the JSON literals count; 0, 1 or "true" in quotes are refused.
        if (!value->is_boolean()) {
            return Fail(Join(path, key), "must be true or false");
        }
        out = value->get<bool>();
        return true;
    }

    bool Int(const json& object, const std::string& path, const char* key, int32_t min, int32_t max,
             int32_t& out) {
        const json* value = Field(object, path, key);
        if (!value) {
            return false;
        }
        const std::string at = Join(path, key);
        // The library stores 5.0 as a floating-point number, so it is refused here even though its
        // value is whole.
        if (!value->is_number_integer()) {
            return Fail(at, "must be a whole number");
        }
        int64_t number = 0;
        // Non-negative integers are stored as unsigned 64-bit values. They are compared while
        // still unsigned, because one above the signed 64-bit range could turn negative in the
        // conversion and slip under the limit.
        if (value->is_number_unsigned()) {
            const auto unsignedNumber = value->get<uint64_t>();
            if (unsignedNumber > static_cast<uint64_t>(kInt32Max)) {
                return Fail(at, "does not fit a 32-bit integer");
            }
            number = static_cast<int64_t>(unsignedNumber);
        } else {
            number = value->get<int64_t>();
        }
        // After the unsigned branch this can only matter for negative numbers, which were read at
        // full width and must still fit 32 bits.
        if (number < std::numeric_limits<int32_t>::min() || number > kInt32Max) {
            return Fail(at, "does not fit a 32-bit integer");
        }
        if (number < min || number > max) {
            // An upper limit is mentioned only when the caller set a real one. A level range of 1
            // to 10 gives "must be between 1 and 10"; a minimum of 0 with no maximum gives "must
            // not be negative".
            if (max != kInt32Max) {
                return Fail(
                    at, "must be between " + std::to_string(min) + " and " + std::to_string(max));
            }
            return Fail(at, min == 0 ? std::string("must not be negative")
                                     : "must be at least " + std::to_string(min));
        }
        out = static_cast<int32_t>(number);
        return true;
    }

    // A list with between `min` and `max` entries; `list` points at it on success.
    bool List(const json& object, const std::string& path, const char* key, size_t min, size_t max,
              const json*& list) {
        // Set to null when the key is missing. After a wrong type or length it still points at the
        // value, so callers must go by the return value and not by the pointer.
        list = Field(object, path, key);
        if (!list) {
            return false;
        }
        const std::string at = Join(path, key);
        if (!list->is_array()) {
            return Fail(at, "must be a list");
        }
        const size_t count = list->size();
        if (count < min || count > max) {
            // Equal limits mean a fixed length, so the message names that one number instead of
            // calling the list too long or too short.
            if (min == max) {
                return Fail(at, "must hold exactly " + std::to_string(min) + " entries");
            }
            if (count > max) {
                return Fail(at, "must hold at most " + std::to_string(max) + " entries");
            }
            return Fail(at, "must hold at least " + std::to_string(min) +
                                (min == 1 ? " entry" : " entries"));
        }
        return true;
    }

    // Enumeration values are written as their identifiers.
    template <typename Enum>
    bool Identifier(const json& object, const std::string& path, const char* key,
                    const char* typeName, bool (*parse)(const char*, Enum&), Enum& out) {
        std::string name;
        if (!String(object, path, key, name)) {
            return false;
        }
        // The parse function takes a C string and would stop at an embedded NUL, so a name with
        // extra characters after one could match a shorter identifier. Such names are refused
        // before parsing.
        if (name.find('\0') != std::string::npos || !parse(name.c_str(), out)) {
            return Fail(Join(path, key),
                        "is not a " + std::string(typeName) + ": \"" + name + "\"");
        }
        return true;
    }

private:
    // Each case yields true, or records the fault and yields the false that Fail returns, so
    // callers can pass the result straight on.
    bool CheckBound(double number, const std::string& path, Bound bound) {
        switch (bound) {
            case Bound::Any:
                return true;
            case Bound::NonNegative:
                return number >= 0 || Fail(path, "must not be negative");
            case Bound::Positive:
                return number > 0 || Fail(path, "must be greater than 0");
            case Bound::AboveOne:
                return number > 1 || Fail(path, "must be greater than 1");
        }
        return true;
    }

    fs::path file_;
    // Empty until the first fault. The loaders return it as their result, so an empty value at the
    // end means the file was accepted.
    std::optional<BalanceLoadError> error_;
};

// The chain's own result is dropped, because a false link has already stored its fault in the
// reader, and the reader's error is what the caller gets. The empty path stands for the document
// root, which makes the field paths "/mainCurrency" and so on.
std::optional<BalanceLoadError> LoadCurrencyNames(const fs::path& file, CurrencyNamesData& out) {
    Reader r(file);
    json root;
    const std::string p;
    (void)(r.Parse(root) &&
           r.Object(
               root, p,
               {"mainCurrency", "superCurrency", "prestigeCurrency", "prestigeCurrencySingular"}) &&
           r.String(root, p, "mainCurrency", out.mainCurrency) &&
           r.String(root, p, "superCurrency", out.superCurrency) &&
           r.String(root, p, "prestigeCurrency", out.prestigeCurrency) &&
           r.String(root, p, "prestigeCurrencySingular", out.prestigeCurrencySingular));
    return r.error();
}

// maxLevel comes from the helper that owns the ability, so an ability set to unlock above the
// helper's highest level is refused. The cooldown may be 0, but the duration must be greater than
// 0.
bool ReadAbility(Reader& r, const json& v, const std::string& p, int32_t maxLevel,
                 SingleHelperAbilityData& out) {
    return r.Object(v, p,
                    {"availableAtLevel", "duration", "cooldown", "isGlobal", "multiplierType",
                     "multiplier", "name", "description", "icon"}) &&
           r.Int(v, p, "availableAtLevel", 1, maxLevel, out.availableAtLevel) &&
           r.Float(v, p, "duration", Bound::Positive, out.duration) &&
           r.Float(v, p, "cooldown", Bound::NonNegative, out.cooldown) &&
           r.Bool(v, p, "isGlobal", out.isGlobal) &&
           r.Identifier(v, p, "multiplierType", "MultiplierType", ParseMultiplierType,
                        out.multiplierType) &&
           r.Float(v, p, "multiplier", Bound::Positive, out.multiplier) &&
           r.String(v, p, "name", out.name) && r.String(v, p, "description", out.description) &&
           r.String(v, p, "icon", out.icon);
}

bool ReadHelper(Reader& r, const json& v, const std::string& p, SingleHelperData& out) {
    const json* multipliers = nullptr;
    if (!(r.Object(v, p, {"baseCost", "costIncreaseFactor", "multipliers", "ability"}) &&
          r.Double(v, p, "baseCost", Bound::NonNegative, out.baseCost) &&
          r.Float(v, p, "costIncreaseFactor", Bound::AboveOne, out.costIncreaseFactor) &&
          r.List(v, p, "multipliers", 1, kUnbounded, multipliers))) {
        return false;
    }
    // Sized up front so that each value can be read straight into its slot.
    out.multipliers.assign(multipliers->size(), 0.0f);
    for (size_t i = 0; i < multipliers->size(); ++i) {
        // Joining twice gives the full pointer of the entry, such as
        // "/phases/0/helper/multipliers/2".
        if (!r.FloatValue((*multipliers)[i], Join(Join(p, "multipliers"), i), Bound::Positive,
                          out.multipliers[i])) {
            return false;
        }
    }
    // The ability is read last, because GetMaxLevel is asked of out once its multipliers are in
    // place, and the answer limits availableAtLevel.
    const json* ability = r.Field(v, p, "ability");
    return ability && ReadAbility(r, *ability, Join(p, "ability"), out.GetMaxLevel(), out.ability);
}

// Level and cost may both be 0, while the multiplier must be above 0, so a bonus cannot wipe out
// the quantity it multiplies.
bool ReadBonus(Reader& r, const json& v, const std::string& p, BonusData& out) {
    return r.Object(v, p, {"level", "cost", "isGlobal", "multiplierType", "multiplier"}) &&
           r.Int(v, p, "level", 0, kInt32Max, out.level) &&
           r.Double(v, p, "cost", Bound::NonNegative, out.cost) &&
           r.Bool(v, p, "isGlobal", out.isGlobal) &&
           r.Identifier(v, p, "multiplierType", "MultiplierType", ParseMultiplierType,
                        out.multiplierType) &&
           r.Float(v, p, "multiplier", Bound::Positive, out.multiplier);
}

// Reads the phase's own numbers first, then the nested helper, then the bonuses. Faults are
// therefore reported in this order and not in the order the fields have in the file.
bool ReadPhase(Reader& r, const json& v, const std::string& p, SinglePhaseData& out) {
    const json* bonuses = nullptr;
    if (!(r.Object(v, p,
                   {"baseCost", "baseOutput", "costIncreaseFactor", "time", "helper", "bonuses"}) &&
          r.Double(v, p, "baseCost", Bound::NonNegative, out.baseCost) &&
          r.Double(v, p, "baseOutput", Bound::NonNegative, out.baseOutput) &&
          r.Float(v, p, "costIncreaseFactor", Bound::AboveOne, out.costIncreaseFactor) &&
          r.Float(v, p, "time", Bound::Positive, out.time))) {
        return false;
    }
    const json* helper = r.Field(v, p, "helper");
    if (!(helper && ReadHelper(r, *helper, Join(p, "helper"), out.helper) &&
          r.List(v, p, "bonuses", kBonusesPerPhase, kBonusesPerPhase, bonuses))) {
        return false;
    }
    // Runs over the slots in out, which are not resized here, and indexes the JSON list with the
    // same i. That holds together because List has just required exactly kBonusesPerPhase entries;
    // the two lengths must stay equal.
    for (size_t i = 0; i < out.bonuses.size(); ++i) {
        if (!ReadBonus(r, (*bonuses)[i], Join(Join(p, "bonuses"), i), out.bonuses[i])) {
            return false;
        }
    }
    return true;
}

std::optional<BalanceLoadError> LoadPhases(const fs::path& file, PhaseData& out) {
    Reader r(file);
    json root;
    const json* phases = nullptr;
    if (!(r.Parse(root) && r.Object(root, "", {"phases"}) &&
          r.List(root, "", "phases", kPhasesPerProject, kPhasesPerProject, phases))) {
        return r.error();
    }
    out.phases.assign(phases->size(), SinglePhaseData{});
    for (size_t i = 0; i < phases->size(); ++i) {
        // Leaving the loop is enough, since ReadPhase returns false only with a fault recorded,
        // and the return below hands that fault on.
        if (!ReadPhase(r, (*phases)[i], Join("/phases", i), out.phases[i])) {
            break;
        }
    }
    return r.error();
}

// A duration of 0 is accepted here, unlike an ability's, which must be greater than 0. All the
// fields are required, including the three icons and the shop id of a boost that is not sold in
// the shop.
bool ReadBoost(Reader& r, const json& v, const std::string& p, SingleTimedBoostData& out) {
    return r.Object(v, p,
                    {"duration", "multiplierType", "multiplier", "title", "description",
                     "availableInShop", "availableAsAdReward", "shopItemId", "icon", "iconReward",
                     "iconLarge", "colour"}) &&
           r.Float(v, p, "duration", Bound::NonNegative, out.duration) &&
           r.Identifier(v, p, "multiplierType", "MultiplierType", ParseMultiplierType,
                        out.multiplierType) &&
           r.Float(v, p, "multiplier", Bound::Positive, out.multiplier) &&
           r.String(v, p, "title", out.title) && r.String(v, p, "description", out.description) &&
           r.Bool(v, p, "availableInShop", out.availableInShop) &&
           r.Bool(v, p, "availableAsAdReward", out.availableAsAdReward) &&
           r.String(v, p, "shopItemId", out.shopItemId) && r.String(v, p, "icon", out.icon) &&
           r.String(v, p, "iconReward", out.iconReward) &&
           r.String(v, p, "iconLarge", out.iconLarge) &&
           r.Identifier(v, p, "colour", "ColourName", ParseColourName, out.colour);
}

// Three rules about the list as a whole follow the field checks: item ids are unique, two
// particular ids exist, and at least one boost can be an ad reward. The rules are checked here so
// that the code using the boosts can count on them.
std::optional<BalanceLoadError> LoadBoosts(const fs::path& file, TimedBoostData& out) {
    Reader r(file);
    json root;
    const json* boosts = nullptr;
    if (!(r.Parse(root) && r.Object(root, "", {"boosts"}) &&
          r.List(root, "", "boosts", 1, kUnbounded, boosts))) {
        return r.error();
    }
    out.boosts.assign(boosts->size(), SingleTimedBoostData{});
    for (size_t i = 0; i < boosts->size(); ++i) {
        if (!ReadBoost(r, (*boosts)[i], Join("/boosts", i), out.boosts[i])) {
            return r.error();
        }
        // Boosts are found by item id and the first match wins: a second one is unreachable.
        for (size_t j = 0; j < i; ++j) {
            // Each boost is compared with the ones before it, so the fault points at the later
            // entry while the message names the earlier. If entries 1 and 4 share an id, the fault
            // is at "/boosts/4/shopItemId" and the text mentions /boosts/1.
            if (out.boosts[j].shopItemId == out.boosts[i].shopItemId) {
                r.Fail(Join(Join("/boosts", i), "shopItemId"),
                       "repeats the shopItemId of /boosts/" + std::to_string(j));
                return r.error();
            }
        }
    }
    // The video reward and the permanent doubler are looked up by these ids.
    for (const char* required : {"AdReward", "DoubleUp"}) {
        // The lookup gives back a boost and not a yes or no, so a hit is recognised by the
        // returned boost carrying the id that was asked for.
        if (out.GetBoostFromItemId(required).shopItemId != required) {
            r.Fail("/boosts", "has no boost with shopItemId \"" + std::string(required) + "\"");
            break;
        }
    }
    // The video-reward offer picks one of these boosts; with none it would pick from nothing.
    if (!r.error() && std::none_of(out.boosts.begin(), out.boosts.end(),
                                   [](const auto& boost) { return boost.availableAsAdReward; })) {
        r.Fail("/boosts", "has no boost with availableAsAdReward set (the video-reward offers)");
    }
    return r.error();
}

// All six texts are required and must not be empty, so every phase of every project names its own
// pictures and helper.
bool ReadProjectPhase(Reader& r, const json& v, const std::string& p,
                      ProjectSpecificPhaseData& out) {
    return r.Object(v, p,
                    {"phaseName", "icon", "iconGreyscale", "helperName", "helperIconSmall",
                     "helperIconLarge"}) &&
           r.String(v, p, "phaseName", out.phaseName) && r.String(v, p, "icon", out.icon) &&
           r.String(v, p, "iconGreyscale", out.iconGreyscale) &&
           r.String(v, p, "helperName", out.helperName) &&
           r.String(v, p, "helperIconSmall", out.helperIconSmall) &&
           r.String(v, p, "helperIconLarge", out.helperIconLarge);
}

// Uses a reader of its own, so a fault names this project's file and not the list that led to it.
// The conversation is read in the middle, and the remaining fields follow once its lines are in.
std::optional<BalanceLoadError> LoadProject(const fs::path& file, SingleProjectData& out) {
    Reader r(file);
    json root;
    const std::string p;
    const json* conversation = nullptr;
    const json* phases = nullptr;
    if (!(r.Parse(root) &&
          r.Object(root, p,
                   {"countryName", "projectType", "polaroidText", "conversation", "flagIcon",
                    "cost", "starsRequired", "costToComplete", "completionAfterPhase", "phases"}) &&
          r.Identifier(root, p, "countryName", "CountryName", ParseCountryName, out.countryName) &&
          r.String(root, p, "projectType", out.projectType) &&
          r.String(root, p, "polaroidText", out.polaroidText) &&
          r.List(root, p, "conversation", 1, kUnbounded, conversation))) {
        return r.error();
    }
    // List has made sure of at least one line, and each line goes through StringValue, so an empty
    // line is refused with its index in the path.
    out.conversation.assign(conversation->size(), std::string());
    for (size_t i = 0; i < conversation->size(); ++i) {
        if (!r.StringValue((*conversation)[i], Join("/conversation", i), out.conversation[i])) {
            return r.error();
        }
    }
    // completionAfterPhase counts phases from 1, so 1 and kPhasesPerProject are both accepted and
    // 0 is not.
    if (!(r.String(root, p, "flagIcon", out.flagIcon) &&
          r.Double(root, p, "cost", Bound::NonNegative, out.cost) &&
          r.Int(root, p, "starsRequired", 0, kInt32Max, out.starsRequired) &&
          r.Double(root, p, "costToComplete", Bound::NonNegative, out.costToComplete) &&
          r.Int(root, p, "completionAfterPhase", 1, kPhasesPerProject, out.completionAfterPhase) &&
          r.List(root, p, "phases", kPhasesPerProject, kPhasesPerProject, phases))) {
        return r.error();
    }
    out.phases.assign(phases->size(), ProjectSpecificPhaseData{});
    for (size_t i = 0; i < phases->size(); ++i) {
        if (!ReadProjectPhase(r, (*phases)[i], Join("/phases", i), out.phases[i])) {
            break;
        }
    }
    return r.error();
}

// Project files are named by the data; a name must not lead outside projects/.
bool IsPlainJsonFileName(const std::string& name) {
    // The name must be longer than the extension, so ".json" alone is refused.
    constexpr std::string_view kExtension = ".json";
    // The separator set is given an explicit length of 4 because its last character is a NUL,
    // which would otherwise end it early. "../x.json" fails on the slash; "a..json" fails on the
    // two dots even though it has no separator.
    return name.size() > kExtension.size() &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0 &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Loads the list of file names first, then each named project in list order, so a project's index
// in out is its position in projects.json. The first faulty project ends the load.
std::optional<BalanceLoadError> LoadProjects(const fs::path& folder, ProjectData& out) {
    const fs::path listFile = folder / "projects.json";
    Reader r(listFile);
    json root;
    const json* names = nullptr;
    // With exactly kCountryCount names, and no two projects allowed the same country below, each
    // slot of projectOfCountry ends up with one project.
    if (!(r.Parse(root) && r.Object(root, "", {"projects"}) &&
          r.List(root, "", "projects", kCountryCount, kCountryCount, names))) {
        return r.error();
    }
    out.projects.assign(names->size(), SingleProjectData{});
    std::array<size_t, kCountryCount> projectOfCountry{};  // index + 1; 0 for none yet
    for (size_t i = 0; i < names->size(); ++i) {
        std::string name;
        if (!r.StringValue((*names)[i], Join("/projects", i), name)) {
            return r.error();
        }
        // Must come before the name is joined to the folder, because the joined path is opened
        // straight away.
        if (!IsPlainJsonFileName(name)) {
            r.Fail(Join("/projects", i), "must be a plain .json file name inside projects/");
            return r.error();
        }
        const fs::path projectFile = folder / "projects" / name;
        // A fault inside the project is returned as it is, since it already names the project's
        // file.
        if (auto error = LoadProject(projectFile, out.projects[i])) {
            return error;
        }
        // A reference into the table, so the assignment at the end of the loop records this
        // project as the country's owner. The project at index 2 stores 3, and 0 is left free to
        // mean that nobody has the country yet.
        size_t& owner = projectOfCountry[static_cast<size_t>(out.projects[i].countryName)];
        if (owner != 0) {
            // Built by hand because r would report projects.json, while the field to correct is in
            // the project's own file. The owner is already a 1-based number for the message, so 1
            // is taken off to find its file name in the list.
            return BalanceLoadError{projectFile.string(), "/countryName",
                                    std::string("is already the country of project ") +
                                        std::to_string(owner) + " (" +
                                        (*names)[owner - 1].get<std::string>() + ")"};
        }
        owner = i + 1;
    }
    return std::nullopt;
}

// A target must be above 0, so a player with no progress starts at level 0. A reward of 0 gems is
// allowed.
bool ReadAchievementLevel(Reader& r, const json& v, const std::string& p, AchievementLevel& out) {
    return r.Object(v, p, {"value", "superCurrencyReward"}) &&
           r.Double(v, p, "value", Bound::Positive, out.value) &&
           r.Int(v, p, "superCurrencyReward", 0, kMaxAchievementReward, out.superCurrencyReward);
}

// conditionType has to be read before the phase number, because PhaseNumberRequired looks at it to
// decide whether that field is demanded or refused.
bool ReadAchievement(Reader& r, const json& v, const std::string& p, AchievementData& out) {
    const json* levels = nullptr;
    if (!(r.Object(v, p, {"conditionType", "icon", "phaseNumber", "levels"}) &&
          r.Identifier(v, p, "conditionType", "AchievementConditionType",
                       ParseAchievementConditionType, out.conditionType) &&
          r.String(v, p, "icon", out.icon))) {
        return false;
    }
    // Only the phase achievements have a phase; elsewhere the number would be ignored.
    if (out.PhaseNumberRequired()) {
        if (!r.Int(v, p, "phaseNumber", 1, kPhasesPerProject, out.phaseNumber)) {
            return false;
        }
    } else if (v.contains("phaseNumber")) {
        return r.Fail(Join(p, "phaseNumber"),
                      "is used only by PhaseLevelReached and HelperLevelReached");
    }
    // At least one level is required, so a loaded achievement does not meet the empty-ladder
    // branches of ProgressText and Description.
    if (!r.List(v, p, "levels", 1, kMaxAchievementLevels, levels)) {
        return false;
    }
    out.levels.assign(levels->size(), AchievementLevel{});
    for (size_t i = 0; i < levels->size(); ++i) {
        const std::string at = Join(Join(p, "levels"), i);
        if (!ReadAchievementLevel(r, (*levels)[i], at, out.levels[i])) {
            return false;
        }
        // The current level is found by the ladder's order; a target out of order would
        // hide the levels below it.
        if (i > 0 && out.levels[i].value <= out.levels[i - 1].value) {
            // Equal targets are refused as well as falling ones: with values 10, 100, 100 the
            // fault is at "levels/2/value". Two levels with the same target would be reached at
            // the same moment.
            return r.Fail(Join(at, "value"), "must be greater than the level before");
        }
    }
    return true;
}

// Each achievement is checked on its own, so two entries may have the same condition type. List
// order matters, because achievements are numbered from 1 by their position.
std::optional<BalanceLoadError> LoadAchievements(const fs::path& file, AchievementsData& out) {
    Reader r(file);
    json root;
    const json* achievements = nullptr;
    if (!(r.Parse(root) && r.Object(root, "", {"achievements"}) &&
          r.List(root, "", "achievements", 1, kMaxAchievements, achievements))) {
        return r.error();
    }
    out.achievements.assign(achievements->size(), AchievementData{});
    for (size_t i = 0; i < achievements->size(); ++i) {
        if (!ReadAchievement(r, (*achievements)[i], Join("/achievements", i),
                             out.achievements[i])) {
            break;
        }
    }
    return r.error();
}

// Bounds that keep the tutorial small: a step list, its conditions and its texts.
constexpr size_t kMaxTutorialSteps = 100;
// Applies to each condition list separately, so a step can hold up to 16 trigger conditions and 16
// exit conditions.
constexpr size_t kMaxTutorialConditions = 16;
constexpr size_t kMaxTutorialHands = 50;

// Reads one of a step's two condition lists, chosen by key. The key must be present, but the list
// may be empty; within a condition only conditionType is required.
bool ReadTutorialConditions(Reader& r, const json& step, const std::string& at, const char* key,
                            std::vector<TutorialConditionData>& out) {
    const json* list = nullptr;
    if (!r.List(step, at, key, 0, kMaxTutorialConditions, list)) {
        return false;
    }
    out.assign(list->size(), TutorialConditionData{});
    for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        const std::string p = Join(Join(at, key), i);
        // The entry starts with its default values, and an optional field that is absent leaves
        // its default in place.
        TutorialConditionData& d = out[i];
        if (!(r.Object(c, p, {"conditionType", "phaseNumber", "conditionEvaluator", "value"}) &&
              r.Identifier(c, p, "conditionType", "ConditionType", ParseConditionType,
                           d.conditionType))) {
            return false;
        }
        // The phase only matters to the kinds that read one; the others may leave it out.
        if (c.contains("phaseNumber") &&
            !r.Int(c, p, "phaseNumber", 1, kPhasesPerProject, d.phaseNumber)) {
            return false;
        }
        // Absence skips the read, but a field that is present is checked in full, so a misspelt
        // evaluator is still a fault.
        if (c.contains("conditionEvaluator") &&
            !r.Identifier(c, p, "conditionEvaluator", "ConditionEvaluator", ParseConditionEvaluator,
                          d.conditionEvaluator)) {
            return false;
        }
        // Bound::Any lets the comparison value be negative or 0.
        if (c.contains("value") && !r.Double(c, p, "value", Bound::Any, d.value)) {
            return false;
        }
    }
    return true;
}

// An optional text field: absent is empty, present must be a text that is not empty.
bool OptionalString(Reader& r, const json& object, const std::string& at, const char* key,
                    std::string& out) {
    return !object.contains(key) || r.String(object, at, key, out);
}

// An absent field counts as success and leaves out alone, so the default set in the structure
// decides.
bool OptionalBool(Reader& r, const json& object, const std::string& at, const char* key,
                  bool& out) {
    return !object.contains(key) || r.Bool(object, at, key, out);
}

// The text and both condition lists are required, while the events and the two switches may be
// left out. A step without conditions must say so with an empty list.
bool ReadTutorialStep(Reader& r, const json& step, const std::string& at, TutorialStepData& out) {
    return r.Object(step, at,
                    {"text", "onTriggerEvent", "onExitEvent", "onlyShowIfNoneShowing",
                     "overrideStartHiding", "triggerConditions", "exitTriggerConditions"}) &&
           r.String(step, at, "text", out.text) &&
           OptionalString(r, step, at, "onTriggerEvent", out.onTriggerEvent) &&
           OptionalString(r, step, at, "onExitEvent", out.onExitEvent) &&
           OptionalBool(r, step, at, "onlyShowIfNoneShowing", out.onlyShowIfNoneShowing) &&
           OptionalBool(r, step, at, "overrideStartHiding", out.overrideStartHiding) &&
           ReadTutorialConditions(r, step, at, "triggerConditions", out.triggerConditions) &&
           ReadTutorialConditions(r, step, at, "exitTriggerConditions", out.exitTriggerConditions);
}

bool ReadTutorialHand(Reader& r, const json& hand, const std::string& at, TutorialHandData& out) {
    // Start at 0, so an offset the file leaves out means no shift along that axis.
    double x = 0;
    double y = 0;
    // The offsets use "absent or valid" terms inside the chain: a missing key passes without a
    // read, and a present one has to be a number. Target, both events and the sprite are required.
    if (!(r.Object(hand, at,
                   {"target", "showEvent", "hideEvent", "showOnce", "bounce", "offsetX", "offsetY",
                    "sprite"}) &&
          r.String(hand, at, "target", out.target) &&
          r.String(hand, at, "showEvent", out.showEvent) &&
          r.String(hand, at, "hideEvent", out.hideEvent) &&
          OptionalBool(r, hand, at, "showOnce", out.showOnce) &&
          OptionalBool(r, hand, at, "bounce", out.bounce) &&
          r.String(hand, at, "sprite", out.sprite) &&
          (!hand.contains("offsetX") || r.Double(hand, at, "offsetX", Bound::Any, x)) &&
          (!hand.contains("offsetY") || r.Double(hand, at, "offsetY", Bound::Any, y)))) {
        return false;
    }
    out.offsetX = static_cast<float>(x);
    out.offsetY = static_cast<float>(y);
    return true;
}

// Both lists must be present but either may be empty, so a file with no tutorial at all still
// loads. Steps are read before hands, and a fault in a step is the one reported if both have some.
std::optional<BalanceLoadError> LoadTutorialSteps(const fs::path& file, TutorialData& out) {
    Reader r(file);
    json root;
    const json* steps = nullptr;
    const json* hands = nullptr;
    if (!(r.Parse(root) && r.Object(root, "", {"tutorials", "hands"}) &&
          r.List(root, "", "tutorials", 0, kMaxTutorialSteps, steps) &&
          r.List(root, "", "hands", 0, kMaxTutorialHands, hands))) {
        return r.error();
    }
    out.tutorials.assign(steps->size(), TutorialStepData{});
    for (size_t i = 0; i < steps->size(); ++i) {
        if (!ReadTutorialStep(r, (*steps)[i], Join("/tutorials", i), out.tutorials[i])) {
            return r.error();
        }
    }
    out.hands.assign(hands->size(), TutorialHandData{});
    for (size_t i = 0; i < hands->size(); ++i) {
        if (!ReadTutorialHand(r, (*hands)[i], Join("/hands", i), out.hands[i])) {
            return r.error();
        }
    }
    return r.error();
}

// Fills just the two portrait fields of out and leaves the steps and hands that LoadTutorialSteps
// has put there.
std::optional<BalanceLoadError> LoadGuidePortraits(const fs::path& file, TutorialData& out) {
    Reader r(file);
    json root;
    const json* male = nullptr;
    const json* female = nullptr;
    if (!(r.Parse(root) && r.Object(root, "", {"character_Male", "character_Female"}))) {
        return r.error();
    }
    male = r.Field(root, "", "character_Male");
    // Looked up only when the male entry was found. A null female therefore covers both cases, and
    // the single test below is enough to protect both dereferences.
    female = male != nullptr ? r.Field(root, "", "character_Female") : nullptr;
    if (female != nullptr && r.Object(*male, "/character_Male", {"sprite"}) &&
        r.String(*male, "/character_Male", "sprite", out.character_Male) &&
        r.Object(*female, "/character_Female", {"sprite"}) &&
        r.String(*female, "/character_Female", "sprite", out.character_Female)) {
        return std::nullopt;
    }
    return r.error();
}

}  // namespace

// Leaves the pointer out when the fault concerns the whole file. The results look like
// "phases.json: /phases/3/time: must be greater than 0" and "phases.json: file is missing".
std::string BalanceLoadError::message() const {
    return file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + problem;
}

// Stops at the first file with a fault and returns it. The tutorial is not part of this;
// LoadTutorialData reads it separately.
std::optional<BalanceLoadError> LoadBalance(const fs::path& dataFolder, GameBalance& out) {
    GameBalance loaded;
    if (auto error = LoadCurrencyNames(dataFolder / "currency.json", loaded.currencyNames)) {
        return error;
    }
    if (auto error = LoadPhases(dataFolder / "phases.json", loaded.phaseData)) {
        return error;
    }
    if (auto error = LoadBoosts(dataFolder / "boosts.json", loaded.timedBoostData)) {
        return error;
    }
    if (auto error = LoadProjects(dataFolder, loaded.projectData)) {
        return error;
    }
    if (auto error = LoadAchievements(dataFolder / "achievements.json", loaded.achievementsData)) {
        return error;
    }
    // Reached only when all the files have passed, so on failure the caller's object keeps
    // whatever it held before.
    out = std::move(loaded);
    return std::nullopt;
}

// Copies the names into the static fields that texts such as AchievementData::Description read.
// LoadBalance does not do this itself, so until this is called with the loaded names, such texts
// keep the earlier ones.
void ApplyCurrencyNames(const CurrencyNamesData& names) {
    CurrencyNames::mainCurrency = names.mainCurrency;
    CurrencyNames::superCurrency = names.superCurrency;
    CurrencyNames::prestigeCurrency = names.prestigeCurrency;
    CurrencyNames::prestigeCurrencySingular = names.prestigeCurrencySingular;
}

}  // namespace orvane

namespace orvane {

// Combines two files in one result: steps and hands from the first, the two guide portraits from
// the second. As in LoadBalance, out changes only when both have loaded.
std::optional<BalanceLoadError> LoadTutorialData(const fs::path& file, const fs::path& portraits,
                                                 TutorialData& out) {
    TutorialData loaded;
    if (auto error = LoadTutorialSteps(file, loaded)) {
        return error;
    }
    if (auto error = LoadGuidePortraits(portraits, loaded)) {
        return error;
    }
    out = std::move(loaded);
    return std::nullopt;
}

}  // namespace orvane
