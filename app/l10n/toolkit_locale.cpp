/*
 * Chooses a QLocale by the code canonicalLanguageCode returns, with English for every code that
 * has no branch.
 */
#include "l10n/toolkit_locale.h"

#include "l10n/deprecated_language_codes.h"

namespace nelvo {

QLocale toolkitLocale(const AppLocale& locale) {
    const QString language = canonicalLanguageCode(locale.languageCode);
    if (language == u"ar") {
        // The country decides the digits: Qt's plain Arabic means Egypt, which writes Arabic-Indic
        // ones.
        return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
    }
    if (language == u"fr") {
        return QLocale(QLocale::French);
    }
    if (language == u"pt") {
        return QLocale(QLocale::Portuguese);
    }
    return QLocale(QLocale::English);
}

}  // namespace nelvo
