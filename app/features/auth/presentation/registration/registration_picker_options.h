#pragma once

#include "features/auth/domain/registration_options.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;
class RegistrationForm;

enum class RegistrationPicker { country, currency, timezone, language };

// One row of the option picker: the code it stands for, what the row shows and what a search
// looks through.
struct RegistrationPickerOption {
    std::string code;
    QString rowText;
    QString searchText;
    bool operator==(const RegistrationPickerOption&) const = default;
};

// The rows a picker offers. Time zones are the chosen country's, or all of them when that country
// has none or no country is chosen.
std::vector<RegistrationPickerOption> registrationPickerOptions(
    RegistrationPicker picker, const RegistrationOptionsSnapshot& options,
    const std::optional<std::string>& countryCode);

// The options whose search text contains the query, trimmed and without regard to case; an empty
// query keeps them all.
std::vector<RegistrationPickerOption> filterRegistrationOptions(
    const std::vector<RegistrationPickerOption>& options, const QString& query);

// Applies a chosen row to the form: a country also sets its first time zone.
void applyRegistrationChoice(RegistrationForm& form, RegistrationPicker picker, const std::string& code,
                             const RegistrationOptionsSnapshot& options);

QString registrationPickerTitle(RegistrationPicker picker, const AppLocalizations& texts);

// What the picker fields and the review show: the matching option's name or label, else the code
// as chosen (empty when nothing is chosen; a field then reads "Select").
QString registrationCountryDisplay(const RegistrationOptionsSnapshot& options,
                                   const std::optional<std::string>& countryCode);
QString registrationCurrencyDisplay(const RegistrationOptionsSnapshot& options, const std::string& currency);
QString registrationLanguageDisplay(const RegistrationOptionsSnapshot& options, const std::string& language);

}  // namespace nelvo
