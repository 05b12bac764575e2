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
    // The catalogue's texts carry their numbers in plain digits; formatted numbers take the same
    // digits, so a screen never mixes two kinds (ICU's Arabic writes its own digits by default).
    if (locale.getUnicodeKeywordValue<std::string>("nu", status).empty() || U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        locale.setUnicodeKeywordValue("nu", "latn", status);
    }
    return locale;
}

}  // namespace nelvo::icu_support
