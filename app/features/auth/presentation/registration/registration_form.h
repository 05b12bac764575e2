#pragma once

#include "features/auth/domain/registration_options.h"
#include "features/auth/domain/registration_payload.h"
#include "features/auth/presentation/registration/registration_field_error.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace nelvo {

class NelvoApiException;

// The ten typed texts of the registration wizard.
enum class RegistrationText {
    ownerName,
    ownerEmail,
    ownerPhone,
    ownerUsername,
    password,
    passwordConfirmation,
    businessName,
    legalName,
    storeName,
    branchName,
};
inline constexpr int kRegistrationTextCount = 10;

// The request key of a typed text ("owner_name"), which is also the key of its field errors.
const char* registrationWireKey(RegistrationText text);

// Everything the registration wizard collects, its current step and the messages under its fields,
// with the rules that move between steps and build the request. Plain data: the page shows it and
// forwards input to it.
class RegistrationForm {
public:
    static constexpr int kStepCount = 3;

    // The language starts as the device's language ("system" becomes "en"), the theme mode as the
    // device's; the currency starts as "USD".
    RegistrationForm(const std::string& deviceLanguageCode, const std::string& deviceThemeMode);

    const QString& text(RegistrationText text) const { return texts_[static_cast<std::size_t>(text)]; }
    void setText(RegistrationText text, const QString& value) {
        texts_[static_cast<std::size_t>(text)] = value;
    }

    const std::optional<std::string>& countryCode() const { return countryCode_; }
    const std::optional<std::string>& timezone() const { return timezone_; }
    const std::string& currency() const { return currency_; }
    const std::string& language() const { return language_; }
    const std::string& themeMode() const { return themeMode_; }

    // The country's code, and its first time zone when it has any (an earlier zone stays otherwise).
    void chooseCountry(const RegistrationCountryOption& country);
    void chooseTimezone(std::string code) { timezone_ = std::move(code); }
    void chooseCurrency(std::string code) { currency_ = std::move(code); }
    void chooseLanguage(std::string code) { language_ = std::move(code); }
    void chooseThemeMode(std::string mode) { themeMode_ = std::move(mode); }

    // Fills what is still unchosen from the loaded options: the first country (and its first zone),
    // else the first time zone, and the first currency while the currency is empty.
    void syncDefaults(const RegistrationOptionsSnapshot& options);

    int step() const { return step_; }
    // One step back, without validation.
    void back();
    // Clears the messages and checks the current step; advances one step when it passes.
    bool goNext();
    // Clears the messages and checks the account and business steps; true when both pass.
    bool validateAll();

    const std::map<std::string, RegistrationFieldError>& fieldErrors() const { return errors_; }
    const RegistrationFieldError* fieldError(const std::string& key) const;
    void clearFieldErrors() { errors_.clear(); }
    // The service's field errors in place of all messages: per key its first message that is not
    // blank, else the exception's message.
    void applyValidationErrors(const NelvoApiException& error);
    // Whether the "More details" tile should open: one of its fields has a message.
    bool moreDetailsHasError() const;

    // The request: typed texts trimmed except the two passwords, which go exactly as typed.
    RegistrationPayload payload() const;

private:
    void validateStep(int step);
    void require(RegistrationText text, int minimum = 1);
    void optional(RegistrationText text, int minimum);
    void requireChoice(const char* key, bool chosen, RegistrationFieldError::Kind kind);

    std::array<QString, kRegistrationTextCount> texts_;
    std::optional<std::string> countryCode_;
    std::optional<std::string> timezone_;
    std::string currency_ = "USD";
    std::string language_;
    std::string themeMode_;
    int step_ = 0;
    std::map<std::string, RegistrationFieldError> errors_;
};

}  // namespace nelvo
