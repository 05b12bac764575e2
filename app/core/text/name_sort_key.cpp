#include "core/text/name_sort_key.h"

#include <QString>

#include <algorithm>

namespace nelvo {

namespace {

constexpr char kFirstLetter = '0';

void appendUnit(std::string& key, char16_t unit) {
    key.push_back(char(kFirstLetter + ((unit >> 12) & 0x3f)));
    key.push_back(char(kFirstLetter + ((unit >> 6) & 0x3f)));
    key.push_back(char(kFirstLetter + (unit & 0x3f)));
}

}  // namespace

std::string nameSortKeyOfLowered(QStringView lowered) {
    std::string key;
    key.reserve(std::size_t(lowered.size()) * 3);
    for (const QChar c : lowered) {
        appendUnit(key, c.unicode());
    }
    return key;
}

std::string nameSortKey(std::string_view name) {
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string key;
        key.reserve(name.size() * 3);
        for (char c : name) {
            appendUnit(key, char16_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
        return key;
    }
    const QString lowered = QString::fromUtf8(name.data(), qsizetype(name.size())).toLower();
    return nameSortKeyOfLowered(lowered);
}

}  // namespace nelvo
