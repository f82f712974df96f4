/*
 * Turns a byte stream of .NET binary-format records into a Graph of classes and objects that refer
 * to each other by index. Read empties the output, runs a Parser over the bytes and converts a
 * thrown Failure into a ReadError. The Parser walks the input once, front to back, with a shared
 * position; nested records recurse from ReadObject through ReadClass or ReadArray to ReadItem and
 * back. References by id are only noted during that walk, because their target may come later, and
 * Resolve fills them in after the end record. Library and class definitions, by contrast, must
 * precede their first use.
 */
#include "platform/nrbf/Reader.h"

#include <bit>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/nrbf/Records.h"

namespace orvane::nrbf {

// Gives a fixed English phrase for each kind of error. The strings are literals, so the caller may
// keep the pointer and must not free it.
const char* KindName(ReadError::Kind kind) {
    switch (kind) {
        case ReadError::Kind::Truncated:
            return "truncated";
        case ReadError::Kind::UnknownRecord:
            return "unknown record type";
        case ReadError::Kind::Malformed:
            return "malformed";
        case ReadError::Kind::MissingReference:
            return "missing reference";
        case ReadError::Kind::WrongRootType:
            return "wrong root type";
    }
    // Reached only by a value that matches no enumerator. It stands outside the switch, which has
    // no default, so a compiler can warn when a new kind is left out.
    return "malformed";
}

namespace {

// Thrown inside the parser only; Read turns it into a ReadError.
struct Failure {
    ReadError error;
};

// One member or item position: a value, or a run of nulls (arrays only).
struct Item {
    // For a reference this is a placeholder with object index 0 until Resolve writes the real one.
    // For a null it stays default constructed.
    Value value;
    // Zero marks an ordinary value. ReadArray tests for above zero to decide between filling a run
    // and storing a single item.
    uint64_t nullRun = 0;
    // A MemberReference still to resolve.
    int32_t refId = 0;
    // Where the reference record began, kept so that an error found much later in Resolve can
    // still point at it.
    uint64_t refOffset = 0;
};

// Serves one Run over one input. It writes straight into the caller's Graph and leaves partial
// results there when it throws, so clearing them is up to Read.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Graph& graph, ReadLimits limits)
        : bytes_(bytes), graph_(graph), limits_(limits) {
        // The budget scales with the input, so a tiny stream cannot ask for a huge array. With 100
        // bytes, itemsPerByte 4 and extraItems 10 it would be 410 items, shared by all arrays in
        // the stream.
        itemBudget_ = bytes.size() * limits.itemsPerByte + limits.extraItems;
    }

    // The header must come first because it sets rootId_, which Resolve needs. The loop ends only
    // at the end record; running out of bytes before it makes U8 fail as truncated.
    void Run() {
        ReadHeader();
        for (;;) {
            const uint64_t offset = pos_;
            const uint8_t type = U8();
            if (type == kMessageEnd) {
                break;
            }
            if (type == kBinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) {
                RejectRecord(type, offset, "at the top level");
            }
            // Top-level records start at depth 0 and are not in place. The returned index is
            // dropped, since the object is already in the graph and registered under its id.
            ReadObject(type, offset, 0, false);
        }
        Resolve();
    }

private:
    // Every parse error leaves through here. The noreturn mark lets functions such as ReadObject
    // and ReadPrimitive end in a failing call without a return value.
    [[noreturn]] void Fail(ReadError::Kind kind, uint64_t offset, std::string message) {
        throw Failure{ReadError{kind, offset, std::move(message)}};
    }

    // `at`: where the thing that needs the bytes starts (default: here).
    void Need(uint64_t count, const char* what, uint64_t at = UINT64_MAX) {
        // Written as a subtraction so that a large count cannot wrap around. It relies on pos_
        // never passing the end, which holds because each advance follows a Need for the same
        // number of bytes.
        if (bytes_.size() - pos_ < count) {
            Fail(ReadError::Kind::Truncated, at == UINT64_MAX ? pos_ : at,
                 std::string("the data ends inside ") + what + " (" + std::to_string(count) +
                     " bytes needed, " + std::to_string(bytes_.size() - pos_) + " left)");
        }
    }
    uint64_t Left() const { return bytes_.size() - pos_; }

    uint8_t U8() {
        Need(1, "a record");
        return bytes_[pos_++];
    }
    template <typename T>
    T Fixed() {
        Need(sizeof(T), "a record");
        T value;
        // Copied rather than read through a cast pointer, because fields follow each other without
        // padding and may sit at an unaligned address.
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;  // the format and every target of this game are little-endian
    }
    int32_t I32() { return Fixed<int32_t>(); }

    // Reads a string prefixed by its byte length, which is stored seven bits per byte, lowest bits
    // first, with the top bit set while more follow. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 =
    // 300. The text is copied as it stands, with no check of its encoding.
    std::string Lps() {
        const uint64_t start = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail(ReadError::Kind::Malformed, start, "string length longer than 5 bytes");
            }
            const uint8_t byte = U8();
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                // The fifth byte supplies bits 28 and up, and only three of them fit below 2^31,
                // so 0x07 is its highest legal value.
                if (shift == 28 && byte > 0x07) {
                    Fail(ReadError::Kind::Malformed, start, "string length above 2^31 - 1");
                }
                break;
            }
        }
        // The error points at the length prefix, not at the first text byte, and the check comes
        // before the string is allocated.
        Need(length, "a string", start);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // A count or length field: negative is malformed; more than `perItem` bytes each beyond
    // the end is truncated.
    int32_t Count(const char* what, uint64_t bytesPerItem) {
        const uint64_t offset = pos_;
        const int32_t count = I32();
        if (count < 0) {
            Fail(ReadError::Kind::Malformed, offset,
                 std::string("negative ") + what + " " + std::to_string(count));
        }
        // Catches an absurd count before the caller reserves memory for it. With 2 bytes per item
        // and 10 bytes left, 5 passes and 6 fails. Passing 0 bytes per item switches this test
        // off.
        if (static_cast<uint64_t>(count) * bytesPerItem > Left()) {
            Fail(ReadError::Kind::Truncated, offset,
                 std::string("the data ends before the ") + std::to_string(count) + " " + what +
                     " announced");
        }
        return count;
    }

    void ReadHeader() {
        const uint8_t type = U8();
        if (type != kHeader) {
            Fail(ReadError::Kind::Malformed, 0, "the stream does not start with a header");
        }
        rootId_ = I32();
        I32();  // header id
        const uint64_t versionOffset = pos_;
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail(ReadError::Kind::Malformed, versionOffset,
                 "format version " + std::to_string(major) + "." + std::to_string(minor) +
                     ", expected 1.0");
        }
    }

    void ReadLibrary() {
        const uint64_t offset = pos_;
        const int32_t id = I32();
        std::string name = Lps();
        if (id <= 0) {
            Fail(ReadError::Kind::Malformed, offset, "library id " + std::to_string(id));
        }
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail(ReadError::Kind::Malformed, offset, "library id " + std::to_string(id) + " twice");
        }
    }

    // Hands out a reference into libraries_. It stays valid when more libraries are added, since
    // an unordered_map does not move its elements on insertion.
    const std::string& Library(int32_t id, uint64_t offset) {
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            Fail(ReadError::Kind::MissingReference, offset,
                 "library " + std::to_string(id) + " is not defined before its use");
        }
        return found->second;
    }

    // Separates a type number that does not exist from a real record type that is merely in the
    // wrong place; `where` is used only for the second.
    [[noreturn]] void RejectRecord(uint8_t type, uint64_t offset, const char* where) {
        if (!IsKnownRecord(type)) {
            Fail(ReadError::Kind::UnknownRecord, offset,
                 "record type " + std::to_string(type) + " does not exist");
        }
        Fail(ReadError::Kind::Malformed, offset,
             "record type " + std::to_string(type) + " (" + RecordName(type) + ") " + where);
    }

    // Ties a stream id to an index in graph_.objects. Id 0 is refused, which fits its use in Item
    // as the mark for no reference. Negative ids are accepted here, though ReadItem takes only
    // positive ones in a reference.
    void RegisterId(int32_t id, uint32_t object, uint64_t offset) {
        if (id == 0) {
            Fail(ReadError::Kind::Malformed, offset, "object id 0");
        }
        if (!objectsById_.emplace(id, object).second) {
            Fail(ReadError::Kind::Malformed, offset, "object id " + std::to_string(id) + " twice");
        }
    }

    PrimitiveType Primitive(const char* what) {
        const uint64_t offset = pos_;
        const uint8_t type = U8();
        // Checked before the cast, so the enum value passed on is one that IsValidPrimitive
        // accepts.
        if (!IsValidPrimitive(type)) {
            Fail(ReadError::Kind::Malformed, offset,
                 std::string("primitive type ") + std::to_string(type) + " for " + what);
        }
        return static_cast<PrimitiveType>(type);
    }

    // Reads the extra data that follows some member or item types: a primitive code, a class name,
    // or a class name plus library id. Other types take no bytes here. `offset` is used only for
    // reporting an undefined library.
    TypeInfo AdditionalInfo(BinaryType type, uint64_t offset) {
        TypeInfo info;
        info.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                info.primitive = Primitive("a member");
                break;
            case BinaryType::SystemClass:
                info.className = Lps();
                break;
            case BinaryType::Class: {
                info.className = Lps();
                const int32_t library = I32();
                info.library = Library(library, offset);
                break;
            }
            default:
                break;
        }
        return info;
    }

    // Reads a bare value with no record type byte before it. Integers, chars, dates and time spans
    // all end up in a 64-bit integer; only Single and Double become reals.
    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean:
                return Value::Bool(U8() != 0);
            case PrimitiveType::Byte:
                return Value::Integer(type, U8());
            case PrimitiveType::SByte:
                return Value::Integer(type, Fixed<int8_t>());
            case PrimitiveType::Int16:
                return Value::Integer(type, Fixed<int16_t>());
            case PrimitiveType::UInt16:
                return Value::Integer(type, Fixed<uint16_t>());
            case PrimitiveType::Int32:
                return Value::Integer(type, Fixed<int32_t>());
            case PrimitiveType::UInt32:
                return Value::Integer(type, Fixed<uint32_t>());
            // Time spans and dates keep their raw 64 bits; nothing is split off or converted here.
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return Value::Integer(type, Fixed<int64_t>());
            case PrimitiveType::UInt64:
                // Keeps the bit pattern, so values from 2^63 up appear negative: 2^64 - 1 is
                // stored as -1. Whoever reads the value must check its type and cast back.
                return Value::Integer(type, std::bit_cast<int64_t>(Fixed<uint64_t>()));
            case PrimitiveType::Single:
                return Value::Real(type, Fixed<float>());
            case PrimitiveType::Double:
                return Value::Real(type, Fixed<double>());
            case PrimitiveType::Char:
                return Value::Integer(type, ReadChar());
            // A decimal arrives as text. The integer part is left at 0 and `object` holds the
            // index that AddString returns for the text.
            case PrimitiveType::Decimal: {
                Value value = Value::Integer(type, 0);
                value.object = graph_.AddString(Lps());
                return value;
            }
        }
        Fail(ReadError::Kind::Malformed, pos_, "primitive type");
    }

    // Decodes one UTF-8 sequence of one to four bytes into its code point. The lead byte gives the
    // count of continuation bytes and the top bits; each continuation adds six more. C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 233.
    int64_t ReadChar() {
        const uint64_t offset = pos_;
        const uint8_t lead = U8();
        int extra = 0;
        int64_t code = 0;
        if (lead < 0x80) {
            return lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            Fail(ReadError::Kind::Malformed, offset, "a char that is not UTF-8");
        }
        for (int i = 0; i < extra; ++i) {
            const uint8_t next = U8();
            if ((next & 0xC0) != 0x80) {
                Fail(ReadError::Kind::Malformed, offset, "a char that is not UTF-8");
            }
            code = (code << 6) | (next & 0x3F);
        }
        return code;
    }

    // One record in a member or item position.
    Item ReadItem(int depth, bool inArray) {
        for (;;) {
            const uint64_t offset = pos_;
            const uint8_t type = U8();
            Item item;
            switch (type) {
                case kBinaryLibrary:
                    // A library may come just before the in-place record that needs it.
                    ReadLibrary();
                    continue;
                case kObjectNull:
                    item.nullRun = 1;
                    return item;
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    // A run fills several positions, which only ReadArray can handle; ReadClass
                    // stores exactly one value per member.
                    if (!inArray) {
                        RejectRecord(type, offset, "for a class member");
                    }
                    const int64_t count = type == kObjectNullMultiple ? I32() : U8();
                    // A run of zero must not get through: with nullRun 0 ReadArray would take the
                    // item for an ordinary value and store it. The wider count type holds both the
                    // signed 32-bit and the one-byte form.
                    if (count < 1) {
                        Fail(ReadError::Kind::Malformed, offset,
                             "a run of " + std::to_string(count) + " nulls");
                    }
                    item.nullRun = static_cast<uint64_t>(count);
                    return item;
                }
                case kMemberReference: {
                    const int32_t id = I32();
                    if (id <= 0) {
                        Fail(ReadError::Kind::Malformed, offset,
                             "reference to id " + std::to_string(id));
                    }
                    // The target may not have been read yet, even when it is the object that
                    // contains this item, so the id travels in refId and Keep queues it for
                    // Resolve.
                    item.value = Value::Ref(0);
                    item.refId = id;
                    item.refOffset = offset;
                    return item;
                }
                case kMemberPrimitiveTyped:
                    item.value = ReadPrimitive(Primitive("a boxed value"));
                    return item;
                default:
                    if (!IsObjectRecord(type)) {
                        RejectRecord(type, offset, inArray ? "for an array item" : "for a member");
                    }
                    // The only place where depth grows, and the only one that marks a record as in
                    // place.
                    item.value = Value::Ref(ReadObject(type, offset, depth + 1, true));
                    return item;
            }
        }
    }

    // Returns an index instead of a pointer or reference, because a later push_back may move all
    // the objects.
    uint32_t NewObject(Object::Kind kind, uint64_t offset) {
        Object object;
        object.kind = kind;
        object.offset = offset;
        graph_.objects.push_back(std::move(object));
        return static_cast<uint32_t>(graph_.objects.size() - 1);
    }

    // Reads the rest of an object record whose type byte is already consumed; `offset` is where
    // that byte was. Returns the new object's index.
    uint32_t ReadObject(uint8_t type, uint64_t offset, int depth, bool inPlace) {
        // Bounds the recursion, and with it the call stack. A maxDepth of 2 lets depths 0, 1 and 2
        // through and fails at 3.
        if (depth > limits_.maxDepth) {
            Fail(ReadError::Kind::Malformed, offset,
                 "records nested deeper than " + std::to_string(limits_.maxDepth));
        }
        switch (type) {
            case kBinaryObjectString: {
                const int32_t id = I32();
                const uint32_t index = NewObject(Object::Kind::String, offset);
                graph_.objects[index].text = Lps();
                RegisterId(id, index, offset);
                return index;
            }
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return ReadClass(type, offset, depth, inPlace);
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
            case kBinaryArray:
                return ReadArray(type, offset, depth);
            default:
                RejectRecord(type, offset, "where an object was expected");
        }
    }

    // Reads a class instance, either with its full layout in the record or with the id of an
    // earlier instance whose layout it shares. Both forms then meet to read the member values in
    // layout order.
    uint32_t ReadClass(uint8_t type, uint64_t offset, int depth, bool inPlace) {
        const int32_t id = I32();
        uint32_t classIndex = 0;
        if (type == kClassWithId) {
            const uint64_t metaOffset = pos_;
            const int32_t metadataId = I32();
            const auto found = classesById_.find(metadataId);
            if (found == classesById_.end()) {
                Fail(ReadError::Kind::MissingReference, metaOffset,
                     "class metadata " + std::to_string(metadataId) + " is not defined before");
            }
            classIndex = found->second;
        } else {
            ClassInfo info;
            info.name = Lps();
            const int32_t count = Count("members", 2);  // a name byte and a type byte each
            // Count has already checked this number against the bytes left, so the reservation
            // stays in proportion to the input.
            info.memberNames.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                info.memberNames.push_back(Lps());
            }
            Need(static_cast<uint64_t>(count), "the member types");
            std::vector<BinaryType> kinds(static_cast<size_t>(count));
            for (auto& kind : kinds) {
                const uint64_t kindOffset = pos_;
                const uint8_t raw = U8();
                if (raw > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    Fail(ReadError::Kind::Malformed, kindOffset,
                         "member type " + std::to_string(raw));
                }
                kind = static_cast<BinaryType>(raw);
            }
            info.memberTypes.reserve(kinds.size());
            // A second pass is needed because the stream lists all the type bytes first and only
            // then the extra data for those types that have any.
            for (BinaryType kind : kinds) {
                info.memberTypes.push_back(AdditionalInfo(kind, pos_));
            }
            // Only this record form ends with a library id. Reading one for the system form would
            // eat the first bytes of the member values.
            if (type == kClassWithMembersAndTypes) {
                const uint64_t libraryOffset = pos_;
                info.library = Library(I32(), libraryOffset);
            }
            classIndex = graph_.AddClass(std::move(info));
        }
        // Instances that borrowed their layout are entered as well, so a later record may name any
        // earlier class instance as its source. A repeated class id is caught here, and RegisterId
        // catches a clash with a string or array.
        if (!classesById_.emplace(id, classIndex).second) {
            Fail(ReadError::Kind::Malformed, offset, "object id " + std::to_string(id) + " twice");
        }
        const uint32_t index = NewObject(Object::Kind::Class, offset);
        // Registered before the members are read, so a nested record that reuses this id fails as
        // a duplicate.
        RegisterId(id, index, offset);
        graph_.objects[index].classInfo = classIndex;
        graph_.objects[index].valueType = inPlace;

        // Only the kinds are copied: a nested class record may add to graph_.classes (and so
        // move them) while the values are read.
        std::vector<std::pair<BinaryType, PrimitiveType>> kinds;
        kinds.reserve(graph_.classes[classIndex].memberTypes.size());
        for (const TypeInfo& member : graph_.classes[classIndex].memberTypes) {
            kinds.emplace_back(member.binaryType, member.primitive);
        }
        std::vector<Value> values;
        values.reserve(kinds.size());
        for (const auto& [kind, primitive] : kinds) {
            // Primitive members are stored bare, while all other kinds come as a full record with
            // its own type byte. Treating one as the other would put every later read out of step.
            if (kind == BinaryType::Primitive) {
                values.push_back(ReadPrimitive(primitive));
                continue;
            }
            Item item = ReadItem(depth, false);
            // The slot is the size before the push, which is the index this value is about to get.
            Keep(index, static_cast<uint32_t>(values.size()), item);
            values.push_back(item.value);
        }
        // The object is looked up again by index, since nested records may have moved the vector.
        // Until this line its values are empty, which does no harm because references are filled
        // in only after the whole walk.
        graph_.objects[index].values = std::move(values);
        return index;
    }

    void Keep(uint32_t object, uint32_t slot, const Item& item) {
        if (item.refId != 0) {
            pending_.push_back({object, slot, item.refId, item.refOffset});
        }
    }

    // Takes an array's whole item count from the shared budget before storage is reserved. This
    // limit matters for null runs, where a record of five bytes can stand for up to 2^31 - 1
    // items.
    void SpendItems(uint64_t count, uint64_t offset) {
        if (count > itemBudget_) {
            Fail(ReadError::Kind::Malformed, offset,
                 "an array of " + std::to_string(count) + " items is larger than the input allows");
        }
        itemBudget_ -= count;
    }

    // Reads all array forms. The general one states its kind, rank, lengths and item type; the
    // three short ones have a single dimension and an item type implied by the record or given as
    // one primitive code. Several dimensions are kept as one flat list, with the shape in
    // `lengths`.
    uint32_t ReadArray(uint8_t type, uint64_t offset, int depth) {
        const int32_t id = I32();
        Object array;
        array.kind = Object::Kind::Array;
        array.offset = offset;
        uint64_t total = 0;
        if (type == kBinaryArray) {
            const uint64_t typeOffset = pos_;
            array.arrayType = U8();
            if (array.arrayType > 5) {
                Fail(ReadError::Kind::Malformed, typeOffset,
                     "array kind " + std::to_string(array.arrayType));
            }
            const uint64_t rankOffset = pos_;
            const int32_t rank = I32();
            if (rank < 1 || rank > 32) {
                Fail(ReadError::Kind::Malformed, rankOffset, "array rank " + std::to_string(rank));
            }
            total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                const uint64_t lengthOffset = pos_;
                const int32_t length = I32();
                if (length < 0) {
                    Fail(ReadError::Kind::Malformed, lengthOffset,
                         "array length " + std::to_string(length));
                }
                array.lengths.push_back(length);
                total *= static_cast<uint64_t>(length);
                if (total > itemBudget_) {
                    // Called here only for its error: the total is already over budget, so it
                    // throws without spending anything. Testing after each dimension stops an
                    // oversized product before the next multiplication. Lengths 3 and 4 give
                    // totals of 3 and then 12.
                    SpendItems(total, lengthOffset);
                }
            }
            // Kinds 3 to 5 carry one lower bound per dimension after the lengths. They must be
            // consumed here, or the item type would be read from the wrong place.
            if (array.arrayType >= 3) {
                for (int32_t i = 0; i < rank; ++i) {
                    array.lowerBounds.push_back(I32());
                }
            }
            const uint64_t elementOffset = pos_;
            const uint8_t element = U8();
            if (element > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                Fail(ReadError::Kind::Malformed, elementOffset,
                     "item type " + std::to_string(element));
            }
            array.element = AdditionalInfo(static_cast<BinaryType>(element), elementOffset);
        } else {
            // Each primitive item takes at least one byte, so the length can be checked against
            // the input at once. Object and string arrays pass 0 because one null run may cover
            // many items; for them the budget is the limit.
            const int32_t length = Count("array items", type == kArraySinglePrimitive ? 1 : 0);
            array.lengths.push_back(length);
            total = static_cast<uint64_t>(length);
            if (type == kArraySinglePrimitive) {
                array.element = TypeInfo::Primitive(Primitive("an array"));
            } else if (type == kArraySingleString) {
                array.element = TypeInfo::String();
            } else {
                array.element.binaryType = BinaryType::Object;
            }
        }
        SpendItems(total, offset);
        const bool raw = array.element.binaryType == BinaryType::Primitive;
        if (raw) {
            // Fails early when a fixed-size array cannot fit: 100 doubles need 800 bytes. For
            // items of variable size this is only a lower bound, and ReadPrimitive still checks
            // each one.
            Need(total * MinimumSize(array.element.primitive), "the array items");
        }

        graph_.objects.push_back(std::move(array));
        const auto index = static_cast<uint32_t>(graph_.objects.size() - 1);
        RegisterId(id, index, offset);
        const PrimitiveType primitive = graph_.objects[index].element.primitive;
        std::vector<Value> items;
        // The total may far exceed the bytes left when null runs are used, so the reservation
        // takes the smaller of the two and the vector grows later if it must.
        items.reserve(static_cast<size_t>(std::min<uint64_t>(total, Left())));
        while (items.size() < total) {
            if (raw) {
                items.push_back(ReadPrimitive(primitive));
                continue;
            }
            const uint64_t itemOffset = pos_;
            Item item = ReadItem(depth, true);
            if (item.nullRun > 0) {
                // A run may end exactly at the last item but not beyond it. With 10 items and 4
                // already read, a run of 6 fits and 7 fails.
                if (item.nullRun > total - items.size()) {
                    Fail(ReadError::Kind::Malformed, itemOffset,
                         "a run of " + std::to_string(item.nullRun) + " nulls past the end");
                }
                // Nulls become default-constructed values, the same as a null class member.
                items.resize(items.size() + item.nullRun);
                continue;
            }
            // Runs are already expanded in `items`, so the slot is the true flat index and not the
            // number of records read.
            Keep(index, static_cast<uint32_t>(items.size()), item);
            items.push_back(item.value);
        }
        graph_.objects[index].values = std::move(items);
        return index;
    }

    // The fewest bytes one item can take in the stream. The default of 1 covers the one-byte types
    // as well as chars and decimals, whose size varies.
    static uint64_t MinimumSize(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return 8;
            default:
                return 1;
        }
    }

    // Runs after the last record, when all ids are known and each object has its values in place.
    // This is what lets references point forward, or form cycles.
    void Resolve() {
        for (const Pending& link : pending_) {
            const auto found = objectsById_.find(link.id);
            if (found == objectsById_.end()) {
                Fail(ReadError::Kind::MissingReference, link.offset,
                     "reference to object " + std::to_string(link.id) +
                         ", which the stream never defines");
            }
            // Only the object index is replaced; the value was stored as a reference by ReadItem.
            graph_.objects[link.object].values[link.slot].object = found->second;
        }
        const auto root = objectsById_.find(rootId_);
        if (root == objectsById_.end()) {
            // Offset 1 is where the header holds the root id, right after its type byte.
            Fail(ReadError::Kind::MissingReference, 1,
                 "the root object " + std::to_string(rootId_) + " is never defined");
        }
        const Object& object = graph_.objects[root->second];
        if (object.kind != Object::Kind::Class) {
            Fail(ReadError::Kind::WrongRootType, object.offset,
                 "the root object is not a class instance");
        }
        graph_.root = root->second;
    }

    // A reference waiting for its target: the object and the slot in its values to patch, the id
    // looked for, and the offset to report if it is missing.
    struct Pending {
        uint32_t object;
        uint32_t slot;
        int32_t id;
        uint64_t offset;
    };

    std::span<const uint8_t> bytes_;
    Graph& graph_;
    ReadLimits limits_;
    // Next unread byte; never greater than bytes_.size().
    uint64_t pos_ = 0;
    uint64_t itemBudget_ = 0;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    // Stream id to index in graph_.objects, for strings, arrays and class instances alike.
    std::unordered_map<int32_t, uint32_t> objectsById_;
    // Id of a class instance to its layout's index in graph_.classes. Several ids may share one
    // layout.
    std::unordered_map<int32_t, uint32_t> classesById_;
    std::vector<Pending> pending_;
};

}  // namespace

// On success `error` is left untouched. On failure `out` is emptied again, so a caller never sees
// a half-built graph.
bool Read(std::span<const uint8_t> bytes, Graph& out, ReadError& error, ReadLimits limits) {
    out = Graph{};
    try {
        Parser(bytes, out, limits).Run();
        return true;
    } catch (const Failure& failure) {
        error = failure.error;
    } catch (const std::bad_alloc&) {
        // Memory can run out at any point of the parse, so no position in the stream is blamed and
        // the offset is 0.
        error =
            ReadError{ReadError::Kind::Malformed, 0, "the stream needs more memory than exists"};
    }
    out = Graph{};
    return false;
}

}  // namespace orvane::nrbf
