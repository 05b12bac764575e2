/*
 * Turns the registration form's current entries into titled sections of label and value pairs,
 * ready to show. Each value passes through one helper that trims it and marks blanks, so callers
 * get finished, translated strings and need no rules of their own. Nothing is stored here: a later
 * change to the form, the options or the language shows up after another call.
 */
#include "features/auth/presentation/registration/registration_review.h"

#include "features/auth/presentation/registration/registration_form.h"
#include "features/auth/presentation/registration/registration_picker_options.h"
#include "l10n/app_localizations.h"
#include "settings/presentation/theme_mode_label.h"

namespace nelvo {

namespace {

// The value is trimmed before the blank test, so " Ann " gives "Ann", while "   " and "" both give
// "-".
RegistrationReviewRow row(QString label, const QString& value) {
    const QString shown = value.trimmed();
    return {std::move(label), shown.isEmpty() ? QStringLiteral("-") : shown};
}

}  // namespace

std::vector<RegistrationReviewSection> registrationReviewSections(const RegistrationForm& form,
                                                                  const RegistrationOptionsSnapshot& options,
                                                                  const AppLocalizations& texts) {
    using T = RegistrationText;
    // Sections and rows appear in the order listed here. An unset time zone becomes "" and so
    // shows "-"; a set one is shown as its stored code, without a lookup in the options.
    return {
        {texts.registrationReviewOwner(),
         {row(texts.registrationName(), form.text(T::ownerName)),
          row(texts.registrationReviewEmail(), form.text(T::ownerEmail)),
          row(texts.registrationReviewUsername(), form.text(T::ownerUsername)),
          row(texts.registrationReviewPhone(), form.text(T::ownerPhone))}},
        {texts.registrationReviewWorkspace(),
         {row(texts.registrationBusiness(), form.text(T::businessName)),
          row(texts.registrationReviewLegalName(), form.text(T::legalName)),
          row(texts.registrationReviewStore(), form.text(T::storeName)),
          row(texts.registrationReviewBranch(), form.text(T::branchName))}},
        {texts.registrationStepPreferences(),
         {row(texts.registrationCountry(), registrationCountryDisplay(options, form.countryCode())),
          row(texts.registrationTimezone(), QString::fromStdString(form.timezone().value_or(""))),
          row(texts.registrationCurrency(), registrationCurrencyDisplay(options, form.currency())),
          row(texts.languageLabel(), registrationLanguageDisplay(options, form.language())),
          row(texts.themeLabel(), themeModeLabel(texts, form.themeMode()))}},
    };
}

}  // namespace nelvo
