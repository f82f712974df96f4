#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/nrbf/Model.h"

namespace orvane::nrbf {

// Why a stream could not be read.
struct ReadError {
    enum class Kind {
        Truncated,         // the data ends before what a record announces
        UnknownRecord,     // a record type the format does not have
        Malformed,         // a length, count, id, type or record that does not fit here
        MissingReference,  // a reference to an object or library the stream never defines
        WrongRootType,     // the header's root is not a class instance
    };
    Kind kind = Kind::Malformed;
    uint64_t offset = 0;
    std::string message;
};

const char* KindName(ReadError::Kind kind);

// Limits that keep hostile input from costing more than its size is worth.
struct ReadLimits {
    // Nesting of in-place records (structs inside structs).
    int maxDepth = 64;
    // Array items per input byte (null runs let a few bytes stand for many items), plus a
    // fixed allowance for small files.
    uint64_t itemsPerByte = 16;
    uint64_t extraItems = 4096;
};

// Reads a whole stream up to its MessageEnd; references are resolved and `out.root` is the
// header's root. Bytes after MessageEnd are ignored, as the platform's reader does. Never
// throws; on failure `out` is empty and `error` says what and where.
bool Read(std::span<const uint8_t> bytes, Graph& out, ReadError& error, ReadLimits limits = {});

}  // namespace orvane::nrbf
