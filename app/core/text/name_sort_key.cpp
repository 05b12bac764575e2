#include "core/text/name_sort_key.h"

#include "core/text/lower_cased_text.h"

#include <QString>

namespace nelvo {

namespace {

// UTF-8's own layout applied to one UTF-16 code unit, surrogates included: byte order then follows
// the units' order, and a name without characters above U+FFFF keeps its UTF-8 bytes.
void appendUnit(std::string& key, char16_t unit) {
    if (unit < 0x80) {
        key.push_back(char(unit));
    } else if (unit < 0x800) {
        key.push_back(char(0xc0 | (unit >> 6)));
        key.push_back(char(0x80 | (unit & 0x3f)));
    } else {
        key.push_back(char(0xe0 | (unit >> 12)));
        key.push_back(char(0x80 | ((unit >> 6) & 0x3f)));
        key.push_back(char(0x80 | (unit & 0x3f)));
    }
}

}  // namespace

std::string nameSortKey(std::string_view name) {
    std::string lowered = lowerCasedText(name);
    if (isAsciiText(lowered)) {
        return lowered;
    }
    const QString units = QString::fromStdString(lowered);
    std::string key;
    key.reserve(lowered.size() + 2);
    for (const QChar c : units) {
        appendUnit(key, c.unicode());
    }
    return key;
}

}  // namespace nelvo
