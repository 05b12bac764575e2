/*
 * Strips white space from UTF-8 text by decoding one code point at a time and copying the bytes of
 * those that are not white space. Malformed bytes are copied through unchanged.
 */
#include "features/pos_core/domain/unicode_whitespace.h"

#include "core/text/unicode_trim.h"

#include <cstddef>

namespace nelvo {
namespace {

// The code point that starts at `pos` and its length in bytes; a malformed sequence counts as one
// byte that is not white space.
char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    length = 1;
    std::size_t extra = 0;
    char32_t cp = 0;
    if (byte < 0x80) {
        return byte;
    } else if ((byte & 0xE0) == 0xC0) {
        extra = 1;
        cp = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        extra = 2;
        cp = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        extra = 3;
        cp = byte & 0x07;
    } else {
        return 0xFFFD;
    }
    // pos + extra is the index of the last byte the sequence needs. With E2 80 at the end of a
    // text, 0 + 2 >= 2 holds, so nothing is read past the end.
    if (pos + extra >= text.size()) {
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each following byte adds six bits: E3 80 80 starts as 3, becomes 0xC0, then 0x3000, the
        // ideographic space.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Set only once the whole sequence has proved valid; until then the length stays 1, so the
    // caller advances past a single bad byte and tries again at the next.
    length = extra + 1;
    return cp;
}

}  // namespace

std::string removeUnicodeWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 1;
        const char32_t cp = decodeAt(text, pos, length);
        if (!isUnicodeWhitespace(cp)) {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

}  // namespace nelvo
