#pragma once

#include <QString>

namespace nelvo {

class AppLocalizations;

// One message under a field of the registration wizard: a local rule's message, kept as its kind
// so it follows a language switch, or a message the service sent, kept as it came.
struct RegistrationFieldError {
    enum class Kind {
        required,
        email,
        passwordsMismatch,
        selectCountry,
        selectTimezone,
        selectCurrency,
        selectLanguage,
        selectTheme,
        service,
    };

    Kind kind = Kind::required;
    QString serviceMessage;  // for Kind::service

    static RegistrationFieldError local(Kind kind) { return {kind, {}}; }
    static RegistrationFieldError fromService(QString message) { return {Kind::service, std::move(message)}; }

    QString text(const AppLocalizations& texts) const;

    bool operator==(const RegistrationFieldError&) const = default;
};

}  // namespace nelvo
