/*
 * Reduces any language choice to one of the supported codes. Both resolvers first settle the
 * special words "system" and "app", then normalise what remains, so callers get a supported code
 * whatever was stored.
 */
#include "settings/domain/app_language_resolution.h"

#include "l10n/deprecated_language_codes.h"

#include <QString>

#include <algorithm>
#include <array>

namespace nelvo {

namespace {

// Checked for membership, so the order does not matter.
constexpr std::array<std::string_view, 5> kSupported{"en", "ar", "fr", "pt", "ny"};

// The locale's language as the platform reports it: deprecated subtags replaced ("iw" -> "he").
std::string localeLanguage(const AppLocale& locale) {
    return canonicalLanguageCode(locale.languageCode).toStdString();
}

}  // namespace

std::string normalizeAppLanguageCode(std::string_view code) {
    const QString text =
        QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())).trimmed().toLower();
    if (text.isEmpty()) {
        return "en";
    }
    QString language = text;
    // Both separators become "_", so one cut is enough: " PT-BR " is "pt-br" by now, then "pt_br",
    // then "pt".
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    language = language.section(QLatin1Char('_'), 0, 0);
    const std::string candidate = language.toStdString();
    return std::find(kSupported.begin(), kSupported.end(), candidate) != kSupported.end() ? candidate : "en";
}

std::string resolveAppLanguageCode(const AppSettings& settings, const AppLocale& locale) {
    const std::string& code = settings.languageCode;
    // "system" must be tested before normalising, which would turn it into "en".
    return normalizeAppLanguageCode(code == "system" ? localeLanguage(locale) : code);
}

std::string resolveDocumentLanguageCode(const AppSettings& settings, const AppLocale& locale) {
    const std::string& code = settings.documentLanguageCode;
    // Follows the application language, which may itself be "system". By contrast, "system" as the
    // document choice skips the application's: with languageCode "ar" and a "pt" locale, documents
    // are in "pt".
    if (code == "app") {
        return resolveAppLanguageCode(settings, locale);
    }
    return normalizeAppLanguageCode(code == "system" ? localeLanguage(locale) : code);
}

}  // namespace nelvo
