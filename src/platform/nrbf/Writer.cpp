/*
 * Turns an object graph into a binary record stream held in memory. Run writes the header and the
 * root, then drains a queue that WriteItem fills with objects it has only referred to so far.
 * WriteClass and WriteArray send their non-primitive values through WriteItem, which decides
 * between writing in place and writing a reference. Objects, structs and libraries draw their ids
 * from one shared counter, so moving a call to Lookup, StructId or Library changes the ids that
 * follow it. Malformed input is reported by throwing, and the partial output is then discarded.
 */
#include "platform/nrbf/Writer.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/nrbf/Records.h"

namespace orvane::nrbf {
namespace {

// Holds the state of one write: output bytes, id counter, queue, and the libraries and classes
// already sent. It is good for a single Run, which moves the output away and leaves the counter
// and tables used.
class Emitter {
public:
    explicit Emitter(const Graph& graph)
        : graph_(graph), ids_(graph.objects.size(), 0), writingInPlace_(graph.objects.size(), 0) {}

    std::vector<uint8_t> Run() {
        Check(graph_.root < graph_.objects.size(), "root index out of range");
        bool isNew = false;
        // The root is looked up first, so it takes id 1. Having an id, it is never new to
        // WriteItem and so is never queued a second time.
        const int32_t rootId = Lookup(graph_.root, isNew);
        U8(kHeader);
        I32(rootId);
        // The root id is followed by the header id -1 and the format version, major 1 and minor 0.
        I32(-1);
        I32(1);
        I32(0);
        WriteQueued(graph_.root, rootId);
        // Writing an object may append more objects to the queue, so the loop ends only when no
        // reachable object is left. Each was given its id when first referred to, and that id is
        // used here.
        while (!queue_.empty()) {
            const uint32_t next = queue_.front();
            queue_.pop_front();
            WriteQueued(next, ids_[next]);
        }
        U8(kMessageEnd);
        return std::move(out_);
    }

private:
    // Turns a broken precondition into std::invalid_argument, with a prefix that tells the caller
    // where it came from.
    static void Check(bool ok, const char* what) {
        if (!ok) {
            throw std::invalid_argument(std::string("nrbf::Write: ") + what);
        }
    }

    void U8(uint8_t byte) { out_.push_back(byte); }
    template <typename T>
    void Fixed(T value) {
        uint8_t raw[sizeof(T)];
        // Bytes are copied in host order. The format is little-endian, so this relies on a
        // little-endian host.
        std::memcpy(raw, &value, sizeof(T));
        out_.insert(out_.end(), raw, raw + sizeof(T));
    }
    void I32(int32_t value) { Fixed(value); }
    // Writes a string as its length in bytes, seven bits at a time from the low end, then the
    // text. The high bit marks that another length byte follows: 300 goes out as 0xAC 0x02.
    void Lps(std::string_view text) {
        Check(text.size() <= 0x7FFFFFFF, "string too long");
        auto length = static_cast<uint32_t>(text.size());
        // The body runs at least once, so an empty string still gets its single zero length byte.
        do {
            uint8_t byte = length & 0x7F;
            length >>= 7;
            if (length != 0) {
                byte |= 0x80;
            }
            U8(byte);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // The platform's id walk: every lookup of a reference object takes a number from the
    // counter, even for an object met before, unless it is the object just looked up.
    int32_t Lookup(uint32_t object, bool& isNew) {
        // A repeated lookup with nothing in between takes no number. Looking up A, B, A, A, C from
        // a counter of 1 returns 1, 2, 1, 1, 4: the second visit to A uses up 3, the third uses
        // nothing.
        if (previous_ && *previous_ == object) {
            isNew = false;
            return ids_[object];
        }
        isNew = ids_[object] == 0;
        if (isNew) {
            ids_[object] = counter_;
        }
        ++counter_;
        previous_ = object;
        return ids_[object];
    }
    // Structs take the next number negated, so a counter of 5 gives -5 and moves to 6. Forgetting
    // the previous object makes the next Lookup count even if it asks for that same object.
    int32_t StructId() {
        previous_.reset();
        return -(counter_++);
    }
    // Returns the id of a library and, on first use, writes its record straight to the output. It
    // must therefore be called before the record that needs the id has begun, or the two would be
    // mixed. A known library takes no number and leaves the previous object alone.
    int32_t Library(const std::string& name) {
        const auto found = libraries_.find(name);
        if (found != libraries_.end()) {
            return found->second;
        }
        previous_.reset();
        const int32_t id = counter_++;
        libraries_.emplace(name, id);
        U8(kBinaryLibrary);
        I32(id);
        Lps(name);
        return id;
    }

    void WriteQueued(uint32_t index, int32_t id) {
        const Object& object = graph_.objects[index];
        switch (object.kind) {
            case Object::Kind::Class:
                WriteClass(index, id);
                break;
            case Object::Kind::Array:
                WriteArray(index, id);
                break;
            // Only a string root gets here, because WriteItem writes other strings in place and
            // never queues them.
            case Object::Kind::String:
                U8(kBinaryObjectString);
                I32(id);
                Lps(object.text);
                break;
        }
    }

    // Writes the extra data that some type bytes call for; the remaining types add nothing. A
    // class type looks its library up without creating it, so the caller must have passed that
    // library to Library first.
    void WriteTypeAdditional(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                Lps(type.className);
                break;
            case BinaryType::Class:
                Lps(type.className);
                I32(libraries_.at(type.library));
                break;
            default:
                break;
        }
    }

    void WriteClass(uint32_t index, int32_t id) {
        const Object& object = graph_.objects[index];
        Check(object.classInfo < graph_.classes.size(), "class index out of range");
        const ClassInfo& info = graph_.classes[object.classInfo];
        Check(info.memberNames.size() == info.memberTypes.size() &&
                  object.values.size() == info.memberNames.size(),
              "one value per member");
        // Library and name together form the key, so classes of the same name in two libraries
        // stay apart. One key can still hold several layouts, which is why the entries are
        // compared below.
        const std::string key = info.library + '\n' + info.name;
        std::optional<int32_t> metadata;
        for (const auto& [classIndex, metadataId] : described_[key]) {
            // The index test is the cheap way to a match; the full comparison also accepts an
            // equal description stored under another index.
            if (classIndex == object.classInfo || graph_.classes[classIndex] == info) {
                metadata = metadataId;
                break;
            }
        }
        if (metadata) {
            U8(kClassWithId);
            I32(id);
            // The metadata id is the id of the first object written with this layout, whose record
            // carries the names and types.
            I32(*metadata);
        } else {
            // Libraries go out before the first record that names them.
            const int32_t library = info.library.empty() ? 0 : Library(info.library);
            // The class's own library goes first, then those of its members in member order. This
            // order fixes their ids.
            for (const TypeInfo& member : info.memberTypes) {
                if (member.binaryType == BinaryType::Class) {
                    Library(member.library);
                }
            }
            U8(info.library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            Lps(info.name);
            I32(static_cast<int32_t>(info.memberNames.size()));
            for (const std::string& name : info.memberNames) {
                Lps(name);
            }
            // The format wants all type bytes together and then all the extra data in the same
            // member order, so these two loops cannot be merged.
            for (const TypeInfo& member : info.memberTypes) {
                U8(static_cast<uint8_t>(member.binaryType));
            }
            for (const TypeInfo& member : info.memberTypes) {
                WriteTypeAdditional(member);
            }
            if (!info.library.empty()) {
                I32(library);
            }
            // Recorded before the values are written, so that a struct of the same class nested in
            // them already uses the short ClassWithId form.
            described_[key].emplace_back(object.classInfo, id);
        }
        for (size_t i = 0; i < info.memberTypes.size(); ++i) {
            const TypeInfo& member = info.memberTypes[i];
            // A member declared primitive goes out as bare bytes, since the class record has given
            // its type. Anything else needs a record of its own.
            if (member.binaryType == BinaryType::Primitive) {
                WritePrimitive(member.primitive, object.values[i]);
            } else {
                WriteItem(object.values[i]);
            }
        }
    }

    // Writes the bare value without a type byte. Integers come from a signed 64-bit field and are
    // cut to the width of the type, so -1 as Int16 becomes the bytes FF FF.
    void WritePrimitive(PrimitiveType type, const Value& value) {
        const int64_t i = value.integer;
        switch (type) {
            case PrimitiveType::Boolean:
                return U8(i != 0 ? 1 : 0);
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                return U8(static_cast<uint8_t>(i));
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return Fixed(static_cast<uint16_t>(i));
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
                return Fixed(static_cast<uint32_t>(i));
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return Fixed(i);
            case PrimitiveType::Single:
                return Fixed(ToSingle(value.real));
            case PrimitiveType::Double:
                return Fixed(value.real);
            case PrimitiveType::Char:
                return WriteChar(i);
            case PrimitiveType::Decimal:
                // A decimal is stored as text in a graph object and written inline; that object
                // takes no id from this.
                Check(value.object < graph_.objects.size(), "decimal text out of range");
                return Lps(graph_.objects[value.object].text);
        }
        // Reached only by a type that the switch does not handle.
        Check(false, "primitive type");
    }

    // Out-of-range doubles become infinities, as the conversion does on the platform.
    static float ToSingle(double real) {
        // The range is tested first because C++ leaves the cast undefined for a finite value
        // beyond float: 1e39 becomes infinity here. NaN and infinities go to the plain cast.
        if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) {
            return real > 0 ? std::numeric_limits<float>::infinity()
                            : -std::numeric_limits<float>::infinity();
        }
        return static_cast<float>(real);
    }

    // Encodes one code point as UTF-8 in one to four bytes, with no length before it. For example,
    // 0x20AC takes the three-byte branch and gives E2 82 AC.
    void WriteChar(int64_t code) {
        Check(code >= 0 && code <= 0x10FFFF, "char out of range");
        const auto c = static_cast<uint32_t>(code);
        if (c < 0x80) {
            U8(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<uint8_t>(0xF0 | (c >> 18)));
            U8(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // A value in a member or item position that is not a raw primitive.
    void WriteItem(const Value& value) {
        switch (value.kind) {
            case Value::Kind::Null:
                return U8(kObjectNull);
            case Value::Kind::Primitive:
                // A primitive in an object position carries its type along, because the declared
                // type does not tell it.
                U8(kMemberPrimitiveTyped);
                U8(static_cast<uint8_t>(value.primitive));
                return WritePrimitive(value.primitive, value);
            case Value::Kind::Object:
                break;
        }
        Check(value.object < graph_.objects.size(), "object index out of range");
        const Object& object = graph_.objects[value.object];
        // A struct is written where it stands, with a fresh negative id each time. The flag stops
        // endless recursion: a struct met again inside its own values falls through to the
        // reference path.
        if (object.kind == Object::Kind::Class && object.valueType &&
            !writingInPlace_[value.object]) {
            writingInPlace_[value.object] = 1;
            WriteClass(value.object, StructId());
            writingInPlace_[value.object] = 0;
            return;
        }
        bool isNew = false;
        const int32_t id = Lookup(value.object, isNew);
        // The first sight of a string defines it here; later ones become references to the same
        // id.
        if (object.kind == Object::Kind::String && isNew) {
            U8(kBinaryObjectString);
            I32(id);
            Lps(object.text);
            return;
        }
        // Queued only when new, so an object is defined once however often it is referred to. The
        // reference may come before the definition.
        if (isNew) {
            queue_.push_back(value.object);
        }
        U8(kMemberReference);
        I32(id);
    }

    void WriteArray(uint32_t index, int32_t id) {
        const Object& array = graph_.objects[index];
        // The values form one flat list whose size is the product of the lengths: lengths 3 and 4
        // need 12 values, and a zero length needs none.
        uint64_t total = 1;
        for (int32_t length : array.lengths) {
            Check(length >= 0, "negative array length");
            total *= static_cast<uint64_t>(length);
        }
        Check(!array.lengths.empty() && array.values.size() == total, "one value per item");
        const BinaryType element = array.element.binaryType;
        // The short array records have no room for an array type, several ranks or lower bounds;
        // an array with any of these takes the general form.
        const bool single =
            array.arrayType == 0 && array.lengths.size() == 1 && array.lowerBounds.empty();
        if (single && element == BinaryType::Primitive) {
            U8(kArraySinglePrimitive);
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<uint8_t>(array.element.primitive));
        } else if (single && (element == BinaryType::String || element == BinaryType::Object)) {
            U8(element == BinaryType::String ? kArraySingleString : kArraySingleObject);
            I32(id);
            I32(array.lengths[0]);
        } else {
            // The library record must be out before the array record starts, since
            // WriteTypeAdditional only looks its id up.
            if (element == BinaryType::Class) {
                Library(array.element.library);
            }
            U8(kBinaryArray);
            I32(id);
            U8(array.arrayType);
            I32(static_cast<int32_t>(array.lengths.size()));
            for (int32_t length : array.lengths) {
                I32(length);
            }
            if (array.arrayType >= 3) {
                Check(array.lowerBounds.size() == array.lengths.size(), "one lower bound per rank");
                for (int32_t bound : array.lowerBounds) {
                    I32(bound);
                }
            }
            U8(static_cast<uint8_t>(element));
            WriteTypeAdditional(array.element);
        }
        // Primitive items follow each other as bare bytes, with no record around them and no
        // folding.
        if (element == BinaryType::Primitive) {
            for (const Value& item : array.values) {
                WritePrimitive(array.element.primitive, item);
            }
            return;
        }
        for (size_t i = 0; i < array.values.size();) {
            if (!array.values[i].IsNull()) {
                WriteItem(array.values[i++]);
                continue;
            }
            // Counts the nulls from here on. One null takes a plain record, 2 to 255 a one-byte
            // count and 256 or more a four-byte count, so 300 nulls cost five bytes.
            size_t run = 1;
            while (i + run < array.values.size() && array.values[i + run].IsNull()) {
                ++run;
            }
            if (run == 1) {
                U8(kObjectNull);
            } else if (run < 256) {
                U8(kObjectNullMultiple256);
                U8(static_cast<uint8_t>(run));
            } else {
                U8(kObjectNullMultiple);
                I32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    const Graph& graph_;
    std::vector<uint8_t> out_;
    // Starts at 1 because 0 in ids_ means that the object has not been met.
    int32_t counter_ = 1;
    // The object of the latest Lookup; empty after a struct or a new library has taken a number.
    std::optional<uint32_t> previous_;
    std::vector<int32_t> ids_;
    std::vector<uint8_t> writingInPlace_;
    std::unordered_map<std::string, int32_t> libraries_;
    // Classes already described, by library and name: (class index, metadata id).
    std::unordered_map<std::string, std::vector<std::pair<uint32_t, int32_t>>> described_;
    std::deque<uint32_t> queue_;
};

}  // namespace

// Each call uses a new Emitter, so ids start again at 1 and no library or class carries over from
// an earlier stream.
std::vector<uint8_t> Write(const Graph& graph) {
    return Emitter(graph).Run();
}

}  // namespace orvane::nrbf
