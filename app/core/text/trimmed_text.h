#pragma once

#include "core/text/unicode_trim.h"

#include <QString>

namespace nelvo {

// The text without leading and trailing white space, as trimUnicodeWhitespace defines it.
inline QString trimmedText(const QString& text) {
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(std::string(trimUnicodeWhitespace(utf8)));
}

}  // namespace nelvo
