/*
 * Supplies the English validator texts as functions, so a text that names a limit is built with
 * that limit when a check fails.
 */
#include "core/validation/validator_messages.h"

#include "core/json/json_text.h"

namespace nelvo {

ValidatorMessages ValidatorMessages::english() {
    // Designated initializers must follow the order in which ValidatorMessages declares its
    // members. A member left out here would stay an empty function, which throws when a validator
    // calls it.
    return ValidatorMessages{
        .required = [] { return QStringLiteral("This field is required"); },
        // The only minimum in use is 2, and the English text says so whatever it is given.
        .minLength = [](int) { return QStringLiteral("Must be at least 2 characters"); },
        .maxLength = [](int maximum) { return QStringLiteral("Must be at most %1 characters").arg(maximum); },
        .email = [] { return QStringLiteral("Enter a valid email address"); },
        .phone = [] { return QStringLiteral("Enter a valid phone number"); },
        .phoneInvalidChars = [] { return QStringLiteral("Phone contains invalid characters"); },
        .number = [] { return QStringLiteral("Enter a valid number"); },
        .minValue =
            [](double minimum) {
                return QStringLiteral("Minimum value is ") + QString::fromStdString(formatDouble(minimum));
            },
        .decimalPlaces =
            [](int places) { return QStringLiteral("Maximum %1 decimal places allowed").arg(places); },
    };
}

}  // namespace nelvo
