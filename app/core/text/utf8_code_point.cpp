/*
 * Decodes one UTF-8 sequence: the lead byte gives the length and the top bits, each continuation
 * byte adds six more, and a final range check refuses what the bit patterns alone let through.
 */
#include "core/text/utf8_code_point.h"

#include <cstdint>

namespace nelvo {

std::optional<Utf8CodePoint> decodeUtf8At(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Utf8CodePoint{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value each length may carry: anything below is an overlong form.
    char32_t least = 0;
    // C0 and C1 could only start overlong forms, so they fall through to the refusal.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which reads up to length bytes.
    if (pos + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isUtf8ContinuationByte(byte(i))) {
            return std::nullopt;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // E0 80 A0 gives 0x20, below 0x800; ED A0 80 gives the surrogate 0xD800.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8CodePoint{value, length};
}

}  // namespace nelvo
