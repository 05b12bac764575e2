/*
 * Matches a locale to a catalogue by language alone, with English as the fallback for a language
 * that has none.
 */
#include "l10n/locale_resolution.h"

#include "l10n/app_localizations.h"
#include "l10n/deprecated_language_codes.h"

namespace nelvo {

namespace {

const AppLocale* supportedLocaleWithLanguage(const QString& languageCode) {
    // Both sides go through the deprecated code table, so a wanted "iw" finds a supported "he" and
    // the other way round.
    const QString wanted = canonicalLanguageCode(languageCode);
    for (const AppLocale& supported : AppLocalizations::supportedLocales()) {
        if (canonicalLanguageCode(supported.languageCode) == wanted) {
            return &supported;
        }
    }
    return nullptr;
}

AppLocale englishLocale() {
    return AppLocale{QStringLiteral("en"), {}, {}};
}

}  // namespace

bool isSupportedLocale(const AppLocale& locale) {
    return supportedLocaleWithLanguage(locale.languageCode) != nullptr;
}

AppLocale resolveSupportedLocale(const std::optional<AppLocale>& wanted) {
    // An empty language code counts as no locale and gives the first supported one, not English.
    if (!wanted || wanted->languageCode.isEmpty()) {
        return AppLocalizations::supportedLocales().front();
    }
    const AppLocale* supported = supportedLocaleWithLanguage(wanted->languageCode);
    return supported ? *supported : englishLocale();
}

std::shared_ptr<const AppLocalizations> platformAppLocalizations(const AppLocale& platformLocale) {
    // Here an empty code gets no special treatment: it finds no match and ends at English.
    const AppLocale* supported = supportedLocaleWithLanguage(platformLocale.languageCode);
    return lookupAppLocalizations(supported ? *supported : englishLocale());
}

}  // namespace nelvo
