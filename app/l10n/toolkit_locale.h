#pragma once

#include <QLocale>

#include "l10n/app_locale.h"

namespace nelvo {

// The locale the toolkit's own widgets take for a supported language: the names of months and
// days, the first day of the week and the digits of calendars, date edits and spin boxes.
// Chichewa takes English, as it does for numbers and dates elsewhere; French and Portuguese take
// the language's default country, as the formatted amounts and dates do. Arabic writes its months
// and week as Qt's default Arabic does, but with the digits 0-9 that every other number on the
// screens is written in.
QLocale toolkitLocale(const AppLocale& locale);

}  // namespace nelvo
