/*
 * Names the type bytes that open each record of the binary stream and offers constexpr helpers
 * that classify a byte or turn it into text. The constants are the very bytes that go into a
 * stream, so changing one changes the format. IsKnownRecord accepts what the format defines, while
 * IsObjectRecord accepts only the subset that starts a storable object. Nothing here holds state,
 * so the helpers can be called in any order.
 */
#pragma once

#include <cstdint>

// MS-NRBF record type bytes, shared by the reader and the writer.
namespace orvane::nrbf {

inline constexpr uint8_t kHeader = 0;
inline constexpr uint8_t kClassWithId = 1;
inline constexpr uint8_t kSystemClassWithMembers = 2;
inline constexpr uint8_t kClassWithMembers = 3;
inline constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr uint8_t kClassWithMembersAndTypes = 5;
inline constexpr uint8_t kBinaryObjectString = 6;
inline constexpr uint8_t kBinaryArray = 7;
inline constexpr uint8_t kMemberPrimitiveTyped = 8;
inline constexpr uint8_t kMemberReference = 9;
inline constexpr uint8_t kObjectNull = 10;
inline constexpr uint8_t kMessageEnd = 11;
inline constexpr uint8_t kBinaryLibrary = 12;
inline constexpr uint8_t kObjectNullMultiple256 = 13;
inline constexpr uint8_t kObjectNullMultiple = 14;
inline constexpr uint8_t kArraySinglePrimitive = 15;
inline constexpr uint8_t kArraySingleObject = 16;
inline constexpr uint8_t kArraySingleString = 17;
inline constexpr uint8_t kMethodCall = 21;
inline constexpr uint8_t kMethodReturn = 22;

// The known bytes are not one range: 0 to 17 pass, 18 to 20 fail, and 21 and 22 pass again as the
// method records.
inline constexpr bool IsKnownRecord(uint8_t type) {
    return type <= kArraySingleString || type == kMethodCall || type == kMethodReturn;
}

// Records that define an object the graph keeps. ClassWithMembers and SystemClassWithMembers
// carry no member types, so their values cannot be decoded; only non-default formatter
// settings write them.
inline constexpr bool IsObjectRecord(uint8_t type) {
    // A byte can be known and still fail here: 9 (MemberReference) only points at an object, and
    // 12 (BinaryLibrary) only names a library.
    return type == kClassWithId || type == kSystemClassWithMembersAndTypes ||
           type == kClassWithMembersAndTypes || type == kBinaryObjectString ||
           type == kBinaryArray || type == kArraySinglePrimitive || type == kArraySingleObject ||
           type == kArraySingleString;
}

inline constexpr const char* RecordName(uint8_t type) {
    // Indexed by the type byte itself, so the entries must stay in the order of constants 0 to 17.
    constexpr const char* kNames[] = {"SerializedStreamHeader",
                                      "ClassWithId",
                                      "SystemClassWithMembers",
                                      "ClassWithMembers",
                                      "SystemClassWithMembersAndTypes",
                                      "ClassWithMembersAndTypes",
                                      "BinaryObjectString",
                                      "BinaryArray",
                                      "MemberPrimitiveTyped",
                                      "MemberReference",
                                      "ObjectNull",
                                      "MessageEnd",
                                      "BinaryLibrary",
                                      "ObjectNullMultiple256",
                                      "ObjectNullMultiple",
                                      "ArraySinglePrimitive",
                                      "ArraySingleObject",
                                      "ArraySingleString"};
    // This bound keeps the index inside the table; 18, for example, skips it and ends as
    // "unknown".
    if (type <= kArraySingleString) {
        return kNames[type];
    }
    if (type == kMethodCall) {
        return "MethodCall";
    }
    return type == kMethodReturn ? "MethodReturn" : "unknown";
}

}  // namespace orvane::nrbf
