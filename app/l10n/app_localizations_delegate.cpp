/*
 * Answers for the message catalogues by handing over to the locale check and the catalogue lookup,
 * with no state of its own.
 */
#include "l10n/app_localizations_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

namespace nelvo {

bool AppLocalizationsDelegate::isSupported(const AppLocale& locale) const {
    return isSupportedLocale(locale);
}

QFuture<std::shared_ptr<const AppLocalizations>> AppLocalizationsDelegate::load(
    const AppLocale& locale) const {
    // The lookup runs first, so an unsupported locale throws from this call and not through the
    // future.
    return QtFuture::makeReadyFuture(lookupAppLocalizations(locale));
}

bool AppLocalizationsDelegate::shouldReload(const LocalizationsDelegate&) const {
    return false;
}

}  // namespace nelvo
