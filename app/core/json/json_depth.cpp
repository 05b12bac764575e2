/*
 * Measures how deep JSON text nests in one pass over its characters, without parsing or recursion,
 * and stops at the first bracket past the limit. With limit 2, "[[1]]" passes and "[[[" is already
 * too deep.
 */
#include "core/json/json_depth.h"

namespace nelvo {

bool jsonNestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace nelvo
