/*
 * Tests the depth scan with a table of texts, limits and expected verdicts, mostly placed right at
 * a limit or one level past it.
 */
#include "platform/backend/JsonLimits.h"

#include <string>

#include <gtest/gtest.h>

namespace orvane::backend {
namespace {

TEST(JsonLimits, CountsArraysAndObjectsButNotTextInStrings) {
    // 256 levels, exactly kMaxJsonDepth, so it passes as it stands and fails once another pair of
    // brackets encloses it.
    const std::string deep = std::string(256, '[') + std::string(256, ']');
    struct Case {
        std::string text;
        size_t limit;
        bool within;
    };
    // The nested object opens { { [ { [, five levels, so limit 5 accepts it and limit 4 does not.
    const Case cases[] = {
        {"", kMaxJsonDepth, true},
        {"null", 0, true},
        {deep, kMaxJsonDepth, true},
        {"[" + deep + "]", kMaxJsonDepth, false},
        {R"({"a":{"b":[1,{"c":[]}]}})", 5, true},
        {R"({"a":{"b":[1,{"c":[]}]}})", 4, false},
        // Brackets and escaped quotes inside strings are text.
        {"[\"" + std::string(1000, '[') + "\"]", 1, true},
        {R"(["\"[[[[", "\\", "{"])", 1, true},
        {R"(["\\"[[])", 1, false},
        // Closing more than was opened does not earn depth.
        {std::string(300, ']') + std::string(256, '['), kMaxJsonDepth, true},
        {std::string(140000, '{'), kMaxJsonDepth, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonDepthWithin(c.text, c.limit), c.within) << c.text.substr(0, 60);
    }
}

}  // namespace
}  // namespace orvane::backend
