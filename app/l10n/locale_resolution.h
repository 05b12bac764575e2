#pragma once

#include <memory>
#include <optional>

#include "l10n/app_locale.h"

namespace nelvo {

class AppLocalizations;

// Whether the locale's language, after the deprecated code table, has a catalogue. Country and
// script codes do not count.
bool isSupportedLocale(const AppLocale& locale);

// The supported locale the screens use for a wanted locale (the user's choice, else the
// platform's): the first supported locale of the same language, else English; without any locale
// at all, the first supported locale.
AppLocale resolveSupportedLocale(const std::optional<AppLocale>& wanted);

// The catalogue for code that runs outside every localisation scope (the window title at start,
// the start-up splash, biometric prompts, home-widget payloads): the platform's language when
// supported, else English.
std::shared_ptr<const AppLocalizations> platformAppLocalizations(
    const AppLocale& platformLocale = AppLocale::system());

}  // namespace nelvo
