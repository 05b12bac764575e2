#pragma once

#include "l10n/app_locale.h"
#include "settings/domain/app_settings.h"

#include <string>
#include <string_view>

namespace nelvo {

// One of "en", "ar", "fr", "pt", "ny": the code trimmed and lower-cased, cut at the first "-" or
// "_"; an empty or unsupported code gives "en".
std::string normalizeAppLanguageCode(std::string_view code);

// The application language for the settings and the locale in effect for the caller (the locale
// the root application resolved): the chosen language, or the locale's when the choice is
// "system".
std::string resolveAppLanguageCode(const AppSettings& settings, const AppLocale& locale);

// The language of printed documents and PDFs: the application language for "app", the locale's for
// "system", else the chosen one.
std::string resolveDocumentLanguageCode(const AppSettings& settings, const AppLocale& locale);

}  // namespace nelvo
