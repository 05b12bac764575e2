/*
 * Encodes text for the printer and tells which lines it cannot encode. Both jobs walk the text by
 * code point and ask byteFor for the matching byte, so the test for a picture and the encoding
 * itself cannot disagree about what the table holds.
 */
#include "features/printing/services/receipt_text_encoding.h"

#include <array>
#include <cstdint>

namespace nelvo {

namespace {

constexpr char kUnprintable = '?';

// The characters Windows-1252 puts between 0x80 and 0x9F (five of those bytes are unassigned).
struct HighByte {
    char32_t codePoint;
    std::uint8_t byte;
};
// Ordered by byte, not by code point, which is why the lookup is a linear search.
constexpr std::array<HighByte, 27> kHighBytes{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

// Code points shared with Latin-1 keep their value, so U+00E9 becomes 0xE9; U+20AC goes through
// the table and becomes 0x80.
char byteFor(char32_t cp) {
    if (cp == U'\n' || (cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255)) {
        return static_cast<char>(cp);
    }
    // These bounds are the lowest and highest code points in the table; an entry added outside
    // them would not be found.
    if (cp >= 0x0152 && cp <= 0x2122) {
        for (const HighByte& entry : kHighBytes) {
            if (entry.codePoint == cp) {
                return static_cast<char>(entry.byte);
            }
        }
    }
    return kUnprintable;
}

// Calls `visit` with each code point; a lone surrogate is passed as itself.
template <class Visit>
void forEachCodePoint(QStringView text, Visit&& visit) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else {
            visit(char32_t(unit));
        }
    }
}

}  // namespace

void appendReceiptText(QByteArray& out, QStringView text) {
    forEachCodePoint(text, [&](char32_t cp) { out.append(byteFor(cp)); });
}

QByteArray encodeReceiptText(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    appendReceiptText(out, text);
    return out;
}

bool needsRasterReceiptLine(QStringView text) {
    bool needed = false;
    forEachCodePoint(text, [&](char32_t cp) {
        if (needed || cp < 32 || (cp >= 127 && cp <= 159)) {
            return;
        }
        // byteFor answers "?" both for a real question mark and for a character it cannot hold, so
        // the real one is ruled out first.
        needed = cp != U'?' && byteFor(cp) == kUnprintable;
    });
    return needed;
}

}  // namespace nelvo
