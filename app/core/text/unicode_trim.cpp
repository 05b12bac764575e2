/*
 * Trims by narrowing a view from both ends, one code point at a time, and stops at the first that
 * is malformed or not white space. The result points into the caller's text and must not outlive
 * it.
 */
#include "core/text/unicode_trim.h"

#include "core/text/utf8_code_point.h"

#include <cstdint>

namespace nelvo {

namespace {

// Start of the code point that ends just before `end`, or `end` itself when the bytes there do not
// form one.
std::size_t startOfLastCodePoint(std::string_view text, std::size_t end) {
    // Needs end > 0. Goes back over at most three continuation bytes; the caller checks what it
    // finds by decoding.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

}  // namespace

bool isUnicodeWhitespace(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) {
        return true;
    }
    if (c >= 0x2000 && c <= 0x200A) {
        return true;
    }
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string_view trimUnicodeWhitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto decoded = decodeUtf8At(text, begin);
        if (!decoded || !isUnicodeWhitespace(decoded->value)) {
            break;
        }
        begin += decoded->length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = startOfLastCodePoint(text, end);
        // Stray continuation bytes can lead back into the blank already trimmed at the front.
        if (start < begin) {
            break;
        }
        const auto decoded = decodeUtf8At(text, start);
        // In "a", blank, 0x80 the blank decodes but ends before the stray byte, so both stay.
        if (!decoded || start + decoded->length != end || !isUnicodeWhitespace(decoded->value)) {
            break;
        }
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace nelvo
