/*
 * Collects the error sentences of one localisation catalogue, or falls back to the English
 * defaults.
 */
#include "core/errors/error_texts.h"

#include "l10n/app_localizations.h"

namespace nelvo {

ErrorTexts errorTextsFrom(const AppLocalizations& l) {
    // Filled by position, so the order must match the fields of ErrorTexts; the stored pointer
    // requires the catalogue to outlive the result.
    return ErrorTexts{l.errorGeneral(),        l.errorTimeout(),          l.errorServerError(),
                      l.errorSessionExpired(), l.errorPermissionDenied(), l.errorNotFound(),
                      l.errorConflict(),       l.errorValidationFailed(), &l};
}

ErrorTexts currentErrorTexts(const QObject* context) {
    const AppLocalizations* localizations = AppLocalizations::of(context);
    return localizations ? errorTextsFrom(*localizations) : ErrorTexts{};
}

}  // namespace nelvo
