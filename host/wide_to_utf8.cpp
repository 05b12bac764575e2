/*
 * Converts UTF-16 to UTF-8 one code point at a time. The view overload joins surrogate pairs and
 * passes each code point to appendUtf8; the pointer overloads end up in it too. A single unpaired
 * surrogate discards everything converted so far.
 */
#include "wide_to_utf8.h"

namespace nelvo::host {

namespace {

// The leading byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string wideToUtf8(std::u16string_view wide) {
    std::string out;
    // Three bytes per unit is the worst case, since a surrogate pair needs four bytes for two
    // units.
    out.reserve(wide.size() * 3);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        if (isHighSurrogate(unit)) {
            if (i + 1 >= wide.size() || !isLowSurrogate(wide[i + 1])) {
                return {};
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(wide[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            // Skips the low half, which the next pass would otherwise reject as unpaired.
            ++i;
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::string wideToUtf8(const char16_t* wide) {
    if (wide == nullptr) {
        return {};
    }
    return wideToUtf8(std::u16string_view(wide));
}

#ifdef _WIN32
std::string wideToUtf8(const wchar_t* wide) {
    return wideToUtf8(reinterpret_cast<const char16_t*>(wide));
}
#endif

}  // namespace nelvo::host
