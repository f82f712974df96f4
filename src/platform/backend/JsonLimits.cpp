/*
 * Tracks bracket nesting in raw JSON text with a depth counter and an in-string flag, so brackets
 * inside strings don't count.
 */
#include "platform/backend/JsonLimits.h"

namespace orvane::backend {

bool JsonDepthWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // Counts first, then tests: with maxDepth 2, "[[" passes and a third "[" fails at
                // once.
                if (++depth > maxDepth) {
                    return false;
                }
                break;
            case ']':
            case '}':
                // Without this, a stray closer would wrap the unsigned depth and the next opener
                // would bring it back to 0.
                if (depth > 0) {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace orvane::backend
