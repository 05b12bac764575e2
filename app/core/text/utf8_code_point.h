#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nelvo {

struct Utf8CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

// The code point whose well-formed UTF-8 sequence starts at `pos` (pos < text.size()); nothing
// for a malformed one: a stray continuation byte, a lead byte without its continuation bytes, an
// overlong form (C0 A0 for a blank), a surrogate or a value past U+10FFFF.
std::optional<Utf8CodePoint> decodeUtf8At(std::string_view text, std::size_t pos);

// True for a byte that can only continue a sequence (10xxxxxx).
constexpr bool isUtf8ContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace nelvo
