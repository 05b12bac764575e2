/*
 * Turns an error kind into text at the moment of asking, so the same stored error reads in
 * whichever language the given texts hold.
 */
#include "features/auth/presentation/registration/registration_field_error.h"

#include "l10n/app_localizations.h"

namespace nelvo {

QString RegistrationFieldError::text(const AppLocalizations& texts) const {
    switch (kind) {
        case Kind::required:
            return texts.commonRequired();
        case Kind::email:
            return texts.validatorEmail();
        case Kind::passwordsMismatch:
            return texts.authPasswordsMismatch();
        case Kind::selectCountry:
            return texts.registrationSelectCountry();
        case Kind::selectTimezone:
            return texts.registrationSelectTimezone();
        case Kind::selectCurrency:
            return texts.registrationSelectCurrency();
        case Kind::selectLanguage:
            return texts.registrationSelectLanguage();
        case Kind::selectTheme:
            return texts.registrationSelectTheme();
        case Kind::service:
            // The service's message is returned as received, whatever the language of texts.
            return serviceMessage;
    }
    // Reached only if kind holds a value outside the enumerators; every named one returns above.
    return serviceMessage;
}

}  // namespace nelvo
