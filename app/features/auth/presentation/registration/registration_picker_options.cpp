/*
 * Turns the registration options into picker rows, filters them by a search text, applies a chosen
 * code to the form and finds the text a picker field displays. The functions keep no state: the
 * snapshot and the form are passed in by the caller. A row's code is what travels back to
 * applyRegistrationChoice, while its label and search text serve only the sheet.
 */
#include "features/auth/presentation/registration/registration_picker_options.h"

#include "features/auth/presentation/registration/registration_form.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace nelvo {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Returns null for a missing or unknown code. The pointer leads into the snapshot's own list, so
// it is valid only while that list lives unchanged.
const RegistrationCountryOption* findCountry(const RegistrationOptionsSnapshot& options,
                                             const std::optional<std::string>& code) {
    if (!code) {
        return nullptr;
    }
    const auto it = std::find_if(options.countries.begin(), options.countries.end(),
                                 [&](const RegistrationCountryOption& c) { return c.code == *code; });
    return it == options.countries.end() ? nullptr : &*it;
}

const RegistrationValueOption* findValue(const std::vector<RegistrationValueOption>& list,
                                         const std::string& code) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const RegistrationValueOption& o) { return o.code == code; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Builds rows of code, shown label and search text, in the order of the snapshot. countryCode
// matters only for time zones.
std::vector<RegistrationPickerOption> registrationPickerOptions(
    RegistrationPicker picker, const RegistrationOptionsSnapshot& options,
    const std::optional<std::string>& countryCode) {
    std::vector<RegistrationPickerOption> rows;
    switch (picker) {
        case RegistrationPicker::country:
            for (const RegistrationCountryOption& c : options.countries) {
                // The code is searchable without being shown: "Germany" with code "DE" reads
                // "Germany" but is also found by typing "de".
                rows.push_back({c.code, q(c.name), q(c.name + " " + c.code)});
            }
            break;
        case RegistrationPicker::currency:
            for (const RegistrationValueOption& o : options.currencies) {
                // Label and search text differ in the dash: "EUR - Euro" is shown, and "EUR Euro"
                // is searched, so typing "eur eu" finds it.
                rows.push_back({o.code, q(o.code + " - " + o.label), q(o.code + " " + o.label)});
            }
            break;
        case RegistrationPicker::timezone: {
            const RegistrationCountryOption* country = findCountry(options, countryCode);
            // A known country with zones of its own limits the list to those. With no country
            // chosen, an unknown code or a country without zones, the full list is offered, so the
            // picker is not left empty for lack of a country.
            if (country && !country->timezones.empty()) {
                for (const std::string& zone : country->timezones) {
                    rows.push_back({zone, q(zone), q(zone)});
                }
            } else {
                for (const RegistrationValueOption& o : options.timezones) {
                    rows.push_back({o.code, q(o.label), q(o.label)});
                }
            }
            break;
        }
        case RegistrationPicker::language:
            for (const RegistrationValueOption& o : options.languages) {
                rows.push_back({o.code, q(o.label), q(o.code + " " + o.label)});
            }
            break;
    }
    return rows;
}

// Keeps the rows whose search text contains the query, ignoring case and outer spaces, in their
// original order. A blank query returns the whole list.
std::vector<RegistrationPickerOption> filterRegistrationOptions(
    const std::vector<RegistrationPickerOption>& options, const QString& query) {
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return options;
    }
    std::vector<RegistrationPickerOption> kept;
    // The query is matched as one piece, not word by word: "de germany" does not match "Germany
    // DE".
    std::copy_if(options.begin(), options.end(), std::back_inserter(kept),
                 [&](const RegistrationPickerOption& o) { return o.searchText.toLower().contains(needle); });
    return kept;
}

// Writes the choice into the form. A country is passed as a whole option rather than a bare code,
// so the form also receives the details listed with it.
void applyRegistrationChoice(RegistrationForm& form, RegistrationPicker picker, const std::string& code,
                             const RegistrationOptionsSnapshot& options) {
    switch (picker) {
        case RegistrationPicker::country:
            if (const RegistrationCountryOption* country = findCountry(options, code)) {
                form.chooseCountry(*country);
            } else {
                // A code missing from the snapshot is still accepted: the option is built from the
                // code itself, without further details.
                form.chooseCountry(RegistrationCountryOption{code, code, {}});
            }
            break;
        case RegistrationPicker::currency:
            form.chooseCurrency(code);
            break;
        case RegistrationPicker::timezone:
            form.chooseTimezone(code);
            break;
        case RegistrationPicker::language:
            form.chooseLanguage(code);
            break;
    }
}

QString registrationPickerTitle(RegistrationPicker picker, const AppLocalizations& texts) {
    switch (picker) {
        case RegistrationPicker::country:
            return texts.registrationSelectCountry();
        case RegistrationPicker::currency:
            return texts.registrationSelectCurrency();
        case RegistrationPicker::timezone:
            return texts.registrationSelectTimezone();
        case RegistrationPicker::language:
            return texts.registrationSelectLanguage();
    }
    // Reached only for a value outside the four enumerators; the title is then empty.
    return {};
}

// Falls back to the raw code when the snapshot does not list it. Without a code the result is
// empty, which RegistrationPickerField::setValue replaces with its placeholder.
QString registrationCountryDisplay(const RegistrationOptionsSnapshot& options,
                                   const std::optional<std::string>& countryCode) {
    const RegistrationCountryOption* country = findCountry(options, countryCode);
    return country ? q(country->name) : q(countryCode.value_or(""));
}

// Formats a listed currency as its picker row does, so the field reads the same as the row that
// was chosen.
QString registrationCurrencyDisplay(const RegistrationOptionsSnapshot& options, const std::string& currency) {
    const RegistrationValueOption* option = findValue(options.currencies, currency);
    return option ? q(option->code + " - " + option->label) : q(currency);
}

// Shows only the label, as the picker row does, or the raw code for a language the snapshot does
// not list.
QString registrationLanguageDisplay(const RegistrationOptionsSnapshot& options, const std::string& language) {
    const RegistrationValueOption* option = findValue(options.languages, language);
    return option ? q(option->label) : q(language);
}

}  // namespace nelvo
