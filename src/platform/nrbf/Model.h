#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An in-memory MS-NRBF object graph: what the reader produces and the writer consumes.
// Objects refer to each other by index, so shared objects and cycles need no ownership games;
// library and object ids are the writer's business and do not appear here.
namespace orvane::nrbf {

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

bool IsValidPrimitive(uint8_t type);

// The declared type of a class member or of an array's items.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                           // SystemClass and Class
    std::string library;                             // Class: the library's full name

    static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static TypeInfo PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static TypeInfo Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

// A class's name, library (empty for the system library) and members in stream order.
struct ClassInfo {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;

    // The member's position, or -1.
    int MemberIndex(std::string_view member) const;
    friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

// A member value or array item: null, a primitive, or an object of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    // Booleans, integers, chars (code points), TimeSpan and DateTime: the integer (UInt64 as
    // its bit pattern). Single and Double: the real.
    int64_t integer = 0;
    double real = 0;
    // Kind::Object: the object's index. Decimal: the index of the string object holding its
    // invariant-culture text.
    uint32_t object = 0;

    static Value Null() { return {}; }
    static Value Bool(bool b) { return Integer(PrimitiveType::Boolean, b ? 1 : 0); }
    static Value Int32(int32_t i) { return Integer(PrimitiveType::Int32, i); }
    static Value Int64(int64_t i) { return Integer(PrimitiveType::Int64, i); }
    static Value Single(float f) { return Real(PrimitiveType::Single, f); }
    static Value Double(double d) { return Real(PrimitiveType::Double, d); }
    static Value Integer(PrimitiveType type, int64_t i) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = type;
        v.integer = i;
        return v;
    }
    static Value Real(PrimitiveType type, double d) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = type;
        v.real = d;
        return v;
    }
    static Value Ref(uint32_t object) {
        Value v;
        v.kind = Kind::Object;
        v.object = object;
        return v;
    }

    bool IsNull() const { return kind == Kind::Null; }
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    // A struct: written in place with a negative id wherever it is met, never referenced.
    bool valueType = false;
    uint32_t classInfo = 0;  // Class: index in Graph::classes
    std::string text;        // String
    // Array: item type, BinaryArrayTypeEnumeration (0 = single), lengths per dimension and,
    // for the offset kinds, lower bounds.
    TypeInfo element;
    uint8_t arrayType = 0;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    // Class: member values in member order. Array: the items, row-major.
    std::vector<Value> values;
    // Where the reader found the object's record (for error messages).
    uint64_t offset = 0;
};

struct Graph {
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    uint32_t root = 0;

    // Builders for writers; each returns the new object's index.
    uint32_t AddClass(ClassInfo info);
    uint32_t AddInstance(uint32_t classIndex, std::vector<Value> values, bool valueType = false);
    uint32_t AddString(std::string text);
    // A zero-based one-dimensional array.
    uint32_t AddArray(TypeInfo element, std::vector<Value> items);

    const ClassInfo& ClassOf(const Object& object) const { return classes[object.classInfo]; }
};

// The system library's display name as the 4.x runtimes write it.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// `System.Collections.Generic.List`1[[element, library]]`.
std::string ListTypeName(std::string_view elementType, std::string_view library);

// A type or assembly name without its Version, Culture and PublicKeyToken parts, so names
// from runtimes of other versions compare equal.
std::string WithoutVersions(std::string_view name);

}  // namespace orvane::nrbf
