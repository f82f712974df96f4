#pragma once

#include <cstddef>
#include <string_view>

// Limits on the JSON texts the client and the local server read from each other. nlohmann's
// parser keeps its own stack, but copying, comparing or dumping a value recurses once per
// level, so a text nested some ten thousand levels deep overflows the thread's stack.

namespace orvane::backend {

// Far deeper than any request or answer of the API; FunctionParameter is the caller's own.
inline constexpr size_t kMaxJsonDepth = 256;
// The largest answer the client reads.
inline constexpr size_t kMaxAnswerBytes = 8u << 20;

// Whether no array or object in `text` lies more than `maxDepth` levels deep, found by one
// scan that skips strings and builds nothing. Text that is not JSON may pass; the parse
// that follows refuses it.
bool JsonDepthWithin(std::string_view text, size_t maxDepth = kMaxJsonDepth);

}  // namespace orvane::backend
