#pragma once

// Shared by the formatters' sources only: ICU stays out of public headers.

#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

namespace nelvo::icu_support {

QString toQString(const icu::UnicodeString& text);
// The ICU locale of a formatting locale name ("en", "pt-Latn-BR").
icu::Locale localeOf(const std::string& formattingLocale);

}  // namespace nelvo::icu_support
