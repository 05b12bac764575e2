#include "core/text/unicode_whitespace.h"

#include "core/text/unicode_trim.h"
#include "core/text/utf8_code_point.h"

#include <cstddef>

namespace nelvo {

std::string removeUnicodeWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool lastKeptMalformed = false;
    // The latest blank dropped since the last byte kept.
    std::string_view droppedBlank;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::optional<Utf8CodePoint> decoded = decodeUtf8At(text, pos);
        const std::size_t length = decoded ? decoded->length : 1;
        const std::string_view piece = text.substr(pos, length);
        pos += length;
        if (decoded && isUnicodeWhitespace(decoded->value)) {
            droppedBlank = piece;
            continue;
        }
        // Malformed bytes stay as they are. Dropping the blank between two of them could join
        // them into a character (E2 20 80 80 into U+2000), which a second pass would read
        // differently, so that one blank stays.
        if (!decoded && lastKeptMalformed && !droppedBlank.empty() &&
            isUtf8ContinuationByte(static_cast<unsigned char>(piece.front()))) {
            out.append(droppedBlank);
        }
        out.append(piece);
        lastKeptMalformed = !decoded;
        droppedBlank = {};
    }
    return out;
}

}  // namespace nelvo
