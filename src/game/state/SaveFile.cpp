/*
 * Converts a player's save between the game's own structs and the bytes of an MS-NRBF object
 * graph, in both directions. To write, GraphBuilder registers the C# class layouts, turns the
 * structs into graph objects and hands the graph to nrbf::Write. To read, nrbf::Read rebuilds a
 * graph and ShapeReader walks it from the root, checking a member's name and declared type before
 * copying its value. A mismatch leaves the walk as a ShapeFailure, which ReadSaveFile turns into a
 * SaveFileError and a null result. Both directions spell class and member names as literals, so a
 * rename on one side must be made on the other.
 */
#include "game/state/SaveFile.h"

#include <algorithm>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace orvane {
namespace {

using nrbf::BinaryType;
using nrbf::Graph;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// The C# game's assembly: classes without a namespace in an unsigned, unversioned assembly.
constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The library passed here is that of the element, not of List itself, so a list of game types
// names the game assembly inside its own type name. Writer and reader both build list names
// through these helpers, which keeps the two spellings equal.
std::string GameList(std::string_view element) {
    return nrbf::ListTypeName(element, kGameLibrary);
}
std::string SystemList(std::string_view element) {
    return nrbf::ListTypeName(element, nrbf::kSystemLibrary);
}
TypeInfo GameClass(std::string_view name) {
    return TypeInfo::Class(std::string(name), std::string(kGameLibrary));
}
TypeInfo I32Type() {
    return TypeInfo::Primitive(PrimitiveType::Int32);
}
TypeInfo BoolType() {
    return TypeInfo::Primitive(PrimitiveType::Boolean);
}
TypeInfo F32Type() {
    return TypeInfo::Primitive(PrimitiveType::Single);
}
TypeInfo F64Type() {
    return TypeInfo::Primitive(PrimitiveType::Double);
}

// ---- Writing -------------------------------------------------------------------------------

// List<T> as the platform grows it by Add: capacity 0, then 4, doubling.
size_t ListCapacity(size_t count) {
    // Five items start at 4 and double once to 8; four stay at 4 and nine reach 16. Zero has to be
    // its own case, because the loop would not run for it and the result would be 4 instead of an
    // empty array.
    size_t capacity = count == 0 ? 0 : 4;
    while (capacity < count) {
        capacity *= 2;
    }
    return capacity;
}

// Builds one graph from one save. The constructor registers the classes, and the helpers then add
// objects to graph_ and return a Value referring to them. Values carry no member name: they are
// matched to the class's members by position, so a member added, removed or moved in the
// constructor needs the same change in the values that Build, Project, Phase, Boost or Disaster
// passes.
class GraphBuilder {
public:
    // A class is registered once and its id kept in a field, since many phases or dates share one
    // layout. Members refer to other classes by name through TypeInfo, so registration order does
    // not depend on which class holds which, and PlayerSaveData can have a member of its own type.
    GraphBuilder() {
        dateTime_ = Class("JsonDateTime", kGameLibrary,
                          {{"value", TypeInfo::Primitive(PrimitiveType::Int64)}});
        phase_ = Class("PhaseSaveData", kGameLibrary,
                       {{"level", I32Type()},
                        {"helperLevel", I32Type()},
                        {"inProgress", BoolType()},
                        {"fractionOfCycleRemaining", F32Type()},
                        {"bonusesPurchased", TypeInfo::PrimitiveArray(PrimitiveType::Boolean)},
                        {"helperAbility_TimeRemaining", F32Type()},
                        {"helperAbility_CooldownTimeRemaining", F32Type()}});
        // The phases member is declared with the array type PhaseSaveData[], while Project gives
        // AddArray the element type without the brackets.
        project_ = Class("ProjectSaveData", kGameLibrary,
                         {{"pendingWelcomeBackCurrency", F64Type()},
                          {"timesReset", I32Type()},
                          {"isPurchased", BoolType()},
                          {"isCompleted", BoolType()},
                          {"wasCompleted", BoolType()},
                          {"isGlobal", BoolType()},
                          {"phases", GameClass("PhaseSaveData[]")},
                          {"projectNumber", I32Type()}});
        disaster_ = Class("DisasterSaveData", kGameLibrary,
                          {{"seed", I32Type()}, {"timeRemaining", F32Type()}});
        boost_ = Class("TimedBoostSaveData", kGameLibrary,
                       {{"boostIndex", I32Type()},
                        {"isAdReward", BoolType()},
                        {"timeStartedConvertedForSaving", GameClass("JsonDateTime")}});
        data_ =
            Class("PlayerSaveDataToSave", kGameLibrary,
                  {{"versionNumber", I32Type()},
                   {"unclaimedGems", I32Type()},
                   {"totalEarningsAllTime", F64Type()},
                   {"highestEverMainCurrency", F64Type()},
                   {"lastPrestigeDate", GameClass("JsonDateTime")},
                   {"currentProject", I32Type()},
                   {"trucksCollected", I32Type()},
                   {"disastersCompleted", I32Type()},
                   {"timeRemainingBeforeDisastersRepopulate", F32Type()},
                   {"disasterSeeds", TypeInfo::SystemClass(SystemList("System.Int32"))},
                   {"activeDisaster", GameClass("DisasterSaveData")},
                   {"achievementsClaimedLevels", TypeInfo::SystemClass(SystemList("System.Int32"))},
                   {"activeBoosts", TypeInfo::SystemClass(GameList("TimedBoostSaveData"))},
                   {"lastDonationTime", GameClass("JsonDateTime")},
                   {"currencyTotals", TypeInfo::SystemClass(SystemList("System.Double"))},
                   {"totalsEarnedThisPrestige", TypeInfo::SystemClass(SystemList("System.Double"))},
                   {"lastActiveTimes", TypeInfo::SystemClass(GameList("JsonDateTime"))}});
        root_ = Class("PlayerSaveData", kGameLibrary,
                      {{"hasLoadedOnce", BoolType()},
                       {"data", GameClass("PlayerSaveDataToSave")},
                       {"projects", TypeInfo::SystemClass(GameList("ProjectSaveData"))},
                       {"localSaveData", GameClass("PlayerSaveData")}});
        // The lists differ only in their name and the type of their backing array. Arrays of
        // primitives are declared as primitive arrays and arrays of game types by class name with
        // brackets; ShapeReader expects the same pairing.
        listInt_ =
            ListClass(SystemList("System.Int32"), TypeInfo::PrimitiveArray(PrimitiveType::Int32));
        listDouble_ =
            ListClass(SystemList("System.Double"), TypeInfo::PrimitiveArray(PrimitiveType::Double));
        listBoost_ = ListClass(GameList("TimedBoostSaveData"), GameClass("TimedBoostSaveData[]"));
        listDateTime_ = ListClass(GameList("JsonDateTime"), GameClass("JsonDateTime[]"));
        listProject_ = ListClass(GameList("ProjectSaveData"), GameClass("ProjectSaveData[]"));
    }

    // Can be called once per builder, since the graph is moved out at the end. A date, list or
    // disaster has to be in the graph before the data object can hold a reference to it, so the
    // helpers run while the values are being collected.
    Graph Build(const PlayerSaveData& save) {
        const PlayerSaveDataToSave& d = save.data;
        // The root is added empty, ahead of the objects it refers to, and its values are filled in
        // once the data and projects references are known. Only its index is kept in between.
        const uint32_t root = graph_.AddInstance(root_, {});
        // The order follows the members of PlayerSaveDataToSave as the constructor lists them.
        // Braces evaluate their elements left to right, so the helpers also add their objects to
        // the graph in this order.
        std::vector<Value> data = {
            Value::Int32(d.versionNumber),
            Value::Int32(d.unclaimedGems),
            Value::Double(d.totalEarningsAllTime),
            Value::Double(d.highestEverMainCurrency),
            DateTime(d.lastPrestigeDate),
            Value::Int32(d.currentProject),
            Value::Int32(d.trucksCollected),
            Value::Int32(d.disastersCompleted),
            Value::Single(d.timeRemainingBeforeDisastersRepopulate),
            IntList(d.disasterSeeds),
            d.activeDisaster ? Disaster(*d.activeDisaster) : Value::Null(),
            IntList(d.achievementsClaimedLevels),
            BoostList(d.activeBoosts),
            DateTime(d.lastDonationTime),
            DoubleList(d.currencyTotals),
            DoubleList(d.totalsEarnedThisPrestige),
            DateTimeList(d.lastActiveTimes),
        };
        const Value dataRef = Value::Ref(graph_.AddInstance(data_, std::move(data)));
        Value projects = Value::Null();
        // An absent project list is written as null and an empty one as a List with a size of 0.
        // Run keeps the two apart when it reads them back.
        if (save.projects) {
            std::vector<Value> items;
            for (const ProjectSaveData& project : *save.projects) {
                items.push_back(Project(project));
            }
            projects =
                List(listProject_, GameClass("ProjectSaveData"), std::move(items), Value::Null());
        }
        // The last value is localSaveData. ShapeReader does not look at that member when reading.
        graph_.objects[root].values = {Value::Bool(save.hasLoadedOnce), dataRef, projects,
                                       Value::Null()};
        graph_.root = root;
        // graph_ is a member, so without the move the return would copy the whole graph.
        return std::move(graph_);
    }

private:
    // Splits the pairs into two parallel vectors, where one index gives both the name and the type
    // of a member. ShapeReader::Member relies on that pairing. The pairs are taken by value, so
    // their contents can be moved out.
    uint32_t Class(std::string_view name, std::string_view library,
                   std::vector<std::pair<std::string, TypeInfo>> members) {
        nrbf::ClassInfo info;
        info.name = name;
        info.library = library;
        for (auto& [member, type] : members) {
            info.memberNames.push_back(std::move(member));
            info.memberTypes.push_back(std::move(type));
        }
        return graph_.AddClass(std::move(info));
    }
    // These are the fields of the platform's List: _items is the backing array, _size the number
    // of slots in use, and _version a counter that changes when the list does.
    uint32_t ListClass(std::string name, TypeInfo items) {
        return Class(name, "",
                     {{"_items", std::move(items)}, {"_size", I32Type()}, {"_version", I32Type()}});
    }

    // JsonDateTime is a struct on the C# side, so it is written in place inside its holder; only
    // dates pass true here. Each call makes a new instance, and one must not be shared between two
    // holders.
    Value DateTime(const JsonDateTime& time) {
        return Value::Ref(graph_.AddInstance(dateTime_, {Value::Int64(time.value)}, true));
    }
    Value Disaster(const DisasterSaveData& disaster) {
        return Value::Ref(graph_.AddInstance(
            disaster_, {Value::Int32(disaster.seed), Value::Single(disaster.timeRemaining)}));
    }
    Value Boost(const TimedBoostSaveData& boost) {
        return Value::Ref(graph_.AddInstance(
            boost_, {Value::Int32(boost.boostIndex), Value::Bool(boost.isAdReward),
                     DateTime(boost.timeStartedConvertedForSaving)}));
    }
    // The flags become an array object of their own, to which the phase holds a reference. Every
    // flag is written, bought or not, because ReadPhase matches them by position.
    Value Phase(const PhaseSaveData& phase) {
        std::vector<Value> bonuses;
        for (bool bought : phase.bonusesPurchased) {
            bonuses.push_back(Value::Bool(bought));
        }
        const uint32_t array =
            graph_.AddArray(TypeInfo::Primitive(PrimitiveType::Boolean), std::move(bonuses));
        return Value::Ref(graph_.AddInstance(
            phase_, {Value::Int32(phase.level), Value::Int32(phase.helperLevel),
                     Value::Bool(phase.inProgress), Value::Single(phase.fractionOfCycleRemaining),
                     Value::Ref(array), Value::Single(phase.helperAbility_TimeRemaining),
                     Value::Single(phase.helperAbility_CooldownTimeRemaining)}));
    }
    Value Project(const ProjectSaveData& project) {
        // The project is added before its phases, as Build does with the root. The reference to
        // the phase array is known only after the loop, so the values are set afterwards through
        // the index.
        const uint32_t index = graph_.AddInstance(project_, {});
        std::vector<Value> phases;
        for (const PhaseSaveData& phase : project.phases) {
            phases.push_back(Phase(phase));
        }
        const uint32_t array = graph_.AddArray(GameClass("PhaseSaveData"), std::move(phases));
        graph_.objects[index].values = {
            Value::Double(project.pendingWelcomeBackCurrency),
            Value::Int32(project.timesReset),
            Value::Bool(project.isPurchased),
            Value::Bool(project.isCompleted),
            Value::Bool(project.wasCompleted),
            Value::Bool(project.isGlobal),
            Value::Ref(array),
            Value::Int32(project.projectNumber()),
        };
        return Value::Ref(index);
    }

    // A List<T>: the backing array at the platform's capacity, padded with `filler`.
    Value List(uint32_t listClass, TypeInfo element, std::vector<Value> items, Value filler) {
        // Taken before the padding is added: five items give an array of 8 slots with a _size of
        // 5, and the last three hold `filler`. The same filler value is copied into each spare
        // slot, so it has to be null or a primitive, not a reference to a struct.
        const size_t count = items.size();
        items.resize(ListCapacity(count), filler);
        const uint32_t array = graph_.AddArray(std::move(element), std::move(items));
        // _version gets the same number as _size, as if the list had been filled by one Add per
        // item.
        const auto size = static_cast<int32_t>(count);
        return Value::Ref(graph_.AddInstance(
            listClass, {Value::Ref(array), Value::Int32(size), Value::Int32(size)}));
    }
    Value IntList(const std::vector<int32_t>& values) {
        std::vector<Value> items;
        items.reserve(values.size());
        for (int32_t v : values) {
            items.push_back(Value::Int32(v));
        }
        // Spare slots hold 0, since an array of integers has no nulls; the lists of boosts and
        // projects pad with null instead.
        return List(listInt_, TypeInfo::Primitive(PrimitiveType::Int32), std::move(items),
                    Value::Int32(0));
    }
    Value DoubleList(const std::vector<double>& values) {
        std::vector<Value> items;
        items.reserve(values.size());
        for (double v : values) {
            items.push_back(Value::Double(v));
        }
        return List(listDouble_, TypeInfo::Primitive(PrimitiveType::Double), std::move(items),
                    Value::Double(0));
    }
    Value BoostList(const std::vector<TimedBoostSaveData>& boosts) {
        std::vector<Value> items;
        for (const TimedBoostSaveData& boost : boosts) {
            items.push_back(Boost(boost));
        }
        return List(listBoost_, GameClass("TimedBoostSaveData"), std::move(items), Value::Null());
    }
    // Does the work of List by hand, because each spare slot needs a date instance of its own
    // where List would repeat a single reference. With three times the capacity is 4, so one
    // default date is added while _size stays 3.
    Value DateTimeList(const std::vector<JsonDateTime>& times) {
        std::vector<Value> items;
        for (const JsonDateTime& time : times) {
            items.push_back(DateTime(time));
        }
        // Unused slots of a struct array hold default structs, each written in place.
        const size_t count = items.size();
        for (size_t i = count; i < ListCapacity(count); ++i) {
            items.push_back(DateTime(JsonDateTime{}));
        }
        const uint32_t array = graph_.AddArray(GameClass("JsonDateTime"), std::move(items));
        const auto size = static_cast<int32_t>(count);
        return Value::Ref(graph_.AddInstance(
            listDateTime_, {Value::Ref(array), Value::Int32(size), Value::Int32(size)}));
    }

    Graph graph_;
    // Ids returned by AddClass; they have a meaning only within this builder's graph_.
    uint32_t root_ = 0, data_ = 0, project_ = 0, phase_ = 0, disaster_ = 0, boost_ = 0,
             dateTime_ = 0, listInt_ = 0, listDouble_ = 0, listBoost_ = 0, listDateTime_ = 0,
             listProject_ = 0;
};

// ---- Reading -------------------------------------------------------------------------------

struct ShapeFailure {
    // Thrown from any depth of ShapeReader, so that its methods need no error returns.
    // ReadSaveFile catches it and copies the error out.
    SaveFileError error;
};

// Copies a graph into a PlayerSaveData. The pointers, references and spans passed between its
// methods lead into the graph, so the graph has to outlive the reader and stay unchanged while it
// runs. Members are found by name, so their order in the file does not matter and additional ones
// are ignored.
class ShapeReader {
public:
    explicit ShapeReader(const Graph& graph) : graph_(graph) {}

    std::unique_ptr<PlayerSaveData> Run() {
        const Object& root = graph_.objects[graph_.root];
        // This check comes first, so that a file holding some other object is reported as
        // WrongRootType rather than as a missing member.
        if (graph_.ClassOf(root).name != "PlayerSaveData") {
            throw ShapeFailure{
                {SaveFileError::Kind::WrongRootType, root.offset,
                 "the root is a " + graph_.ClassOf(root).name + ", not a PlayerSaveData"}};
        }
        auto save = std::make_unique<PlayerSaveData>();
        save->hasLoadedOnce = Bool(root, "hasLoadedOnce");
        const Object* data = Instance(Member(root, "data", GameClass("PlayerSaveDataToSave")),
                                      "PlayerSaveDataToSave", root, "data");
        // Unlike projects, data has no absent state in PlayerSaveData, so a null in the file is
        // refused.
        if (data == nullptr) {
            Fail(root, "PlayerSaveData.data is null");
        }
        ReadData(*data, save->data);
        const Value& projects =
            Member(root, "projects", TypeInfo::SystemClass(GameList("ProjectSaveData")));
        // The emplace makes the list present even when it holds no items, so null and empty stay
        // distinct. A null item inside the list is refused by Required. If a project fails
        // halfway, the partly filled save is destroyed as the exception passes.
        if (!projects.IsNull()) {
            save->projects.emplace();
            for (const Value& item :
                 ListItems(projects, GameList("ProjectSaveData"), GameClass("ProjectSaveData[]"),
                           GameClass("ProjectSaveData"), root, "projects")) {
                ReadProject(*Required(item, "ProjectSaveData", root, "projects"),
                            save->projects->emplace_back());
            }
        }
        return save;
    }

private:
    // Does not return, which lets callers use a pointer or index right after their check. `where`
    // supplies the byte offset that ends up in the error.
    [[noreturn]] void Fail(const Object& where, std::string message) const {
        throw ShapeFailure{{SaveFileError::Kind::WrongShape, where.offset, std::move(message)}};
    }

    // Serves error messages only. Primitive types appear as their numeric code, class types by
    // name, and other kinds as the number of their binary type.
    static std::string Describe(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
                return "primitive " + std::to_string(static_cast<int>(type.primitive));
            case BinaryType::PrimitiveArray:
                return "primitive array " + std::to_string(static_cast<int>(type.primitive));
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return type.className;
            default:
                return "member type " + std::to_string(static_cast<int>(type.binaryType));
        }
    }

    static bool SameType(const TypeInfo& actual, const TypeInfo& expected) {
        // The kinds must match before the details are compared, so an array of Int32 does not
        // equal a single Int32 even though both carry the same primitive code.
        if (actual.binaryType != expected.binaryType) {
            return false;
        }
        switch (actual.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return actual.primitive == expected.primitive;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                // Runtimes differ in the versions they write inside generic names.
                return nrbf::WithoutVersions(actual.className) ==
                       nrbf::WithoutVersions(expected.className);
            default:
                // For the remaining kinds nothing further is compared, so equal kinds are enough.
                return true;
        }
    }

    const Value& Member(const Object& object, std::string_view name,
                        const TypeInfo& expected) const {
        const nrbf::ClassInfo& info = graph_.ClassOf(object);
        // A member's name, type and value share one index. A negative index means the name is
        // absent and has to be caught before the cast to size_t.
        const int index = info.MemberIndex(name);
        if (index < 0) {
            Fail(object, info.name + " has no member " + std::string(name));
        }
        const TypeInfo& actual = info.memberTypes[static_cast<size_t>(index)];
        // This test of the declared type is what lets I32, Bool, F32 and F64 read `integer` or
        // `real` directly, without looking at the value's kind.
        if (!SameType(actual, expected)) {
            Fail(object, info.name + "." + std::string(name) + " is " + Describe(actual) +
                             ", expected " + Describe(expected));
        }
        return object.values[static_cast<size_t>(index)];
    }

    // The class instance a value refers to; null for a null value.
    const Object* Instance(const Value& value, std::string_view type, const Object& owner,
                           std::string_view member) const {
        if (value.IsNull()) {
            return nullptr;
        }
        const Object* object =
            value.kind == Value::Kind::Object ? &graph_.objects[value.object] : nullptr;
        // The tests run left to right, so the class is looked up only once the object is known to
        // be a class instance and not an array. Member checked the declared type, but the object
        // referred to can still be of another class. The error points at that object, or at the
        // owner when the value is no object at all.
        if (object == nullptr || object->kind != Object::Kind::Class ||
            nrbf::WithoutVersions(graph_.ClassOf(*object).name) != nrbf::WithoutVersions(type)) {
            Fail(object ? *object : owner, graph_.ClassOf(owner).name + "." + std::string(member) +
                                               " does not hold a " + std::string(type));
        }
        return object;
    }
    // Works like Instance but refuses null as well, so callers can dereference the result at once.
    // For a list item, owner and member name the list's holder, since the item has no member name
    // itself.
    const Object* Required(const Value& value, std::string_view type, const Object& owner,
                           std::string_view member) const {
        const Object* object = Instance(value, type, owner, member);
        if (object == nullptr) {
            Fail(owner, graph_.ClassOf(owner).name + "." + std::string(member) + " holds a null " +
                            std::string(type));
        }
        return object;
    }

    // Accepts only a one-dimensional array without lower bounds, because the readers index its
    // values from 0. A null value fails here too: ReadProject and ListItems test for null first,
    // while ReadPhase leaves it to this check.
    const Object& Array(const Value& value, const TypeInfo& element, const Object& owner,
                        std::string_view member) const {
        const Object* array =
            value.kind == Value::Kind::Object ? &graph_.objects[value.object] : nullptr;
        if (array == nullptr || array->kind != Object::Kind::Array || array->lengths.size() != 1 ||
            !array->lowerBounds.empty() || !SameType(array->element, element)) {
            Fail(array ? *array : owner, graph_.ClassOf(owner).name + "." + std::string(member) +
                                             " is not an array of " + Describe(element));
        }
        return *array;
    }

    // Whole numbers and booleans are read from `integer` and fractions from `real`, so these
    // accessors differ only in the expected type, the field and the conversion to the result type.
    int32_t I32(const Object& o, std::string_view name) const {
        return static_cast<int32_t>(Member(o, name, I32Type()).integer);
    }
    bool Bool(const Object& o, std::string_view name) const {
        return Member(o, name, BoolType()).integer != 0;
    }
    float F32(const Object& o, std::string_view name) const {
        return static_cast<float>(Member(o, name, F32Type()).real);
    }
    double F64(const Object& o, std::string_view name) const {
        return Member(o, name, F64Type()).real;
    }
    // Kept apart from DateTime because the items of lastActiveTimes are dates that arrive as bare
    // values; owner and member then serve the error message. A null date fails.
    JsonDateTime DateTimeOf(const Value& value, const Object& owner,
                            std::string_view member) const {
        const Object* time = Required(value, "JsonDateTime", owner, member);
        return JsonDateTime{
            Member(*time, "value", TypeInfo::Primitive(PrimitiveType::Int64)).integer};
    }
    JsonDateTime DateTime(const Object& o, std::string_view name) const {
        return DateTimeOf(Member(o, name, GameClass("JsonDateTime")), o, name);
    }

    // The first `_size` items of a List<T>; a null list reads as empty.
    std::span<const Value> ListItems(const Value& value, const std::string& listType,
                                     const TypeInfo& itemsType, const TypeInfo& element,
                                     const Object& owner, std::string_view member) const {
        const Object* list = Instance(value, listType, owner, member);
        if (list == nullptr) {
            return {};
        }
        const Value& items = Member(*list, "_items", itemsType);
        const int32_t size = I32(*list, "_size");
        // Without a backing array only a size of 0 is consistent, and it reads as empty.
        if (items.IsNull()) {
            if (size != 0) {
                Fail(*list, graph_.ClassOf(owner).name + "." + std::string(member) +
                                " has no items but a size of " + std::to_string(size));
            }
            return {};
        }
        const Object& array = Array(items, element, *list, "_items");
        // A size of 5 with an array of 8 slots passes and yields the first 5, so spare slots are
        // not examined and may be null. A size of 9 for those 8 slots fails, and so does a
        // negative one.
        if (size < 0 || static_cast<size_t>(size) > array.values.size()) {
            Fail(*list, graph_.ClassOf(owner).name + "." + std::string(member) + " has size " +
                            std::to_string(size) + " but room for " +
                            std::to_string(array.values.size()));
        }
        // The span points into the graph and not at the arguments, so callers can loop over it
        // even though the strings and TypeInfo objects they pass are temporaries.
        return std::span(array.values.data(), static_cast<size_t>(size));
    }
    template <typename T>
    std::vector<T> PrimitiveList(const Object& o, std::string_view name, const char* element,
                                 PrimitiveType type) const {
        // `element` names the type inside the list's type name and `type` is the code of the
        // backing array's elements. A caller has to pass two that mean the same type, with a
        // matching T.
        std::vector<T> out;
        const std::string listType = SystemList(element);
        for (const Value& item :
             ListItems(Member(o, name, TypeInfo::SystemClass(listType)), listType,
                       TypeInfo::PrimitiveArray(type), TypeInfo::Primitive(type), o, name)) {
            // Integers and fractions sit in different fields of Value, so T decides at compile
            // time which one is read.
            if constexpr (std::is_floating_point_v<T>) {
                out.push_back(static_cast<T>(item.real));
            } else {
                out.push_back(static_cast<T>(item.integer));
            }
        }
        return out;
    }

    // Expects a fresh `d`: boosts and times are appended, and a null activeDisaster leaves that
    // field untouched. The first member that fails ends the read by exception, so earlier
    // assignments need no undoing.
    void ReadData(const Object& o, PlayerSaveDataToSave& d) const {
        d.versionNumber = I32(o, "versionNumber");
        d.unclaimedGems = I32(o, "unclaimedGems");
        d.totalEarningsAllTime = F64(o, "totalEarningsAllTime");
        d.highestEverMainCurrency = F64(o, "highestEverMainCurrency");
        d.lastPrestigeDate = DateTime(o, "lastPrestigeDate");
        d.currentProject = I32(o, "currentProject");
        d.trucksCollected = I32(o, "trucksCollected");
        d.disastersCompleted = I32(o, "disastersCompleted");
        d.timeRemainingBeforeDisastersRepopulate = F32(o, "timeRemainingBeforeDisastersRepopulate");
        d.disasterSeeds =
            PrimitiveList<int32_t>(o, "disasterSeeds", "System.Int32", PrimitiveType::Int32);
        // Uses Instance rather than Required because null is a valid state here: Build writes it
        // when there is no active disaster.
        if (const Object* disaster =
                Instance(Member(o, "activeDisaster", GameClass("DisasterSaveData")),
                         "DisasterSaveData", o, "activeDisaster")) {
            d.activeDisaster =
                DisasterSaveData(I32(*disaster, "seed"), F32(*disaster, "timeRemaining"));
        }
        d.achievementsClaimedLevels = PrimitiveList<int32_t>(o, "achievementsClaimedLevels",
                                                             "System.Int32", PrimitiveType::Int32);
        const std::string boostList = GameList("TimedBoostSaveData");
        for (const Value& item :
             ListItems(Member(o, "activeBoosts", TypeInfo::SystemClass(boostList)), boostList,
                       GameClass("TimedBoostSaveData[]"), GameClass("TimedBoostSaveData"), o,
                       "activeBoosts")) {
            const Object& b = *Required(item, "TimedBoostSaveData", o, "activeBoosts");
            TimedBoostSaveData& boost = d.activeBoosts.emplace_back();
            boost.boostIndex = I32(b, "boostIndex");
            boost.isAdReward = Bool(b, "isAdReward");
            boost.timeStartedConvertedForSaving = DateTime(b, "timeStartedConvertedForSaving");
        }
        d.lastDonationTime = DateTime(o, "lastDonationTime");
        d.currencyTotals =
            PrimitiveList<double>(o, "currencyTotals", "System.Double", PrimitiveType::Double);
        d.totalsEarnedThisPrestige = PrimitiveList<double>(o, "totalsEarnedThisPrestige",
                                                           "System.Double", PrimitiveType::Double);
        const std::string timeList = GameList("JsonDateTime");
        for (const Value& item : ListItems(
                 Member(o, "lastActiveTimes", TypeInfo::SystemClass(timeList)), timeList,
                 GameClass("JsonDateTime[]"), GameClass("JsonDateTime"), o, "lastActiveTimes")) {
            d.lastActiveTimes.push_back(DateTimeOf(item, o, "lastActiveTimes"));
        }
    }

    void ReadProject(const Object& o, ProjectSaveData& p) const {
        p.pendingWelcomeBackCurrency = F64(o, "pendingWelcomeBackCurrency");
        p.timesReset = I32(o, "timesReset");
        p.isPurchased = Bool(o, "isPurchased");
        p.isCompleted = Bool(o, "isCompleted");
        p.wasCompleted = Bool(o, "wasCompleted");
        p.isGlobal = Bool(o, "isGlobal");
        const Value& phases = Member(o, "phases", GameClass("PhaseSaveData[]"));
        // Null or empty phases are created again by Init. A short array is padded with locked
        // phases: refusing the file would lose the whole save, keeping it short would let the
        // game index past its end.
        if (!phases.IsNull()) {
            const Object& array = Array(phases, GameClass("PhaseSaveData"), o, "phases");
            // Reserves the larger of the two sizes, so neither the loop nor the padding
            // reallocates. An array longer than kSavedPhasesPerProject is kept whole.
            p.phases.reserve(std::max<size_t>(array.values.size(), kSavedPhasesPerProject));
            for (const Value& item : array.values) {
                ReadPhase(*Required(item, "PhaseSaveData", o, "phases"), p.phases.emplace_back());
            }
            // An empty array must stay empty, since padding it would keep Init from creating the
            // phases again.
            if (!p.phases.empty()) {
                p.phases.resize(std::max<size_t>(p.phases.size(), kSavedPhasesPerProject));
            }
        }
        // The number comes from the file and not from the project's position in the list.
        p.SetStoredNumber(I32(o, "projectNumber"));
    }

    void ReadPhase(const Object& o, PhaseSaveData& phase) const {
        phase.level = I32(o, "level");
        phase.helperLevel = I32(o, "helperLevel");
        phase.inProgress = Bool(o, "inProgress");
        phase.fractionOfCycleRemaining = F32(o, "fractionOfCycleRemaining");
        const Value& bonuses =
            Member(o, "bonusesPurchased", TypeInfo::PrimitiveArray(PrimitiveType::Boolean));
        const Object& array =
            Array(bonuses, TypeInfo::Primitive(PrimitiveType::Boolean), o, "bonusesPurchased");
        // The game has room for four; missing ones are not bought.
        for (size_t i = 0; i < phase.bonusesPurchased.size() && i < array.values.size(); ++i) {
            // The loop stops at the shorter of the two arrays: with two flags in the file the
            // first two are set and the others keep their default, while flags beyond the game's
            // own array are ignored.
            phase.bonusesPurchased[i] = array.values[i].integer != 0;
        }
        phase.helperAbility_TimeRemaining = F32(o, "helperAbility_TimeRemaining");
        phase.helperAbility_CooldownTimeRemaining = F32(o, "helperAbility_CooldownTimeRemaining");
    }

    const Graph& graph_;
};

// There is no default label, so a compiler that warns about unhandled enumerators points here when
// ReadError gains a kind. Malformed leaves the switch and shares the fallback return. WrongShape
// is not among the results, as it comes from ShapeReader.
SaveFileError::Kind ErrorKind(nrbf::ReadError::Kind kind) {
    switch (kind) {
        case nrbf::ReadError::Kind::Truncated:
            return SaveFileError::Kind::Truncated;
        case nrbf::ReadError::Kind::UnknownRecord:
            return SaveFileError::Kind::UnknownRecord;
        case nrbf::ReadError::Kind::MissingReference:
            return SaveFileError::Kind::MissingReference;
        case nrbf::ReadError::Kind::WrongRootType:
            return SaveFileError::Kind::WrongRootType;
        case nrbf::ReadError::Kind::Malformed:
            break;
    }
    return SaveFileError::Kind::Malformed;
}

}  // namespace

std::vector<uint8_t> WriteSaveFile(const PlayerSaveData& save) {
    // A builder serves one save, because Build gives its graph away.
    return nrbf::Write(GraphBuilder().Build(save));
}

bool ReadSaveFile(std::span<const uint8_t> bytes, std::unique_ptr<PlayerSaveData>& out,
                  SaveFileError& error) {
    // Cleared first, so that a save the caller held before does not survive a failed read.
    out.reset();
    Graph graph;
    nrbf::ReadError readError;
    // Errors in the format itself stop here; bytes that do form a graph go on to be checked for
    // the shape of a save.
    if (!nrbf::Read(bytes, graph, readError)) {
        error = SaveFileError{ErrorKind(readError.kind), readError.offset, readError.message};
        return false;
    }
    try {
        // `out` is assigned only after Run has finished, so it does not hold a half-read save.
        out = ShapeReader(graph).Run();
        return true;
    } catch (const ShapeFailure& failure) {
        error = failure.error;
    } catch (const std::bad_alloc&) {
        // Running out of memory has no kind of its own and no position in the file, so it is
        // reported as Malformed at offset 0 and told apart by the message.
        error = SaveFileError{SaveFileError::Kind::Malformed, 0, "out of memory"};
    }
    out.reset();
    return false;
}

// The returned strings are literals, so callers can keep the pointer and must not free it.
const char* SaveFileErrorName(SaveFileError::Kind kind) {
    switch (kind) {
        case SaveFileError::Kind::Truncated:
            return "truncated";
        case SaveFileError::Kind::UnknownRecord:
            return "unknown record type";
        case SaveFileError::Kind::Malformed:
            return "malformed";
        case SaveFileError::Kind::MissingReference:
            return "missing reference";
        case SaveFileError::Kind::WrongRootType:
            return "wrong root type";
        case SaveFileError::Kind::WrongShape:
            return "wrong shape";
    }
    // Reached only by a value outside the enumeration.
    return "malformed";
}

}  // namespace orvane
