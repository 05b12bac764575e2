#include "features/pos_core/domain/unicode_whitespace.h"

#include <cstddef>

namespace nelvo {
namespace {

// Decodes the code point that starts at `pos`; malformed bytes count as one character that is not
// white space.
char32_t decodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (byte < 0x80) {
        length = 1;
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
        length = 1;
        return 0xFFFD;
    }
    if (pos + extra >= text.size()) {
        length = 1;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    length = extra + 1;
    return cp;
}

// Start of the code point that ends just before `end` (walks back over continuation bytes).
std::size_t startOfLast(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    std::size_t steps = 0;
    while (start > 0 && steps < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
        ++steps;
    }
    return start;
}

}  // namespace

bool isUnicodeWhitespace(char32_t cp) {
    if (cp == 0x20 || (cp >= 0x09 && cp <= 0x0D)) {
        return true;
    }
    if (cp < 0x85) {
        return false;
    }
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

std::string_view trimUnicodeWhitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 1;
        if (!isUnicodeWhitespace(decodeAt(text, begin, length))) {
            break;
        }
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = startOfLast(text, end);
        std::size_t length = 1;
        const char32_t cp = decodeAt(text, start, length);
        if (start + length != end || !isUnicodeWhitespace(cp)) {
            break;
        }
        end = start;
    }
    return text.substr(begin, end - begin);
}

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
