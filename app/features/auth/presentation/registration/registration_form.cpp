/*
 * Holds the registration wizard's values, step and errors, checks them, and turns them into the
 * payload to send. syncDefaults fills gaps from the options, goNext checks one step before moving
 * on, validateAll checks both input steps, and payload copies the values without checking
 * anything. Errors live in one map keyed by wire name, shared by local rules and the service's
 * answers; each new check or answer clears it first, so it shows just the latest outcome.
 */
#include "features/auth/presentation/registration/registration_form.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/auth/domain/password_rules.h"

#include <algorithm>

namespace nelvo {

namespace {

using Kind = RegistrationFieldError::Kind;

// Counts code points, not UTF-16 units: an emoji beyond the basic plane is 1 here but 2 in
// QString::size(), so alone it fails a minimum of 2.
int characterCount(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

bool isBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

}  // namespace

// These strings are the keys of the error map and the object names of the step's text fields;
// validateStep and moreDetailsHasError also spell some out, so change them together.
const char* registrationWireKey(RegistrationText text) {
    switch (text) {
        case RegistrationText::ownerName:
            return "owner_name";
        case RegistrationText::ownerEmail:
            return "owner_email";
        case RegistrationText::ownerPhone:
            return "owner_phone";
        case RegistrationText::ownerUsername:
            return "owner_username";
        case RegistrationText::password:
            return "password";
        case RegistrationText::passwordConfirmation:
            return "password_confirmation";
        case RegistrationText::businessName:
            return "business_name";
        case RegistrationText::legalName:
            return "legal_name";
        case RegistrationText::storeName:
            return "store_name";
        case RegistrationText::branchName:
            return "branch_name";
    }
    return "";
}

// The language resolves to a concrete code, while the theme may stay "system": the inputs "system"
// and "" give "en" and "system".
RegistrationForm::RegistrationForm(const std::string& deviceLanguageCode, const std::string& deviceThemeMode)
    : language_(deviceLanguageCode.empty() || deviceLanguageCode == "system" ? "en" : deviceLanguageCode),
      themeMode_(deviceThemeMode.empty() ? "system" : deviceThemeMode) {}

void RegistrationForm::chooseCountry(const RegistrationCountryOption& country) {
    countryCode_ = country.code;
    // A country without zones keeps the earlier timezone; otherwise its first zone replaces even
    // one picked before.
    if (!country.timezones.empty()) {
        timezone_ = country.timezones.front();
    }
}

// Fills only what is unset, so a repeated call keeps earlier choices. The order matters: with
// nothing chosen and a first country listing zones A and B, the timezone becomes A, and the
// general list steps in only if the timezone is still empty afterwards.
void RegistrationForm::syncDefaults(const RegistrationOptionsSnapshot& options) {
    if (!countryCode_ && !options.countries.empty()) {
        const RegistrationCountryOption& first = options.countries.front();
        countryCode_ = first.code;
        if ((!timezone_ || timezone_->empty()) && !first.timezones.empty()) {
            timezone_ = first.timezones.front();
        }
    }
    if ((!timezone_ || timezone_->empty()) && !options.timezones.empty()) {
        timezone_ = options.timezones.front().code;
    }
    if (currency_.empty() && !options.currencies.empty()) {
        currency_ = options.currencies.front().code;
    }
}

void RegistrationForm::back() {
    step_ = std::max(0, step_ - 1);
}

// On failure the step stays and errors_ tells why. On the last step the clamp holds the index, so
// true means the checks passed, not that the step changed.
bool RegistrationForm::goNext() {
    errors_.clear();
    validateStep(step_);
    if (!errors_.empty()) {
        return false;
    }
    step_ = std::min(kStepCount - 1, step_ + 1);
    return true;
}

bool RegistrationForm::validateAll() {
    errors_.clear();
    validateStep(0);
    validateStep(1);
    return errors_.empty();
}

// The pointer leads into errors_, so use it before the next check or service answer clears the
// map.
const RegistrationFieldError* RegistrationForm::fieldError(const std::string& key) const {
    const auto it = errors_.find(key);
    return it == errors_.end() ? nullptr : &it->second;
}

void RegistrationForm::applyValidationErrors(const NelvoApiException& error) {
    errors_.clear();
    for (const auto& [key, messages] : error.errors()) {
        const std::string wireKey = key.toStdString();
        if (errors_.contains(wireKey)) {
            continue;
        }
        const auto found = std::find_if(messages.begin(), messages.end(),
                                        [](const QString& message) { return !message.trimmed().isEmpty(); });
        // A key whose messages are all blank still gets an entry, with the exception's general
        // message as its text.
        errors_.emplace(
            wireKey, RegistrationFieldError::fromService(found != messages.end() ? *found : error.message()));
    }
}

bool RegistrationForm::moreDetailsHasError() const {
    return std::any_of(errors_.begin(), errors_.end(), [](const auto& entry) {
        // The keys of the inputs inside the optional details tile; moving an input in or out means
        // changing this list too.
        static const std::array<std::string, 6> keys = {"owner_username", "legal_name", "store_name",
                                                        "branch_name",    "language",   "theme_mode"};
        return std::find(keys.begin(), keys.end(), entry.first) != keys.end();
    });
}

// An unset country or timezone becomes an empty string, as does a blank optional field.
RegistrationPayload RegistrationForm::payload() const {
    return RegistrationPayload{
        .ownerName = trimmed(text(RegistrationText::ownerName)),
        .ownerEmail = trimmed(text(RegistrationText::ownerEmail)),
        .ownerPhone = trimmed(text(RegistrationText::ownerPhone)),
        .ownerUsername = trimmed(text(RegistrationText::ownerUsername)),
        .password = text(RegistrationText::password).toStdString(),
        .passwordConfirmation = text(RegistrationText::passwordConfirmation).toStdString(),
        .businessName = trimmed(text(RegistrationText::businessName)),
        .legalName = trimmed(text(RegistrationText::legalName)),
        .storeName = trimmed(text(RegistrationText::storeName)),
        .branchName = trimmed(text(RegistrationText::branchName)),
        .countryCode = countryCode_.value_or(""),
        .timezone = timezone_.value_or(""),
        .currency = currency_,
        .language = language_,
        .themeMode = themeMode_,
    };
}

// Length is tested on trimmed text, and the @ test runs only if that passes, so a field gets one
// error: with a minimum of 2, " A " counts 1 and is reported as required.
void RegistrationForm::require(RegistrationText field, int minimum) {
    const QString value = text(field).trimmed();
    if (characterCount(value) < minimum) {
        errors_[registrationWireKey(field)] = RegistrationFieldError::local(Kind::required);
    } else if (field == RegistrationText::ownerEmail && !value.contains(QLatin1Char('@'))) {
        errors_[registrationWireKey(field)] = RegistrationFieldError::local(Kind::email);
    }
}

// Blank passes, but text once entered must reach the minimum: for 3, "" is accepted and "ab" is
// not.
void RegistrationForm::optional(RegistrationText field, int minimum) {
    if (!text(field).trimmed().isEmpty()) {
        require(field, minimum);
    }
}

void RegistrationForm::requireChoice(const char* key, bool chosen, Kind kind) {
    if (!chosen) {
        errors_[key] = RegistrationFieldError::local(kind);
    }
}

void RegistrationForm::validateStep(int step) {
    if (step == 0) {
        require(RegistrationText::ownerName, 2);
        require(RegistrationText::ownerEmail);
        // The password is checked and sent exactly as typed, so its length counts every blank.
        const std::string password = text(RegistrationText::password).toStdString();
        const std::string confirmation = text(RegistrationText::passwordConfirmation).toStdString();
        if (!password_rules::meetsMinimumLength(password)) {
            errors_["password"] = RegistrationFieldError::local(Kind::required);
        }
        // Runs after the length check and overwrites its error: a password both too short and
        // mismatched shows the mismatch under both fields.
        if (!password_rules::confirmationMatches(password, confirmation)) {
            errors_["password"] = RegistrationFieldError::local(Kind::passwordsMismatch);
            errors_["password_confirmation"] = RegistrationFieldError::local(Kind::passwordsMismatch);
        }
    } else if (step == 1) {
        require(RegistrationText::businessName, 2);
        optional(RegistrationText::ownerUsername, 3);
        optional(RegistrationText::storeName, 2);
        optional(RegistrationText::branchName, 2);
        requireChoice("country_code", countryCode_.has_value(), Kind::selectCountry);
        requireChoice("timezone", timezone_.has_value(), Kind::selectTimezone);
        requireChoice("currency", !isBlank(currency_), Kind::selectCurrency);
        requireChoice("language", !isBlank(language_), Kind::selectLanguage);
        requireChoice("theme_mode", !isBlank(themeMode_), Kind::selectTheme);
    }
}

}  // namespace nelvo
