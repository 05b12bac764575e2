/*
 * Finds the catalogue for a context, falling back to English when no scope applies; the shared
 * variant keeps its catalogue alive even if the scope switches language meanwhile.
 */
#include "l10n/localizations_of.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/shared_localizations_of.h"

namespace nelvo {

namespace {

// Loaded on first use and then kept in a static, which is why localizationsOf() can hand out a
// plain reference to it.
const std::shared_ptr<const AppLocalizations>& englishLocalizations() {
    static const std::shared_ptr<const AppLocalizations> english =
        lookupAppLocalizations(AppLocale{QStringLiteral("en"), {}, {}});
    return english;
}

}  // namespace

const AppLocalizations& localizationsOf(const QObject* context) {
    if (const AppLocalizations* found = AppLocalizations::of(context)) {
        return *found;
    }
    return *englishLocalizations();
}

std::shared_ptr<const AppLocalizations> sharedLocalizationsOf(const QObject* context) {
    if (const LocaleController* scope = LocaleController::nearest(context)) {
        return scope->sharedLocalizations();
    }
    return englishLocalizations();
}

}  // namespace nelvo
