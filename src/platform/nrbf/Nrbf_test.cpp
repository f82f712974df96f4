/*
 * Tests the reader and writer on recorded BinaryFormatter streams and on streams put together by
 * hand. Good input goes through ReadOk and is then walked with View, starting at Root; bad input
 * goes to Read directly, which must return false with a typed error and, for the corrupted
 * fixtures, an exact offset. Writing is checked by comparing bytes or by reading the result again.
 * Tests that need the fixture directory skip when it is absent, while the hand-made streams run
 * everywhere.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace orvane::nrbf {
namespace {

using Kind = ReadError::Kind;
using Bytes = std::vector<uint8_t>;

const std::filesystem::path kFixtures = ORVANE_SOURCE_DIR "/../shared/reference/nrbf-fixtures";

// A file that cannot be opened gives an empty buffer, so the failure shows up in the read that
// follows.
Bytes Load(const std::string& name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would carry on.
#define REQUIRE_FIXTURES()                                                       \
    if (!std::filesystem::is_directory(kFixtures)) {                             \
        GTEST_SKIP() << "no BinaryFormatter fixtures at " << kFixtures.string(); \
    }

// Returns a value, so it cannot use the ASSERT macros. A failed read is reported with its kind and
// offset, and the caller still gets the graph as Read left it.
Graph ReadOk(const Bytes& bytes) {
    Graph graph;
    ReadError error;
    EXPECT_TRUE(Read(bytes, graph, error))
        << KindName(error.kind) << " at " << error.offset << ": " << error.message;
    return graph;
}

// Navigation over a read graph; a wrong shape fails the test instead of crashing it.
struct View {
    // Borrowed, not copied: the graph must outlive every view made from it, including those
    // returned by Get, At and Item.
    const Graph* graph;
    uint32_t index;

    const Object& object() const { return graph->objects[index]; }
    std::string type() const { return graph->ClassOf(object()).name; }
    const Value& operator[](const std::string& member) const {
        static const Value kNull;
        // A member's position in its class is also the position of its value in the object.
        const int i = graph->ClassOf(object()).MemberIndex(member);
        EXPECT_GE(i, 0) << "no member " << member << " in " << type();
        return i < 0 ? kNull : object().values[static_cast<size_t>(i)];
    }
    View Get(const std::string& member) const { return At((*this)[member]); }
    View At(const Value& value) const {
        EXPECT_EQ(value.kind, Value::Kind::Object);
        return {graph, value.object};
    }
    // The checked access throws on an index past the end, which the test framework reports as a
    // failure.
    View Item(size_t i) const { return At(object().values.at(i)); }
    // The value's kind is not tested: a null or a floating-point member reads as 0 here, so
    // compare with a nonzero number or use IsNull where that matters.
    int64_t Int(const std::string& member) const { return (*this)[member].integer; }
    double Real(const std::string& member) const { return (*this)[member].real; }
    std::string Text(const std::string& member) const { return Get(member).object().text; }
    std::vector<int64_t> Ints() const {
        std::vector<int64_t> out;
        for (const Value& v : object().values) {
            out.push_back(v.integer);
        }
        return out;
    }
};

// Keep the graph in a named variable; a view of a temporary would point at a destroyed graph.
View Root(const Graph& graph) {
    return {&graph, graph.root};
}

TEST(NrbfRead, Save) {
    REQUIRE_FIXTURES();
    const Graph graph = ReadOk(Load("save.bin"));
    const View save = Root(graph);
    EXPECT_EQ(save.type(), "Save");
    EXPECT_EQ(graph.ClassOf(save.object()).library,
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(save.Int("level"), 3);
    EXPECT_EQ(save.Text("name"), "Ann");
    const View when = save.Get("when");
    EXPECT_EQ(when.type(), "Stamp");
    EXPECT_TRUE(when.object().valueType);
    EXPECT_EQ(when.Int("ticks"), 100);
    const View scores = save.Get("scores");
    // The match is exact, so the system library's version and key inside the brackets have to
    // agree too.
    EXPECT_EQ(scores.type(), ListTypeName("System.Int32", kSystemLibrary));
    EXPECT_EQ(scores.Int("_size"), 2);
    // `_items` is the list's backing array, of capacity 4. Only the first `_size` entries, here 10
    // and 20, belong to the list; the zeros are spare room.
    EXPECT_EQ(scores.Get("_items").Ints(), (std::vector<int64_t>{10, 20, 0, 0}));
}

TEST(NrbfRead, Everything) {
    REQUIRE_FIXTURES();
    const Graph graph = ReadOk(Load("everything.bin"));
    const View e = Root(graph);
    EXPECT_EQ(e.Int("b"), 1);
    EXPECT_EQ(e.Int("i"), -2);
    EXPECT_EQ(e.Int("l"), 1234567890123);
    EXPECT_EQ(e.Real("f"), 1.5);
    EXPECT_EQ(e.Real("d"), 0.1);
    EXPECT_EQ(e.Text("s"), "hi");
    EXPECT_TRUE(e["nul"].IsNull());
    EXPECT_EQ(e.Text("same1"), "dup");
    // Equal indexes, not just equal text, show that the repeated string became one shared object.
    EXPECT_EQ(e["same1"].object, e["same2"].object);
    const View item = e.Get("item");
    EXPECT_EQ(item.type(), "Item");
    EXPECT_EQ(item.Int("id"), 7);
    EXPECT_EQ(item.Text("name"), "sword");
    EXPECT_TRUE(e["nullItem"].IsNull());
    // The second member leads to the same object as the first, so sharing between members survives
    // the read.
    EXPECT_EQ(e["sameItem"].object, item.index);
    // Booleans are held as the integers 1 and 0.
    EXPECT_EQ(e.Get("flags").Ints(), (std::vector<int64_t>{1, 0, 1}));
    const View items = e.Get("items");
    ASSERT_EQ(items.object().values.size(), 4u);
    EXPECT_EQ(items.object().values[0].object, item.index);
    EXPECT_TRUE(items.object().values[1].IsNull());
    EXPECT_TRUE(items.object().values[2].IsNull());
    EXPECT_EQ(items.Item(3).Int("id"), 9);
    EXPECT_EQ(items.Item(3).Text("name"), "x");
    EXPECT_EQ(e.Get("ints").Int("_size"), 3);
    EXPECT_EQ(e.Get("ints").Get("_items").Ints(), (std::vector<int64_t>{1, 2, 3, 0}));
    EXPECT_EQ(e.Get("dbls").Int("_size"), 1);
    EXPECT_EQ(e.Get("dbls").Get("_items").object().values.at(0).real, 2.5);
    const View itemList = e.Get("itemList");
    EXPECT_EQ(itemList.type(), ListTypeName("Item", graph.ClassOf(item.object()).library));
    EXPECT_EQ(itemList.Int("_size"), 1);
    // The list, the array and the members all lead to one object.
    EXPECT_EQ(itemList.Get("_items").object().values.at(0).object, item.index);
    EXPECT_EQ(e.Get("stamp").Int("ticks"), 42);
    EXPECT_EQ(e.Get("stamp2").Int("ticks"), 43);
}

TEST(NrbfRead, StructArrayAndStructList) {
    REQUIRE_FIXTURES();
    const Graph graph = ReadOk(Load("struct-array.bin"));
    const View holder = Root(graph);
    const View arr = holder.Get("arr");
    // The item type carries the library as well as the name, so both must match.
    EXPECT_EQ(arr.object().element,
              TypeInfo::Class("Stamp", graph.ClassOf(holder.object()).library));
    ASSERT_EQ(arr.object().values.size(), 2u);
    EXPECT_EQ(arr.Item(0).Int("ticks"), 1);
    EXPECT_EQ(arr.Item(1).Int("ticks"), 2);
    const View list = holder.Get("list");
    EXPECT_EQ(list.Int("_size"), 1);
    const View items = list.Get("_items");
    ASSERT_EQ(items.object().values.size(), 4u);  // capacity: unused slots are default structs
    EXPECT_EQ(items.Item(0).Int("ticks"), 3);
    EXPECT_EQ(items.Item(3).Int("ticks"), 0);
}

TEST(NrbfRead, EnumInheritanceAndStrings) {
    REQUIRE_FIXTURES();
    const Graph graph = ReadOk(Load("enum-inherit-strings.bin"));
    const View d = Root(graph);
    EXPECT_EQ(d.type(), "Game.Model.Derived");
    EXPECT_EQ(d.Int("baseVal"), 1);
    EXPECT_EQ(d.Int("ownVal"), 2);
    EXPECT_EQ(d.Get("mode").type(), "Game.Model.Mode");
    // An enum arrives as an object of its own class, with its number in the member `value__`.
    EXPECT_EQ(d.Get("mode").Int("value__"), 5);
    EXPECT_EQ(d.Get("empty").Int("_size"), 0);
    EXPECT_TRUE(d.Get("empty").Get("_items").object().values.empty());
    const View names = d.Get("names");
    ASSERT_EQ(names.object().values.size(), 3u);
    EXPECT_EQ(names.Item(0).object().text, "a");
    EXPECT_TRUE(names.object().values[1].IsNull());
    // The first and third names share one string object; the null between them keeps its place.
    EXPECT_EQ(names.object().values[2].object, names.object().values[0].object);
    EXPECT_TRUE(d["none"].IsNull());
}

// The graph holds no object or library ids, so the writer has to give out the same ids, in the
// same record order, as the original streams for the bytes to agree.
TEST(NrbfWrite, RewritesEveryFixtureByteForByte) {
    REQUIRE_FIXTURES();
    for (const char* name :
         {"save.bin", "everything.bin", "struct-array.bin", "enum-inherit-strings.bin"}) {
        SCOPED_TRACE(name);
        const Bytes original = Load(name);
        EXPECT_EQ(Write(ReadOk(original)), original);
    }
}

// A small stream builder for hand-made inputs.
struct Stream {
    // The methods append here and return the stream itself, so that a record reads as one chain of
    // calls.
    Bytes bytes;
    Stream& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        uint8_t raw[4];
        // Copies the host's byte order, which is the format's order on a little-endian machine.
        std::memcpy(raw, &v, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
        return *this;
    }
    Stream& Lps(const std::string& s) {
        // One length byte is enough for up to 127 bytes of text; a longer one would need the
        // format's multi-byte length.
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then the root's id, the header id and the format version 1.0: 17 bytes in
    // all.
    Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // Record type 12 defines library 2, the id that NodeClass names, so this has to come before
    // it.
    Stream& Library() { return U8(12).I32(2).Lps("Lib"); }
    // Class `Node` (id 1) with one member `next` of its own type.
    Stream& NodeClass(int32_t id) {
        // Record type 5 with the id and name, one member, its type (4, a class, with name and
        // library 2) and last the class's own library. The member's value is not written: the
        // caller must append it next.
        return U8(5).I32(id).Lps("Node").I32(1).Lps("next").U8(4).Lps("Node").I32(2).I32(2);
    }
};

TEST(NrbfRead, ForwardReferencesAndCyclesResolve) {
    // Node 1 -> node 3 (defined later) -> node 1.
    Stream s;
    // After the class come a reference (9) to id 3 as the first node's member, then record type 1
    // defining object 3 with the class of object 1, a reference back to 1 as its member, and the
    // end of the message (11).
    s.Header().Library().NodeClass(1).U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).U8(11);
    const Graph graph = ReadOk(s.bytes);
    const View first = Root(graph);
    const View second = first.Get("next");
    EXPECT_NE(second.index, first.index);
    EXPECT_EQ(second.Get("next").index, first.index);
    // The writer terminates on the cycle and what it writes reads back the same way.
    const Graph again = ReadOk(Write(graph));
    // Compared with the new graph's own root, since indexes need not agree between two graphs.
    EXPECT_EQ(Root(again).Get("next").Get("next").index, again.root);
}

TEST(NrbfWrite, RecordsTheFixturesLackRoundTrip) {
    Graph graph;
    std::vector<Value> boxed = {Value::Int32(-5), Value::Double(2.25),
                                Value::Ref(graph.AddString("boxed"))};
    // The added values are nulls by default, at indexes 3 to 302; the char that follows lands at
    // 303 and makes 304 items.
    boxed.resize(boxed.size() + 300);  // a run long enough for ObjectNullMultiple
    boxed.push_back(Value::Integer(PrimitiveType::Char, 0x20AC));
    // The empty item type defaults to Object, which lets the array mix integers, reals, strings
    // and nulls.
    const uint32_t objects = graph.AddArray({}, std::move(boxed));
    const uint32_t strings = graph.AddArray(TypeInfo::String(), {Value::Null(), Value::Null()});
    Object grid;  // int[2,3] with lower bounds 1 and -1
    grid.kind = Object::Kind::Array;
    grid.element = TypeInfo::Primitive(PrimitiveType::Int32);
    // 5 is the rectangular kind with lower bounds, so both vectors below need one entry per
    // dimension.
    grid.arrayType = 5;
    grid.lengths = {2, 3};
    grid.lowerBounds = {1, -1};
    // The lengths 2 and 3 call for six items, stored row by row: 0, 11, 22, then 33, 44, 55.
    for (int i = 0; i < 6; ++i) {
        grid.values.push_back(Value::Int32(i * 11));
    }
    graph.objects.push_back(grid);
    const auto gridIndex = static_cast<uint32_t>(graph.objects.size() - 1);
    // A decimal carries its text through the index of a string object; the integer is left at 0
    // and not used.
    Value decimal = Value::Integer(PrimitiveType::Decimal, 0);
    decimal.object = graph.AddString("1.25");
    const uint32_t holder =
        graph.AddClass({"Holder",
                        "Lib, Version=1.0.0.0",
                        {"objects", "strings", "grid", "big", "price"},
                        {TypeInfo{BinaryType::ObjectArray}, TypeInfo{BinaryType::StringArray},
                         TypeInfo{BinaryType::Object}, TypeInfo::Primitive(PrimitiveType::UInt64),
                         TypeInfo::Primitive(PrimitiveType::Decimal)}});
    graph.root =
        graph.AddInstance(holder, {Value::Ref(objects), Value::Ref(strings), Value::Ref(gridIndex),
                                   Value::Integer(PrimitiveType::UInt64, -1), decimal});

    const Bytes bytes = Write(graph);
    // 14 is the null run with a four-byte count. The other run record counts in one byte, up to
    // 255, which is too few for 300.
    EXPECT_NE(std::find(bytes.begin(), bytes.end(), uint8_t{14}), bytes.end());
    const Graph read = ReadOk(bytes);
    const View root = Root(read);
    // The largest UInt64 shares its bit pattern with -1, and the signed field keeps the pattern.
    EXPECT_EQ(root.Int("big"), -1);
    EXPECT_EQ(read.objects[root["price"].object].text, "1.25");
    const Object& items = root.Get("objects").object();
    ASSERT_EQ(items.values.size(), 304u);
    EXPECT_EQ(items.values[0].integer, -5);
    EXPECT_EQ(items.values[1].real, 2.25);
    EXPECT_EQ(read.objects[items.values[2].object].text, "boxed");
    EXPECT_TRUE(items.values[3].IsNull() && items.values[302].IsNull());
    EXPECT_EQ(items.values[303].integer, 0x20AC);
    EXPECT_EQ(root.Get("strings").object().values.size(), 2u);
    const Object& readGrid = root.Get("grid").object();
    EXPECT_EQ(readGrid.lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(readGrid.lowerBounds, (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(root.Get("grid").Ints(), (std::vector<int64_t>{0, 11, 22, 33, 44, 55}));
    // Writing what was read must give the same bytes, which also covers details the checks above
    // do not look at.
    EXPECT_EQ(Write(read), bytes);
}

// One damaged input: the replacement bytes overwrite the fixture from `offset` on, and the read
// must fail with this kind at this error offset.
struct Corruption {
    const char* name;
    const char* fixture;
    size_t offset;
    // Empty marks the case whose place is searched for when the test runs; its offsets in the
    // table are then ignored.
    std::vector<uint8_t> replacement;
    Kind kind;
    // May lie before the changed byte, as some errors point to the start of the record: an altered
    // reference id at 0x145 is reported at 0x144.
    size_t errorOffset;
};

TEST(NrbfRead, CorruptionsEndInTypedErrors) {
    REQUIRE_FIXTURES();
    // The offsets follow the exact layout of save.bin, so a new recording needs new numbers. For
    // example, the 17-byte header puts the library record at 0x11, its id at 0x12 and the length
    // of its name at 0x16. Setting that length to 0xFF marks it as continued, so the name's first
    // letter, A (0x41), joins in: 127 + 65 * 128 = 8447 bytes, more than the file has left.
    const std::vector<Corruption> cases = {
        {"header missing", "save.bin", 0, {5}, Kind::Malformed, 0},
        {"format version 2", "save.bin", 9, {2}, Kind::Malformed, 9},
        {"unknown record type", "save.bin", 0x5D, {19}, Kind::UnknownRecord, 0x5D},
        {"unknown type instead of a library", "save.bin", 0x11, {0xFF}, Kind::UnknownRecord, 0x11},
        {"null run as a member", "save.bin", 0x118, {13}, Kind::Malformed, 0x118},
        {"reference at the top level", "save.bin", 0x149, {9}, Kind::Malformed, 0x149},
        {"remoting record", "save.bin", 0x149, {21}, Kind::Malformed, 0x149},
        {"huge string length", "save.bin", 0x16, {0xFF}, Kind::Truncated, 0x16},
        {"huge member count", "save.bin", 0x67, {0xFF, 0xFF, 0xFF, 0x7F}, Kind::Truncated, 0x67},
        {"negative member count",
         "save.bin",
         0x67,
         {0xFF, 0xFF, 0xFF, 0xFF},
         Kind::Malformed,
         0x67},
        {"huge array length", "save.bin", 0x1FF, {0xFF, 0xFF, 0xFF, 0x7F}, Kind::Truncated, 0x1FF},
        {"negative array length",
         "save.bin",
         0x1FF,
         {0xFE, 0xFF, 0xFF, 0xFF},
         Kind::Malformed,
         0x1FF},
        {"bad member type", "save.bin", 0x82, {9}, Kind::Malformed, 0x82},
        {"bad primitive type", "save.bin", 0x86, {4}, Kind::Malformed, 0x86},
        {"bad array item type", "save.bin", 0x203, {18}, Kind::Malformed, 0x203},
        {"reference to a missing object", "save.bin", 0x145, {99}, Kind::MissingReference, 0x144},
        {"reference to id 0", "save.bin", 0x145, {0}, Kind::Malformed, 0x144},
        {"undefined library", "save.bin", 0x110, {7}, Kind::MissingReference, 0x110},
        {"library id 0", "save.bin", 0x12, {0}, Kind::Malformed, 0x12},
        {"duplicate object id", "save.bin", 0x119, {1}, Kind::Malformed, 0x118},
        {"root never defined", "save.bin", 1, {42}, Kind::MissingReference, 1},
        {"root is a string", "save.bin", 1, {3}, Kind::WrongRootType, 0x118},
        {"undefined class metadata", "everything.bin", 0, {}, Kind::MissingReference, 0},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = Load(c.fixture);
        size_t offset = c.offset;
        size_t errorOffset = c.errorOffset;
        std::vector<uint8_t> replacement = c.replacement;
        if (replacement.empty()) {
            // The first ClassWithId's metadata id, pointed at an id that is no class.
            const Bytes pattern = {1, 15, 0, 0, 0, 5, 0, 0, 0};
            const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
            ASSERT_NE(at, bytes.end());
            // The record type takes one byte and the object id (15) four, so the class's id (5)
            // starts at the sixth.
            offset = static_cast<size_t>(at - bytes.begin()) + 5;
            errorOffset = offset;
            replacement = {77};
        }
        // Overwrites without inserting, so everything after the changed bytes stays at its offset.
        std::copy(replacement.begin(), replacement.end(),
                  bytes.begin() + static_cast<long>(offset));
        Graph graph;
        ReadError error;
        // Stops the test if the damaged bytes are accepted, since there would be no error to
        // examine.
        ASSERT_FALSE(Read(bytes, graph, error));
        EXPECT_EQ(error.kind, c.kind) << error.message;
        EXPECT_EQ(error.offset, errorOffset) << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(NrbfRead, EveryTruncationIsReportedAsTruncated) {
    REQUIRE_FIXTURES();
    const Bytes full = Load("save.bin");
    // Runs from no bytes at all to one byte short of the whole, so even a stream that lacks only
    // its end record must be refused.
    for (size_t length = 0; length < full.size(); ++length) {
        Graph graph;
        ReadError error;
        ASSERT_FALSE(Read(std::span(full.data(), length), graph, error)) << length;
        EXPECT_EQ(error.kind, Kind::Truncated) << "at length " << length << ": " << error.message;
        // The error may point to the end of the given bytes but not beyond it.
        EXPECT_LE(error.offset, length);
    }
}

// Each stream is a few bytes or a few kilobytes that claim something costly or impossible. The
// expected kind is Malformed throughout: the claim itself is refused, before running out of input
// could be reported as Truncated.
TEST(NrbfRead, HostileShapesAreBounded) {
    struct Case {
        const char* name;
        Stream stream;
        Kind kind;
    };
    Stream deep;
    deep.Header().Library().NodeClass(1);
    for (int i = 0; i < 1000; ++i) {
        deep.U8(1).I32(-2 - i).I32(1);  // a struct inside a struct inside ...
    }
    // The innermost member is null (10) and the message ends properly (11), so the depth of the
    // nesting is left as the reason to refuse it.
    deep.U8(10).U8(11);
    Stream nulls;  // 8 bytes of nulls claiming two billion items
    // The run is exactly as long as the array claims to be, so comparing the two finds nothing
    // wrong; only a limit on the total can stop it.
    nulls.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11);
    Stream overrun;  // a run of nulls past the array's end
    // The array has room for 2 items and the run holds 3.
    overrun.Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11);
    Stream rank;
    // No lengths follow the claimed 1000 dimensions, so the rank must be judged before they are
    // read; otherwise the input would run out first.
    rank.Header().U8(7).I32(1).U8(2).I32(1000).U8(11);
    Stream cube;  // a rectangular array whose dimensions multiply past the budget
    // Each length fits in 32 bits, but the product is 10^15 items, so the volume has to be checked
    // without overflowing.
    cube.Header().U8(7).I32(1).U8(2).I32(3).I32(100000).I32(100000).I32(100000).U8(2).U8(11);
    Stream longLength;
    // Each length byte carries seven bits, so these five make a 35-bit number with every bit set,
    // far past what a 32-bit length can hold.
    longLength.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F);
    const Case cases[] = {
        {"nesting", deep, Kind::Malformed},
        {"null run budget", nulls, Kind::Malformed},
        {"null run overrun", overrun, Kind::Malformed},
        {"array rank", rank, Kind::Malformed},
        {"array volume", cube, Kind::Malformed},
        {"six-byte string length", longLength, Kind::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        ReadError error;
        ASSERT_FALSE(Read(c.stream.bytes, graph, error));
        EXPECT_EQ(error.kind, c.kind) << error.message;
    }
}

}  // namespace
}  // namespace orvane::nrbf
