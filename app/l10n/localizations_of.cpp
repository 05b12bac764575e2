#include "l10n/localizations_of.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

namespace nelvo {

const AppLocalizations& localizationsOf(const QObject* context) {
    if (const AppLocalizations* found = AppLocalizations::of(context)) {
        return *found;
    }
    static const std::shared_ptr<const AppLocalizations> english =
        lookupAppLocalizations(AppLocale{QStringLiteral("en"), {}, {}});
    return *english;
}

}  // namespace nelvo
