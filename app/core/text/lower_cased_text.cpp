/*
 * Lower-cases ASCII by byte arithmetic and leaves other text to QString.
 */
#include "core/text/lower_cased_text.h"

#include <QString>

#include <algorithm>

namespace nelvo {

bool isAsciiText(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowerCasedText(std::string_view text) {
    if (isAsciiText(text)) {
        std::string lowered(text);
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
            }
        }
        return lowered;
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
}

}  // namespace nelvo
