#include "core/format/icu_support.h"

namespace nelvo::icu_support {

QString toQString(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale localeOf(const std::string& formattingLocale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(formattingLocale, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return icu::Locale::getEnglish();
    }
    return locale;
}

}  // namespace nelvo::icu_support
