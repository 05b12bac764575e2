/*
 * Exercises the logic behind a registration screen without building a widget: free functions and a
 * form object are called directly and their results compared. One small options snapshot is turned
 * into picker rows, filtered by a query, applied to a form and finally read back as display and
 * review texts. The later tests cover which message of a service error is shown as the banner, and
 * the widths and step positions that drive the layout. The expectations rely on the snapshot's
 * codes and on their order, so a change there touches the picker, display and review tests
 * together.
 */
#include "core/errors/nelvo_api_exception.h"
#include "features/auth/presentation/registration/registration_banner.h"
#include "features/auth/presentation/registration/registration_form.h"
#include "features/auth/presentation/registration/registration_layout.h"
#include "features/auth/presentation/registration/registration_picker_options.h"
#include "features/auth/presentation/registration/registration_review.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using P = RegistrationPicker;

// The entries are picked for their differences: Malawi has one zone, South Africa has two, and XX
// has none. USD is left out of the currencies so that a form holding it shows the unknown-code
// case. Tests index into the rows, so append new entries rather than inserting them.
RegistrationOptionsSnapshot sampleOptions() {
    RegistrationOptionsSnapshot options;
    options.countries = {{"MW", "Malawi", {"Africa/Blantyre"}},
                         {"ZA", "South Africa", {"Africa/Johannesburg", "Africa/Cape_Town"}},
                         {"XX", "Nowhere", {}}};
    options.currencies = {{"MWK", "Malawian kwacha"}, {"ZAR", "South African rand"}};
    options.timezones = {{"UTC", "Coordinated Universal Time"}, {"Africa/Blantyre", "Blantyre (UTC+2)"}};
    options.languages = {{"en", "English"}, {"ny", "Chichewa"}};
    return options;
}

// Reduces rows to their codes in row order, so one comparison checks membership, order and
// duplicates at once.
std::vector<std::string> codes(const std::vector<RegistrationPickerOption>& options) {
    std::vector<std::string> out;
    for (const auto& o : options) {
        out.push_back(o.code);
    }
    return out;
}

// Pinned to English because the review test compares literal labels, which must not depend on the
// locale of the machine. The caller keeps the shared pointer while it passes the texts on by
// reference.
std::shared_ptr<const AppLocalizations> english() {
    return lookupAppLocalizations(AppLocale::parse(QStringLiteral("en")));
}

// A row carries a visible text and a separate search text, and the two differ by picker. Countries
// show the name alone but can be found by code, currencies show a dash that the search text omits,
// and languages put the hidden code before the name.
TEST(RegistrationPickerOptionsTest, RowsAndSearchTextsPerPicker) {
    const auto options = sampleOptions();
    const auto countries = registrationPickerOptions(P::country, options, std::nullopt);
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(countries[1], (RegistrationPickerOption{"ZA", QStringLiteral("South Africa"),
                                                      QStringLiteral("South Africa ZA")}));
    const auto currencies = registrationPickerOptions(P::currency, options, std::nullopt);
    EXPECT_EQ(currencies[0], (RegistrationPickerOption{"MWK", QStringLiteral("MWK - Malawian kwacha"),
                                                       QStringLiteral("MWK Malawian kwacha")}));
    const auto languages = registrationPickerOptions(P::language, options, std::nullopt);
    EXPECT_EQ(languages[1],
              (RegistrationPickerOption{"ny", QStringLiteral("Chichewa"), QStringLiteral("ny Chichewa")}));
}

// With ZA chosen, the rows are that country's own zones in the order the snapshot lists them. The
// snapshot has no label for Africa/Johannesburg, so its row shows the bare zone id.
TEST(RegistrationPickerOptionsTest, TimezonesFollowTheChosenCountry) {
    const auto options = sampleOptions();
    EXPECT_EQ(codes(registrationPickerOptions(P::timezone, options, std::string("ZA"))),
              (std::vector<std::string>{"Africa/Johannesburg", "Africa/Cape_Town"}));
    const auto zone = registrationPickerOptions(P::timezone, options, std::string("ZA"))[0];
    EXPECT_EQ(zone.rowText, QStringLiteral("Africa/Johannesburg"));
    // Three ways to end up without zones for a country: a known country whose list is empty, no
    // country chosen, and a code the snapshot does not know. All three must give the general zone
    // list, or the user would face an empty picker.
    for (const std::optional<std::string>& country :
         {std::optional<std::string>("XX"), std::optional<std::string>(),
          std::optional<std::string>("unknown")}) {
        const auto all = registrationPickerOptions(P::timezone, options, country);
        EXPECT_EQ(codes(all), (std::vector<std::string>{"UTC", "Africa/Blantyre"}))
            << country.value_or("none");
        EXPECT_EQ(all[1].rowText, QStringLiteral("Blantyre (UTC+2)"));
    }
}

TEST(RegistrationPickerOptionsTest, SearchIsTrimmedCaseFreeAndLooksAtTheSearchText) {
    const auto options = sampleOptions();
    const auto countries = registrationPickerOptions(P::country, options, std::nullopt);
    const auto currencies = registrationPickerOptions(P::currency, options, std::nullopt);
    // Holds a pointer to the rows, not a copy, so the vectors built above must outlive the table.
    struct Case {
        const std::vector<RegistrationPickerOption>* rows;
        QString query;
        std::vector<std::string> expected;
    };
    // Worked through the search texts: "  MALA " is trimmed and matches "Malawi MW" regardless of
    // case, while "a" is found in Malawi and South Africa but not in "Nowhere XX". "mwk mal" runs
    // across code and name in "MWK Malawian kwacha", which shows that the query is matched as one
    // piece of text. Blank queries keep all rows in their order.
    const std::vector<Case> cases = {
        {&countries, QString(), {"MW", "ZA", "XX"}},
        {&countries, QStringLiteral("   "), {"MW", "ZA", "XX"}},
        {&countries, QStringLiteral("  MALA "), {"MW"}},
        {&countries, QStringLiteral("za"), {"ZA"}},        // by code
        {&countries, QStringLiteral("a "), {"MW", "ZA"}},  // trimmed to "a"
        {&currencies, QStringLiteral("rand"), {"ZAR"}},
        {&currencies, QStringLiteral("mwk mal"), {"MWK"}},
        {&currencies, QStringLiteral(" - "), {}},  // the row's dash is not searched
        {&countries, QStringLiteral("zz"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(filterRegistrationOptions(*c.rows, c.query)), c.expected) << c.query.toStdString();
    }
}

// Choosing a country can also move the timezone, so the order of the choices below matters.
TEST(RegistrationPickerOptionsTest, ChoicesReachTheForm) {
    const auto options = sampleOptions();
    RegistrationForm form("en", "system");
    // UTC is not one of South Africa's zones, so the move to Africa/Johannesburg, the first in its
    // list, is visible after the country is chosen.
    form.chooseTimezone("UTC");
    applyRegistrationChoice(form, P::country, "ZA", options);
    EXPECT_EQ(form.countryCode(), "ZA");
    EXPECT_EQ(form.timezone(), "Africa/Johannesburg");
    // Takes the second zone on purpose: if choosing XX reset the zone to some list's first entry,
    // Cape_Town would be lost. XX has no zones, so the current one stays.
    applyRegistrationChoice(form, P::timezone, "Africa/Cape_Town", options);
    applyRegistrationChoice(form, P::country, "XX", options);
    EXPECT_EQ(form.timezone(), "Africa/Cape_Town");
    applyRegistrationChoice(form, P::currency, "ZAR", options);
    applyRegistrationChoice(form, P::language, "ny", options);
    EXPECT_EQ(form.currency(), "ZAR");
    EXPECT_EQ(form.language(), "ny");
}

// A code the snapshot does not list is shown as it is, so a stored value never turns into a blank.
// The country alone is optional here, and without one the text is empty.
TEST(RegistrationPickerOptionsTest, DisplayedValuesFallBackToTheCode) {
    const auto options = sampleOptions();
    EXPECT_EQ(registrationCountryDisplay(options, std::string("MW")), QStringLiteral("Malawi"));
    EXPECT_EQ(registrationCountryDisplay(options, std::string("QQ")), QStringLiteral("QQ"));
    EXPECT_EQ(registrationCountryDisplay(options, std::nullopt), QString());
    EXPECT_EQ(registrationCurrencyDisplay(options, "ZAR"), QStringLiteral("ZAR - South African rand"));
    EXPECT_EQ(registrationCurrencyDisplay(options, "USD"), QStringLiteral("USD"));
    EXPECT_EQ(registrationLanguageDisplay(options, "ny"), QStringLiteral("Chichewa"));
    EXPECT_EQ(registrationLanguageDisplay(options, "pt"), QStringLiteral("pt"));
}

TEST(RegistrationReviewTest, SectionsShowTheFormWithDashesForBlanks) {
    const auto texts = english();
    RegistrationForm form("en", "dark");
    // Three kinds of input for the Owner section: a padded name that must come out trimmed, a
    // username of spaces that must count as blank, and a phone that is never set. The last two
    // both show a dash.
    form.setText(RegistrationText::ownerName, QStringLiteral(" Grace Banda "));
    form.setText(RegistrationText::ownerEmail, QStringLiteral("grace@example.test"));
    form.setText(RegistrationText::ownerUsername, QStringLiteral("   "));
    form.setText(RegistrationText::businessName, QStringLiteral("Lilongwe Fresh"));
    // No country or zone is chosen by hand, yet the review must show Malawi and Africa/Blantyre,
    // the first country and its zone. The currency stays USD although the snapshot lacks it, so
    // the review shows the bare code.
    form.syncDefaults(sampleOptions());
    const auto sections = registrationReviewSections(form, sampleOptions(), *texts);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, QStringLiteral("Owner"));
    EXPECT_EQ(sections[0].rows, (std::vector<RegistrationReviewRow>{
                                    {texts->registrationName(), QStringLiteral("Grace Banda")},
                                    {QStringLiteral("Email"), QStringLiteral("grace@example.test")},
                                    {QStringLiteral("Username"), QStringLiteral("-")},
                                    {QStringLiteral("Phone"), QStringLiteral("-")}}));
    EXPECT_EQ(sections[1].title, QStringLiteral("Workspace"));
    EXPECT_EQ(sections[1].rows[0].value, QStringLiteral("Lilongwe Fresh"));
    EXPECT_EQ(sections[1].rows[3], (RegistrationReviewRow{QStringLiteral("Branch"), QStringLiteral("-")}));
    EXPECT_EQ(sections[2].title, QStringLiteral("Preferences"));
    EXPECT_EQ(sections[2].rows, (std::vector<RegistrationReviewRow>{
                                    {QStringLiteral("Country"), QStringLiteral("Malawi")},
                                    {QStringLiteral("Timezone"), QStringLiteral("Africa/Blantyre")},
                                    {texts->registrationCurrency(), QStringLiteral("USD")},
                                    {QStringLiteral("Language"), QStringLiteral("English")},
                                    {QStringLiteral("Theme"), QStringLiteral("Dark")}}));
    // The defaults are not synced for this form because the check reads the theme row alone, the
    // fifth row of the third section.
    const RegistrationForm followsSystem("en", "system");
    EXPECT_EQ(registrationReviewSections(followsSystem, sampleOptions(), *texts)[2].rows[4].value,
              QStringLiteral("System"));
}

// Builds an error with a fixed status of 422, so the banner cases differ in message and field
// errors alone.
NelvoApiException apiError(QString message, FieldErrors errors) {
    NelvoApiException::Details details;
    details.message = std::move(message);
    details.statusCode = 422;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

// The sources are tried in this order: the first field message that is not blank, then the
// exception's own message, then the fallback. Whitespace counts as blank at each stage.
TEST(RegistrationBannerTest, TextIsTheFirstUsableMessage) {
    const QString fallback = QStringLiteral("fallback");
    struct Case {
        const char* name;
        NelvoApiException error;
        QString expected;
    };
    // In the first case owner_name has blanks alone, so the search moves on to owner_email and
    // stops at "Taken.". Sorting the fields by key would put business_name first and give "Too
    // short.", so the case also pins the order in which the fields were written.
    const std::vector<Case> cases = {
        {"first non-blank field message, in map order",
         apiError(QStringLiteral("Invalid."),
                  {{QStringLiteral("owner_name"), {QStringLiteral(" "), QString()}},
                   {QStringLiteral("owner_email"), {QStringLiteral("Taken."), QStringLiteral("x")}},
                   {QStringLiteral("business_name"), {QStringLiteral("Too short.")}}}),
         QStringLiteral("Taken.")},
        {"a bot trap message is shown",
         apiError(QString(), {{QStringLiteral("bot_trap"), {QStringLiteral("Bots not welcome.")}}}),
         QStringLiteral("Bots not welcome.")},
        {"only blank field messages: the exception's message",
         apiError(QStringLiteral("Server said no."),
                  {{QStringLiteral("owner_name"), {QStringLiteral("  ")}}}),
         QStringLiteral("Server said no.")},
        {"nothing usable: the fallback", apiError(QStringLiteral("   "), {}), fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registrationBannerText(c.error, fallback), c.expected) << c.name;
    }
}

TEST(RegistrationBannerTest, OnlyServiceErrorsMakeABanner) {
    // A null exception_ptr holds no exception and must give an empty result, just as an exception
    // of a foreign type does.
    EXPECT_FALSE(asNelvoApiException(nullptr));
    EXPECT_FALSE(asNelvoApiException(std::make_exception_ptr(std::runtime_error("offline"))));
    const auto found = asNelvoApiException(std::make_exception_ptr(apiError(QStringLiteral("No."), {})));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->message(), QStringLiteral("No."));
}

// The widths are inclusive lower bounds: 1100 already places the summary beside the form and 1099
// does not, and 720 and 719 split the fields the same way.
TEST(RegistrationLayoutTest, Breakpoints) {
    EXPECT_FALSE(registration_layout::summaryBesideForm(1099));
    EXPECT_TRUE(registration_layout::summaryBesideForm(1100));
    EXPECT_FALSE(registration_layout::fieldsSideBySide(719));
    EXPECT_TRUE(registration_layout::fieldsSideBySide(720));
    using registration_layout::StepRailState;
    // The first argument is the step being drawn and the second the current step, both counted
    // from zero. With step 1 current, step 0 is completed and step 2 comes later.
    EXPECT_EQ(registration_layout::stepRailState(0, 1), StepRailState::completed);
    EXPECT_EQ(registration_layout::stepRailState(1, 1), StepRailState::current);
    EXPECT_EQ(registration_layout::stepRailState(2, 1), StepRailState::later);
}

}  // namespace
}  // namespace nelvo
