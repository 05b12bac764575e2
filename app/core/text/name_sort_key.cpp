#include "core/text/name_sort_key.h"

#include "core/text/lower_cased_text.h"

#include <QString>

namespace nelvo {

namespace {

constexpr char kFirstLetter = '0';

void appendUnit(std::string& key, char16_t unit) {
    key.push_back(char(kFirstLetter + ((unit >> 12) & 0x3f)));
    key.push_back(char(kFirstLetter + ((unit >> 6) & 0x3f)));
    key.push_back(char(kFirstLetter + (unit & 0x3f)));
}

}  // namespace

std::string nameSortKey(std::string_view name) {
    const std::string lowered = lowerCasedText(name);
    std::string key;
    key.reserve(lowered.size() * 3);
    if (isAsciiText(lowered)) {
        for (const char c : lowered) {
            appendUnit(key, char16_t(c));
        }
    } else {
        for (const QChar c : QString::fromStdString(lowered)) {
            appendUnit(key, c.unicode());
        }
    }
    return key;
}

}  // namespace nelvo
